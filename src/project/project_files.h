#pragma once

#include <QString>

#include "project/project.h"

namespace project {

// Reads the project file at `path`, its pictures resolved against the file's folder. On
// failure `out` is left alone and `error` says why, naming the place in the file when the
// text is at fault (e.g. `layers[1].Opacity: 300 is outside 0..255`).
bool ReadProjectFile(const QString& path, Project& out, QString& error);

// Writes `project` to `path` whole or not at all, its pictures relative to the file's folder
// where they lie below it. On failure `error` says why and any earlier file stays as it was.
bool WriteProjectFile(const QString& path, const Project& project, QString& error);

}  // namespace project
