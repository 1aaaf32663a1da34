#pragma once

#include <cstdint>

namespace effect_window {

// JD_Button, the preview's seek thumb: left 38 at rest, 37 + 571 pixels for the whole video
// while playing, and dragged within the open range (37, 608).
inline constexpr int32_t kSeekThumbRest = 38;
inline constexpr int32_t kSeekThumbLow = 38;
inline constexpr int32_t kSeekThumbHigh = 607;
// JD_WIDTH, the played part of the track, starts under the resting thumb.
inline constexpr int32_t kSeekFillLeft = 38;

// Thumb left for a decoded frame time; integer arithmetic.
int32_t SeekThumbLeft(int64_t frameTime, int64_t duration);
// Width of the played part for a thumb left; nothing while the thumb is at rest or before.
int32_t SeekFillWidth(int32_t thumbLeft);
// Seek time for a thumb left, in whole steps of round(duration / 570) microseconds.
int64_t SeekTimeOfThumb(int32_t thumbLeft, int64_t duration);

}  // namespace effect_window
