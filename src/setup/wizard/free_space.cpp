/*
 * Formats the free-space label from a query passed in as a function, and provides the statvfs
 * query for real folders.
 */
#include "setup/wizard/free_space.h"

#include <sys/statvfs.h>

#include <QDir>
#include <QFileInfo>

namespace setup {

std::optional<QString> FreeSpaceText(const QString& text, const FreeBytesOf& freeBytes) {
    if (text.size() < 3) return std::nullopt;
    if (!text.startsWith(QLatin1Char('/'))) return QString();
    const std::optional<qint64> bytes = freeBytes(text);
    if (!bytes) return std::nullopt;
    if (*bytes <= 0) return QString();
    // 1572864 bytes give "Space available: 1.50 MB".
    const double megabytes = static_cast<double>(*bytes) / 1024.0 / 1024.0;
    return QStringLiteral("Space available: %1 MB").arg(megabytes, 0, 'f', 2);
}

std::optional<qint64> FreeBytesOfFolder(const QString& path) {
    // The folder may not exist yet: ask about the one it would be made in.
    QString folder = QDir::cleanPath(path);
    while (!QFileInfo(folder).isDir()) {
        // A path that is its own parent, such as "/", ends the climb instead of looping forever.
        const QString parent = QFileInfo(folder).path();
        if (parent == folder) return std::nullopt;
        folder = parent;
    }
    struct statvfs info {};
    if (statvfs(QFile::encodeName(folder).constData(), &info) != 0) return std::nullopt;
    // f_bavail leaves out blocks reserved for the superuser and is counted in units of f_frsize.
    return static_cast<qint64>(info.f_bavail) * static_cast<qint64>(info.f_frsize);
}

}  // namespace setup
