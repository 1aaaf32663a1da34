#pragma once

#include <QString>

namespace platform {

// The user's standard folders as the desktop names them (XDG user directories), each an
// absolute path without a trailing '/'.
QString DesktopFolder();
QString DocumentsFolder();
// Where per-user menu launchers live: "$XDG_DATA_HOME/applications".
QString ApplicationsMenuFolder();
QString HomeFolder();

// True when the running user is the system administrator (root).
bool IsAdministrator();

}  // namespace platform
