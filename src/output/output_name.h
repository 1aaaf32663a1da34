#pragma once

#include <QString>
#include <functional>

namespace output {

// The path without its extension: the part from the last dot of the file's own name.
QString WithoutExtension(const QString& path);

// The file's own name without folder and extension.
QString BareName(const QString& path);

// The folder text with "/" at its end.
QString WithTrailingSeparator(const QString& folder);

// base + "_(new)" + ext, or base + "_(new_n)" + ext with the smallest n = 1, 2, ... whose
// name is not taken.
QString FreeOutputName(const QString& base, const QString& ext,
                       const std::function<bool(const QString&)>& taken);

// Whether a file or folder of that name is on disk; a symbolic link counts even when it leads
// nowhere, since writing there would follow it.
bool ExistsOnDisk(const QString& path);

// The path in a form that two spellings of one place share ("D/./a.mp4", "D/a.mp4", a folder
// reached through a link): the folder made canonical when it exists, the whole path cleaned.
QString ComparablePath(const QString& path);

}  // namespace output
