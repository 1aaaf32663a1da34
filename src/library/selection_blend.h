#pragma once

#include "imaging/image24.h"

namespace library {

inline constexpr int kSelectionOpacity = 100;

// Mixes `picture` into the strip's cell `index` through `mask` (all 66 x 66, clipped to the
// strip). Per pixel: a black mask pixel leaves the strip as it is; otherwise with m the mean
// of the mask's three components, a = (m - (255 - 2.55 * opacity)) / 255, at least 0, and
// each component becomes round(picture * a) + round(strip * (1 - a)), at most 255.
void BlendSelection(imaging::Image24& strip, int index, const imaging::Image24& mask,
                    const imaging::Image24& picture, int opacity = kSelectionOpacity);

}  // namespace library
