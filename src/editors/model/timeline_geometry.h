#pragma once

#include <QPoint>
#include <array>
#include <cstdint>

namespace editors {

// The timeline paint box: 10 pixels of margin on each side, then 50 pixels per minute or per
// second of video. Its height is 80.
inline constexpr int32_t kTimelineMargin = 10;
inline constexpr int32_t kPixelsPerScaleUnit = 50;
inline constexpr int32_t kTimelineHeight = 80;
// The scroll box that shows the timeline.
inline constexpr int32_t kTimelineViewWidth = 896;

// Timeline units (fiftieths of a second) per pixel.
inline constexpr int32_t kUnitsPerPixelMinuteScale = 60;
inline constexpr int32_t kUnitsPerPixelSecondScale = 1;

// Pixels per second of video: 50 per minute or 50 per second.
inline double PixelsPerSecond(bool minuteScale) {
    return minuteScale ? kPixelsPerScaleUnit / 60.0 : kPixelsPerScaleUnit;
}

// Width of the paint box for a video of `videoDuration` microseconds.
int32_t TimelineWidth(int64_t videoDuration, bool minuteScale);

// True for the pixels that stand for a time of the video, margins excluded.
bool InsideTimeRange(int32_t x, int32_t width);

// TimelinePos of a cursor at pixel `x`.
double TimelinePosOfX(int32_t x, bool minuteScale);

// Seek time of pixel `x` after a press or a key drag: the product is taken first.
int64_t SeekTimeOfX(int32_t x, int32_t width, int64_t videoDuration);
// Seek time while the play cursor itself is dragged: the time per pixel is taken first, so it
// may differ from SeekTimeOfX by a microsecond.
int64_t CursorDragSeekTime(int32_t x, int32_t width, int64_t videoDuration);

// Cursor pixel for a decoded frame time (playback, seek slider); integer arithmetic.
int32_t CursorXOfFrameTime(int64_t frameTime, int32_t width, int64_t videoDuration);
// TimelinePos for a decoded frame time, 50 per second, computed in the order playback uses.
double TimelinePosOfFrameTime(int64_t frameTime, int64_t videoDuration);

// Offset N of a key from the left margin; the key is drawn at N + 10.
int32_t KeyOffset(int64_t keyTime, int32_t width, int64_t videoDuration);
inline int32_t KeyMarkX(int32_t keyOffset) {
    return keyOffset + kTimelineMargin;
}

// The diamond of a key mark, clockwise from its top corner.
std::array<QPoint, 4> KeyDiamond(int32_t keyOffset);
// True when (x, y) is on the mark's box, edges included.
bool KeyBoxContains(int32_t keyOffset, int32_t x, int32_t y);

// A clicked key moves onto the pixel grid of the scale: 1.2 s or 1/50 s per pixel.
int64_t SnappedKeyTime(int32_t keyOffset, bool minuteScale);

// The cursor pixel that shows the same TimelinePos after a scale switch.
int32_t CursorXInSecondScale(int32_t minuteScaleX);
int32_t CursorXInMinuteScale(int32_t secondScaleX);

// The scroll position after the cursor moved: a cursor outside the view ends up 30 pixels
// right of its left edge. `maxPosition` is the scroll range, as the scroll box clamps.
int32_t ScrollToFollowCursor(int32_t position, int32_t cursorX, int32_t maxPosition);

}  // namespace editors
