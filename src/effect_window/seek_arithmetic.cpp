/*
 * Converts between video time and seek thumb position; playing and dragging use slightly different
 * scales, so the two directions are not exact inverses.
 */
#include "effect_window/seek_arithmetic.h"

#include <algorithm>
#include <cmath>

namespace effect_window {
namespace {

constexpr int64_t kPlayPixels = 571;
constexpr int32_t kPlayZeroLeft = 37;
constexpr double kSeekPixels = 570;

}  // namespace

int32_t SeekThumbLeft(int64_t frameTime, int64_t duration) {
    if (duration <= 0) return kSeekThumbRest;
    return static_cast<int32_t>(kPlayPixels * frameTime / duration) + kPlayZeroLeft;
}

int32_t SeekFillWidth(int32_t thumbLeft) {
    return std::max(0, thumbLeft - kSeekFillLeft);
}

int64_t SeekTimeOfThumb(int32_t thumbLeft, int64_t duration) {
    const auto perPixel =
        static_cast<int64_t>(std::nearbyint(static_cast<double>(duration) / kSeekPixels));
    // For a duration of 10000000 a pixel is 17544, so the last thumb place, 607, gives 569 * 17544
    // = 9982536.
    return (thumbLeft - kSeekThumbRest) * perPixel;
}

}  // namespace effect_window
