#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The install log "Uninstall.txt" that the installer leaves beside the uninstaller.
namespace uninstall {

inline constexpr char kLogFileName[] = "Uninstall.txt";
inline constexpr char kLogFirstLine[] = "Tessalon Uninstall";

// The log's lines, the first included, or nothing when the file can not be read or its first
// line is not exactly kLogFirstLine. Lines end with CR LF or LF; the file is UTF-8.
std::optional<QStringList> ReadInstallLog(const QString& path);

enum class LogLineKind {
    File,         // delete the file
    Folder,       // "<DIR>": remove the folder when empty
    FolderChain,  // "<SDIR>": remove the folder when empty, then each emptied parent
};

struct LogLine {
    LogLineKind kind;
    QString path;  // as written, marker dropped; not yet checked
};

// A line holding "<SDIR>" loses its first 6 characters, one holding "<DIR>" its first 5; any
// other line names a file.
LogLine ParseLogLine(const QString& line);

}  // namespace uninstall
