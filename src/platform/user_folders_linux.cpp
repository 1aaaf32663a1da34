/*
 * Looks up the user's folders through Qt at each call, with nothing cached, and tells root by the
 * process's user ID.
 */
#include <unistd.h>

#include <QDir>
#include <QStandardPaths>

#include "platform/user_folders.h"

namespace platform {

namespace {

// cleanPath() drops a trailing '/' and doubled separators.
QString Location(QStandardPaths::StandardLocation location) {
    return QDir::cleanPath(QStandardPaths::writableLocation(location));
}

}  // namespace

QString DesktopFolder() {
    return Location(QStandardPaths::DesktopLocation);
}

QString DocumentsFolder() {
    return Location(QStandardPaths::DocumentsLocation);
}

QString ApplicationsMenuFolder() {
    return Location(QStandardPaths::ApplicationsLocation);
}

QString HomeFolder() {
    return QDir::cleanPath(QDir::homePath());
}

bool IsAdministrator() {
    // The effective ID counts, so a program started through sudo is root here.
    return geteuid() == 0;
}

}  // namespace platform
