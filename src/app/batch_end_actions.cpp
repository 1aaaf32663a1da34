/*
 * Carries out what the options ask for when a job finishes and when the whole batch ends. Sounds
 * and power go through the services handed in, while leaving the program is only signalled, so
 * whoever receives ExitRequested does the actual closing.
 */
#include "app/batch_end_actions.h"

#include "batch/destination.h"
#include "platform/power.h"
#include "platform/sound_player.h"
#include "settings/options_model.h"

BatchEndActions::BatchEndActions(BatchEndServices services, const settings::OptionsModel& options,
                                 QObject* parent)
    : QObject(parent), m_services(services), m_options(options) {}

void BatchEndActions::JobFinished() {
    if (m_options.Sound()) m_services.sound.PlayAsync(m_options.SoundFile());
}

bool BatchEndActions::OpenTheDestination(const QString& lastOutputFile) {
    return OpenDestination(m_options.Ini(), lastOutputFile, m_services.shell);
}

void BatchEndActions::BatchEnded(const EndOfBatch& end) {
    // Cleared before the early return, so a stopped or failed batch does not keep the previous
    // batch's result.
    m_destinationNotShown = false;
    // A stopped or failed batch neither exits, opens the folder nor powers off.
    if (end.stoppedOrFailed) return;
    switch (end.afterDone) {
        case settings::kExit:
            emit ExitRequested();
            break;
        case settings::kOpenDestinationFolder:
            m_destinationNotShown = !OpenTheDestination(end.lastOutputFile);
            break;
        case settings::kExitAndOpenDestinationFolder:
            // The program ends: no summary is left to tell that no file manager answered.
            OpenTheDestination(end.lastOutputFile);
            emit ExitRequested();
            break;
        case settings::kRestartComputer:
            // The argument picks the kind of shutdown: true restarts, false below turns off.
            m_services.power.SystemShutdown(true);
            break;
        case settings::kShutDown:
            m_services.power.SystemShutdown(false);
            break;
        default:
            break;
    }
}
