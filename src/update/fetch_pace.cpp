#include "update/fetch_pace.h"

#include <algorithm>
#include <climits>

namespace update {

std::chrono::milliseconds DeadlineFor(const FetchPace& pace, qint64 expectedBytes) {
    constexpr qint64 kLongest = INT_MAX;
    const qint64 rate = std::max<qint64>(1, pace.deadlineBytesPerSecond);
    const qint64 bytes = std::max<qint64>(0, expectedBytes);
    // Whole seconds first, so a huge size can not overflow the milliseconds.
    const qint64 seconds = bytes / rate;
    if (seconds >= kLongest / 1000) return std::chrono::milliseconds(kLongest);
    const qint64 transfer = seconds * 1000 + (bytes % rate) * 1000 / rate;
    const qint64 floor = std::clamp<qint64>(pace.deadlineFloor.count(), 0, kLongest);
    return std::chrono::milliseconds(std::min(kLongest, floor + transfer));
}

qint64 BytesPerWindow(const FetchPace& pace) {
    return std::max<qint64>(0, pace.minBytesPerSecond) * pace.window.count() / 1000;
}

}  // namespace update
