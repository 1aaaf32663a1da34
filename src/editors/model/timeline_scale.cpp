/*
 * Converts the cursor pixel along with the scale flag: 70 in the second scale becomes 11 in the
 * minute scale.
 */
#include "editors/model/timeline_scale.h"

#include "editors/model/timeline_geometry.h"

namespace editors {

void SwitchToSecondScale(EditorState& state) {
    state.MinuteScale = false;
    state.MoveCursor(CursorXInSecondScale(state.CursorX));
}

void SwitchToMinuteScale(EditorState& state) {
    state.MinuteScale = true;
    state.MoveCursor(CursorXInMinuteScale(state.CursorX));
}

}  // namespace editors
