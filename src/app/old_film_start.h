#pragma once

#include <QString>

namespace effects {
class FrameEffects;
}
namespace platform {
class Dialogs;
}

// Opens the old-film clip from the program's data folder for the frame effects. A clip that
// can not be opened is reported ("Can not find required files, please reinstall!", caption
// "Tips") and left closed; the old-film effect then goes without the film.
bool OpenOldFilmClip(effects::FrameEffects& effects, const QString& programFolder,
                     platform::Dialogs& dialogs);
