#pragma once

#include <QString>

namespace media {

// Whether the FFmpeg library the program runs with offers an encoder of this name.
bool HasEncoder(const QString& name);

}  // namespace media
