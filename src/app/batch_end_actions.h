#pragma once

#include <QObject>

#include "batch/batch_events.h"

namespace platform {
class Power;
class Shell;
class SoundPlayer;
}  // namespace platform
namespace settings {
class OptionsModel;
}

// What the end of a job or of a batch may set going outside the program.
struct BatchEndServices {
    platform::Shell& shell;
    platform::Power& power;
    platform::SoundPlayer& sound;
};

// The output window's answer to the ends a batch reports: the completion sound after every job
// that finishes, and the after-done action once the whole batch has ended.
class BatchEndActions : public QObject {
    Q_OBJECT
public:
    BatchEndActions(BatchEndServices services, const settings::OptionsModel& options,
                    QObject* parent = nullptr);

    // A job finished: the sound file plays, without waiting, when the options have it on.
    void JobFinished();
    // The batch has ended: its after-done choice is carried out, unless it stopped or failed.
    void BatchEnded(const EndOfBatch& end);
    // The last batch's after-done action asked the file manager to show the destination and
    // none answered.
    bool DestinationNotShown() const { return m_destinationNotShown; }

signals:
    // After-done "Exit" and "Exit and Open Destination Folder": the main window closes in 1 s.
    void ExitRequested();

private:
    bool OpenTheDestination(const QString& lastOutputFile);

    BatchEndServices m_services;
    const settings::OptionsModel& m_options;
    bool m_destinationNotShown = false;
};
