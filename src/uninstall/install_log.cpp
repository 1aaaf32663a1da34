/*
 * Reads an install log into lines, rejecting a file without the expected first line, and sorts a
 * single line into folder chain, folder or file.
 */
#include "uninstall/install_log.h"

#include <QFile>

namespace uninstall {

std::optional<QStringList> ReadInstallLog(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QString text = QString::fromUtf8(file.readAll());
    if (file.error() != QFile::NoError) return std::nullopt;

    QStringList lines = text.split(QLatin1Char('\n'));
    // The line break after the last line leaves one empty piece that is no line.
    if (lines.size() > 1 && lines.last().isEmpty()) lines.removeLast();
    // Carriage returns go before the first line is compared, so logs with Windows line ends match
    // too.
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    }
    // An empty file still splits into one empty piece, so first() has something to read.
    if (lines.first() != QLatin1String(kLogFirstLine)) return std::nullopt;
    return lines;
}

LogLine ParseLogLine(const QString& line) {
    static const QString kFolderChainMarker = QStringLiteral("<SDIR>");
    static const QString kFolderMarker = QStringLiteral("<DIR>");
    if (line.contains(kFolderChainMarker))
        return {LogLineKind::FolderChain, line.mid(kFolderChainMarker.size())};
    // "<DIR>C:/T" becomes a Folder holding "C:/T".
    if (line.contains(kFolderMarker)) return {LogLineKind::Folder, line.mid(kFolderMarker.size())};
    return {LogLineKind::File, line};
}

}  // namespace uninstall
