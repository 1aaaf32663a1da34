#pragma once

#include <QIcon>
#include <QImage>
#include <QString>

namespace dialogs {

inline constexpr int kSplashWidth = 420;
inline constexpr int kSplashHeight = 160;

// The program's picture, 420 x 160: the emblem, the name and what it does on the window's
// slate, with `version` in the corner when it is not empty. The splash shows it whole; the
// about window carries it on top.
QImage SplashPicture(const QString& version);

// The program's emblem alone, for the window and tray icons.
QIcon ProgramIcon();

}  // namespace dialogs
