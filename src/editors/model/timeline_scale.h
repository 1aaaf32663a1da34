#pragma once

#include "editors/model/editor_state.h"

namespace editors {

// Min_BUTTON and SEC_button: the cursor pixel follows the scale so it keeps showing the same
// TimelinePos, which itself does not change. MinuteScale is shared by all three editors.
void SwitchToSecondScale(EditorState& state);
void SwitchToMinuteScale(EditorState& state);

}  // namespace editors
