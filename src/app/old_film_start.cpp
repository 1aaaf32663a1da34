/*
 * Opens the old-film clip and, when that fails, tells the user first and then closes the decoder,
 * so that a false result means no clip is open.
 */
#include "app/old_film_start.h"

#include "effects/frame_effects.h"
#include "platform/dialogs.h"

bool OpenOldFilmClip(effects::FrameEffects& effects, const QString& programFolder,
                     platform::Dialogs& dialogs) {
    if (effects.Film.Open(effects::FilmDecoder::ClipPath(programFolder))) return true;
    dialogs.ShowMessage(nullptr, QStringLiteral("Tips"),
                        QStringLiteral("Can not find required files, please reinstall!"),
                        platform::MessageIcon::Error, platform::MessageButtons::Ok);
    effects.Film.Close();
    return false;
}
