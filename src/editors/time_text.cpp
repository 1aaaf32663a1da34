/*
 * Splits a microsecond count into hours, minutes and seconds by integer division, so 3725900000
 * gives 01:02:05.
 */
#include "editors/time_text.h"

namespace editors {

QString TimeText(int64_t microseconds) {
    const int64_t seconds = microseconds / 1000000;
    return QString::asprintf("%.2d:%.2d:%.2d", static_cast<int>(seconds / 3600),
                             static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
}

}  // namespace editors
