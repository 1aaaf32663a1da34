/*
 * Converts between timeline pixels, video times in microseconds and TimelinePos units, and gives
 * the outline and hit box of a key's mark. The seek and key conversions spread the whole video
 * over the width less both margins, so they need a width above 20 and, where the duration divides,
 * a duration other than zero. No state is kept between calls.
 */
#include "editors/model/timeline_geometry.h"

#include <algorithm>
#include <cmath>

#include "layers/geometry.h"

namespace editors {
namespace {

constexpr double kMicrosecondsPerSecond = 1000000.0;
constexpr int64_t kMinuteScaleKeyStep = 1200000;  // 60 fiftieths of a second
constexpr int64_t kSecondScaleKeyStep = 20000;
constexpr int32_t kScrollFollowGap = 30;

int32_t RoundToInt(double value) {
    return static_cast<int32_t>(std::nearbyint(value));
}

}  // namespace

// A video of 90 seconds gives 75 + 20 = 95 pixels in the minute scale and 4500 + 20 = 4520 in the
// second scale.
int32_t TimelineWidth(int64_t videoDuration, bool minuteScale) {
    const double seconds = static_cast<double>(videoDuration) / kMicrosecondsPerSecond;
    const double scaled =
        minuteScale ? seconds / 60 * kPixelsPerScaleUnit : seconds * kPixelsPerScaleUnit;
    return RoundToInt(scaled) + 2 * kTimelineMargin;
}

bool InsideTimeRange(int32_t x, int32_t width) {
    return kTimelineMargin <= x && x <= width - kTimelineMargin;
}

double TimelinePosOfX(int32_t x, bool minuteScale) {
    const int32_t units = minuteScale ? kUnitsPerPixelMinuteScale : kUnitsPerPixelSecondScale;
    return static_cast<double>(x - kTimelineMargin) * units;
}

int64_t SeekTimeOfX(int32_t x, int32_t width, int64_t videoDuration) {
    const int64_t product = static_cast<int64_t>(x - kTimelineMargin) * videoDuration;
    return static_cast<int64_t>(
        std::nearbyint(static_cast<double>(product) / (width - 2 * kTimelineMargin)));
}

int64_t CursorDragSeekTime(int32_t x, int32_t width, int64_t videoDuration) {
    const double perPixel = static_cast<double>(videoDuration) / (width - 2 * kTimelineMargin);
    return static_cast<int64_t>(std::nearbyint(perPixel * (x - kTimelineMargin)));
}

// Multiplying before the integer division matters: frameTime / videoDuration alone would be 0 for
// nearly the whole video. The quotient is truncated while KeyOffset rounds, so a cursor and a key
// at the same time can be one pixel apart.
int32_t CursorXOfFrameTime(int64_t frameTime, int32_t width, int64_t videoDuration) {
    const int64_t product = static_cast<int64_t>(width - 2 * kTimelineMargin) * frameTime;
    return static_cast<int32_t>(product / videoDuration) + kTimelineMargin;
}

double TimelinePosOfFrameTime(int64_t frameTime, int64_t videoDuration) {
    const double duration = static_cast<double>(videoDuration);
    return duration / kMicrosecondsPerSecond * kPixelsPerScaleUnit *
           static_cast<double>(frameTime) / duration;
}

int32_t KeyOffset(int64_t keyTime, int32_t width, int64_t videoDuration) {
    const int64_t product = static_cast<int64_t>(width - 2 * kTimelineMargin) * keyTime;
    return RoundToInt(static_cast<double>(product) / static_cast<double>(videoDuration));
}

std::array<QPoint, 4> KeyDiamond(int32_t keyOffset) {
    const int32_t x = KeyMarkX(keyOffset);
    return {QPoint(x, 38), QPoint(x + 8, 46), QPoint(x, 54), QPoint(x - 8, 46)};
}

// The box spans 8 pixels either side of the mark's centre at keyOffset + 10, so it encloses the
// diamond and its corners count as hits too.
bool KeyBoxContains(int32_t keyOffset, int32_t x, int32_t y) {
    return layers::PointInBox(x, y, keyOffset + 2, 38, keyOffset + 18, 54);
}

int64_t SnappedKeyTime(int32_t keyOffset, bool minuteScale) {
    return keyOffset * (minuteScale ? kMinuteScaleKeyStep : kSecondScaleKeyStep);
}

int32_t CursorXInSecondScale(int32_t minuteScaleX) {
    return RoundToInt(static_cast<double>(minuteScaleX - kTimelineMargin) *
                      kUnitsPerPixelMinuteScale) +
           kTimelineMargin;
}

// Rounding loses position: second-scale pixel 99 gives 89 / 60, so pixel 11, and switching back
// gives 70.
int32_t CursorXInMinuteScale(int32_t secondScaleX) {
    return RoundToInt(static_cast<double>(secondScaleX - kTimelineMargin) /
                      kUnitsPerPixelMinuteScale) +
           kTimelineMargin;
}

int32_t ScrollToFollowCursor(int32_t position, int32_t cursorX, int32_t maxPosition) {
    const auto clamp = [maxPosition](int32_t value) {
        // std::clamp needs its upper bound to be no less than its lower one, hence the max with 0.
        return std::clamp(value, 0, std::max(0, maxPosition));
    };
    if (position + kTimelineViewWidth < cursorX) position = clamp(cursorX + kScrollFollowGap);
    // This also sees the position set just above: from 0 with the cursor at 1000, the first step
    // gives 1030 and this one 970, unless the scroll range stops the first step short of the
    // cursor.
    if (cursorX < position) position = clamp(cursorX - kScrollFollowGap);
    return position;
}

}  // namespace editors
