#pragma once

#include <QByteArray>
#include <QString>

namespace setup {

// A freedesktop launcher: a program to start, or a web address to open.
struct Launcher {
    QString name;
    QString icon;
    // Set for an application launcher; its folder becomes the working folder.
    QString program;
    // Set for a link launcher.
    QString url;
};

// The launchers the installation makes, for an installation folder ending in '/'.
Launcher ProgramLauncher(const QString& installFolder);
Launcher UninstallLauncher(const QString& installFolder);
Launcher HelpLauncher();
Launcher WebLauncher();

// The ".desktop" file text of `launcher`.
QByteArray LauncherText(const Launcher& launcher);

// Writes `launcher` to `path` and marks it executable, which desktops ask of launchers they
// trust; a symlink at `path` is replaced, not followed. False when the file could not be
// written.
bool WriteLauncherFile(const QString& path, const Launcher& launcher);

// A menu launcher: `path` must end in ".desktop" (any case). Empty on success, else the
// reason.
QString CreateLauncher(const QString& path, const Launcher& launcher);

// The desktop launcher "Tessalon.desktop" in `desktopFolder`, replacing any older one.
// Failures are ignored; the return is the path the launcher should have, for the install log.
// `written`, when given, tells whether the file was written.
QString CreateDesktopLauncher(const QString& desktopFolder, const Launcher& launcher,
                              bool* written = nullptr);

}  // namespace setup
