/*
 * Converts between a video time and the seek knob's left.
 */
#include "editors/model/seek_slider.h"

#include <cmath>

namespace editors {
namespace {

constexpr int32_t kTrackPixels = 433;
constexpr int32_t kTimeZeroLeft = 27;

}  // namespace

int32_t SeekKnobLeft(int64_t frameTime, int64_t videoDuration) {
    // Multiplying first keeps the precision: half the video gives 216 + 27 = 243. The duration
    // must not be zero.
    return static_cast<int32_t>(kTrackPixels * frameTime / videoDuration) + kTimeZeroLeft;
}

int64_t SeekTimeOfKnob(int32_t knobLeft, int64_t videoDuration) {
    const auto perPixel =
        static_cast<int64_t>(std::nearbyint(static_cast<double>(videoDuration) / kTrackPixels));
    return (knobLeft - kTimeZeroLeft) * perPixel;
}

}  // namespace editors
