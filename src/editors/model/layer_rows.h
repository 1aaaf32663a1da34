#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "editors/model/editor_state.h"
#include "layers/layer.h"
#include "layers/layer_list.h"

namespace editors {

// Every row of the editors' layer list is this high; the eye hit test counts on it.
inline constexpr int kLayerRowHeight = 46;

// The layer whose eye icon a press at (x, y) of the list hits, with `topRow` the first row
// shown; nothing below the last row or beside the icon.
std::optional<int> EyeHitRow(int x, int y, int topRow, int rowCount);

// What a row shows as its label: a text layer's first line, a shape's name; empty for
// pictures, which show their picture instead.
QString RowLabel(const layers::TLayer& layer);

// The name of a shape type as the list shows it; empty for an unknown type.
QString ShapeName(int32_t shapeKind);

// Drawing the focused row makes it the selected layer. True when the row is of the editor's
// kind, so the editor fills its controls from it; a row of another kind is never shown
// selected and fills nothing.
bool FollowFocusedRow(const layers::LayerList& list, EditorState& state, int32_t editorKind,
                      int focusedRow);

// Whether the list shows `row` as selected: only rows of the editor's kind ever do.
bool ShowsSelected(const layers::LayerList& list, int32_t editorKind, int row, bool selected);

}  // namespace editors
