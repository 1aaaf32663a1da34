#pragma once

#include <cstdint>

namespace effect_window {

// A dragged thumb's new left after the mouse moved from `lastMouseX` to `mouseX` (screen
// pixels), held within low .. high so a quick drag still reaches the ends.
int32_t DraggedThumbLeft(int32_t thumbLeft, int32_t mouseX, int32_t lastMouseX, int32_t low,
                         int32_t high);

}  // namespace effect_window
