/*
 * Drops the fraction of a second and splits the rest, so 3,725,900,000 microseconds are 3725
 * seconds and read 01:02:05.
 */
#include "media/duration_text.h"

namespace {

constexpr int64_t kMicroseconds = 1000000;

}  // namespace

QString FormatDuration(int64_t microseconds) {
    const int64_t seconds = microseconds / kMicroseconds;
    return QString::asprintf("%.2lld:%.2lld:%.2lld", static_cast<long long>(seconds / 3600),
                             static_cast<long long>((seconds / 60) % 60),
                             static_cast<long long>(seconds % 60));
}
