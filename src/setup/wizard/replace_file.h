#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace setup {

// Writes `bytes` to `path` with `permissions`, replacing what is there. The bytes go to a new
// hidden file in the same folder that is renamed over `path`, so a symlink at `path` is
// replaced itself and its target is never written, and a running program's file is replaced
// rather than overwritten in place. False when the file could not be written; nothing is
// left behind then.
bool ReplaceFile(const QString& path, const QByteArray& bytes, QFile::Permissions permissions);

}  // namespace setup
