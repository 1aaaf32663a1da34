#pragma once

#include <QString>

namespace media {

// The library's own text for an AVERROR code, such as "Invalid data found when processing
// input".
QString AvErrorText(int code);

}  // namespace media
