#pragma once

#include <cstdint>

#include "editors/model/editor_state.h"
#include "layers/layer_list.h"

namespace editors {

// The list buttons' edits of LayerList. Each returns false, changing nothing, without a
// usable selection; on success SelectedLayer names the row to select (-1: none).

// Frees the selected layer. The selection stays on the same index, falls back to the row
// above past the end, and is dropped when it lands on a layer of another kind.
bool DeleteSelectedLayer(layers::LayerList& list, EditorState& state, int32_t editorKind);

// Swap with the neighbour above (in front) or below; neither looks at the kind.
bool MoveSelectedLayerUp(layers::LayerList& list, EditorState& state);
bool MoveSelectedLayerDown(layers::LayerList& list, EditorState& state);

}  // namespace editors
