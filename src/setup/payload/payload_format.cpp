/*
 * Judges the text alone, without touching the disk; splitting at '/' keeps empty parts, so "/a",
 * "a/" and "a//b" are refused along with "..".
 */
#include "setup/payload/payload_format.h"

#include <QStringList>

namespace setup::payload_format {

bool IsSafeRelativePath(const QString& path) {
    if (path.isEmpty() || path.contains(QLatin1Char('\\')) || path.contains(QChar(0))) return false;
    const QStringList parts = path.split(QLatin1Char('/'));
    for (const QString& part : parts) {
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            return false;
    }
    return true;
}

}  // namespace setup::payload_format
