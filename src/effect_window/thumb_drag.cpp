/*
 * Adds the mouse's travel to the thumb's left, then clamps; low must not exceed high.
 */
#include "effect_window/thumb_drag.h"

#include <algorithm>

namespace effect_window {

int32_t DraggedThumbLeft(int32_t thumbLeft, int32_t mouseX, int32_t lastMouseX, int32_t low,
                         int32_t high) {
    return std::clamp(thumbLeft + (mouseX - lastMouseX), low, high);
}

}  // namespace effect_window
