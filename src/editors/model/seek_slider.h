#pragma once

#include <cstdint>

namespace editors {

// JD_Button, the seek slider's knob: left 27 at time 0, 433 pixels for the whole video, and
// 26 at rest. Its drag stays inside (26, 460).
inline constexpr int32_t kSeekKnobRest = 26;
inline constexpr int32_t kSeekKnobLow = 26;
inline constexpr int32_t kSeekKnobHigh = 460;
inline constexpr int32_t kSeekTrackLeft = 28;  // JD_WIDTH starts here

// Knob left for a decoded frame time; integer arithmetic.
int32_t SeekKnobLeft(int64_t frameTime, int64_t videoDuration);
// Seek time for a knob left, in whole steps of the time per pixel.
int64_t SeekTimeOfKnob(int32_t knobLeft, int64_t videoDuration);

}  // namespace editors
