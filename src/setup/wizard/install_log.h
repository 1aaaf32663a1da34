#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace setup {

// The install log "Uninstall.txt" that the uninstaller works from. Its first line is the
// header; every further line is a file to delete, "<DIR>" and a folder to remove when empty,
// or "<SDIR>" and a folder to remove with its emptied parents.
inline constexpr char kInstallLogHeader[] = "Tessalon Uninstall";
inline constexpr char kInstallLogName[] = "Uninstall.txt";

// The folders the log names, below the installation folder, in the order they are removed.
// "Example/User" is left out on purpose so the user's own pictures survive an uninstall.
QStringList LoggedFolders();

// The "<DIR>" lines of the installation folder `installFolder` (ending in '/'), then its
// "<SDIR>" line.
QStringList FolderLines(const QString& installFolder);

// The file bytes: UTF-8, every line ended by CR LF.
QByteArray InstallLogText(const QStringList& lines);

// Writes the log to `path`, replacing an older one. False when it could not be written.
bool SaveInstallLog(const QString& path, const QStringList& lines);

}  // namespace setup
