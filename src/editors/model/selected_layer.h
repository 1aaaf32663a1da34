#pragma once

#include <cstdint>
#include <optional>

#include "editors/model/editor_state.h"
#include "editors/model/keyed_layer.h"
#include "layers/layer_list.h"

namespace editors {

// The layer at `index` when it exists and is of `editorKind` (a TLayer kind constant).
// Painting uses this; it ignores Updating.
std::optional<KeyedLayer> SelectedLayerOfKind(const layers::LayerList& list, int32_t index,
                                              int32_t editorKind);

// What every editing handler edits: nothing while controls are being filled, else the
// selected layer when it is of the editor's kind.
std::optional<KeyedLayer> EditableLayer(const layers::LayerList& list, const EditorState& state,
                                        int32_t editorKind);

}  // namespace editors
