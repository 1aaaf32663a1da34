/*
 * Finds the layer an editor may work on and wraps it as a KeyedLayer, or returns nothing.
 */
#include "editors/model/selected_layer.h"

namespace editors {

std::optional<KeyedLayer> SelectedLayerOfKind(const layers::LayerList& list, int32_t index,
                                              int32_t editorKind) {
    if (index < 0 || index >= list.Count()) return std::nullopt;
    layers::TLayer& layer = list.At(index);
    if (layer.Kind != editorKind) return std::nullopt;
    return KeyedLayer::Of(layer);
}

std::optional<KeyedLayer> EditableLayer(const layers::LayerList& list, const EditorState& state,
                                        int32_t editorKind) {
    // Filling a control can fire its change handler; refusing here keeps that from writing back
    // into the layer.
    if (state.Updating) return std::nullopt;
    return SelectedLayerOfKind(list, state.SelectedLayer, editorKind);
}

}  // namespace editors
