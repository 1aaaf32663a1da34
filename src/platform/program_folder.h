#pragma once

#include <QString>

namespace platform {

// Full, canonical path of the running executable (never the working directory).
QString ExecutablePath();

// Folder of the running executable, ending with '/'.
QString ProgramFolder();

// The folder with a trailing '/' added when it has none.
QString WithTrailingSlash(const QString& folder);

}  // namespace platform
