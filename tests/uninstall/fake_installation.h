#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace platform {
class Registry;
}

// A small installation laid out as the installer leaves it: a few files of every kind, the
// folders, the desktop and menu launchers, and the log naming them in the installer's order.
struct FakeInstallation {
    QString folder;      // ends with '/'
    QString menuFolder;  // the launchers' folder, ends with '/'
    QStringList files;   // every file the log names, in log order
    QStringList log;     // every line, the first included

    QString LogPath() const { return folder + "Uninstall.txt"; }
};

// Lays out the installation in `folder` (ending with '/'), with launchers on the desktop and
// in the menu folder of the running user, and writes its log.
FakeInstallation MakeFakeInstallation(const QString& folder);

// Writes `bytes` to `path`, making missing folders.
void WriteFile(const QString& path, const QByteArray& bytes = "x");
// Writes log lines as the installer does: UTF-8, each line ended by CR LF.
void WriteLog(const QString& path, const QStringList& lines);
// The registry entry the installer writes for `folder`.
void WriteUninstallEntry(platform::Registry& registry, const QString& folder);

bool Exists(const QString& path);
