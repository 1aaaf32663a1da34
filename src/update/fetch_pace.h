#pragma once

#include <QtGlobal>
#include <chrono>

namespace update {

// How slow a request may be before it is given up. A server that sends a byte now and then
// keeps the idle time-out from firing, so every request also needs a least rate and an end.
struct FetchPace {
    // Fewer body bytes than this per second, counted over each `window` from the start of the
    // request, give the request up.
    qint64 minBytesPerSecond = 1024;
    std::chrono::milliseconds window{30000};
    // Each request ends at the latest after `deadlineFloor` plus the time its expected size
    // takes at `deadlineBytesPerSecond`.
    std::chrono::milliseconds deadlineFloor{60000};
    qint64 deadlineBytesPerSecond = 512;
};

// The latest end of a request that expects `expectedBytes`, at most about 24 days (a timer's
// reach).
std::chrono::milliseconds DeadlineFor(const FetchPace& pace, qint64 expectedBytes);

// The bytes a window must bring at least.
qint64 BytesPerWindow(const FetchPace& pace);

}  // namespace update
