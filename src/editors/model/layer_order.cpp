/*
 * Deletes the selected layer or swaps it with a neighbour, then updates SelectedLayer through a
 * reference into the state.
 */
#include "editors/model/layer_order.h"

namespace editors {

bool DeleteSelectedLayer(layers::LayerList& list, EditorState& state, int32_t editorKind) {
    int32_t& selected = state.SelectedLayer;
    if (selected < 0 || selected >= list.Count()) return false;
    list.Release(selected);
    // The count has already dropped here: deleting index 2 of 3 selects 1, and deleting the only
    // layer gives -1.
    if (selected >= list.Count()) --selected;
    if (selected >= 0 && list.At(selected).Kind != editorKind) selected = -1;
    return true;
}

bool MoveSelectedLayerUp(layers::LayerList& list, EditorState& state) {
    int32_t& selected = state.SelectedLayer;
    if (selected <= 0 || selected >= list.Count()) return false;
    list.Swap(selected, selected - 1);
    // The index follows the moved layer, so it stays selected.
    --selected;
    return true;
}

bool MoveSelectedLayerDown(layers::LayerList& list, EditorState& state) {
    int32_t& selected = state.SelectedLayer;
    if (selected < 0 || selected >= list.Count() - 1) return false;
    list.Swap(selected, selected + 1);
    ++selected;
    return true;
}

}  // namespace editors
