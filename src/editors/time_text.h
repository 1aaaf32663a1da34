#pragma once

#include <QString>
#include <cstdint>

namespace editors {

// "hh:mm:ss" of a microsecond time, whole seconds truncated.
QString TimeText(int64_t microseconds);

}  // namespace editors
