#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>

namespace setup {

// The bytes free for the running user on the file system that holds `path`; nothing when the
// system can not tell.
using FreeBytesOf = std::function<std::optional<qint64>(const QString& path)>;

// The destination page's free-space text for the destination field's `text`. Nothing means
// "leave the label as it is": a text shorter than three characters, or a failed query. A text
// that is not an absolute path gives an empty text, and so does a full file system.
std::optional<QString> FreeSpaceText(const QString& text, const FreeBytesOf& freeBytes);

// statvfs of `path`, or of its nearest existing parent folder when `path` does not exist yet.
std::optional<qint64> FreeBytesOfFolder(const QString& path);

}  // namespace setup
