#include <QFileInfo>

#include "platform/program_folder.h"

namespace platform {

QString ExecutablePath() {
    // /proc/self/exe is the executable itself, whatever the caller's working folder is.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

QString ProgramFolder() {
    return WithTrailingSlash(QFileInfo(ExecutablePath()).absolutePath());
}

QString WithTrailingSlash(const QString& folder) {
    if (folder.endsWith(QLatin1Char('/'))) return folder;
    return folder + QLatin1Char('/');
}

}  // namespace platform
