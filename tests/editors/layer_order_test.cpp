/*
 * Runs a table of presses of the Delete, Up and Down buttons, a fresh layer stack for each row,
 * and compares three things: whether the call reports a change, which layers are left in what
 * order, and the selected index. The order is told by the layers' addresses, so layers of the same
 * kind can still be told apart.
 */
#include "editors/model/layer_order.h"

#include <gtest/gtest.h>

#include <functional>

#include "layer_stack.h"
#include "support/table_rows.h"

namespace {

enum class Button { Delete, Up, Down };

struct OrderRow {
    const char* name;
    std::vector<int32_t> kinds;
    int selected;
    // Reaches only the Delete call; Up and Down move a layer whatever its kind.
    int32_t editorKind;
    Button button;
    bool changes;
    std::vector<int> order;  // starting indices afterwards
    int expectedSelected;
};

// After a delete the index stays put if the layer now there is of the editor's kind: {T, T, T} at
// 1 keeps 1, but {T, T, S} gives -1, as the shape has moved up to 1. Deleting the last layer tries
// the one above.
const OrderRow kOrderRows[] = {
    {"delete_only_layer", {T}, 0, T, Button::Delete, true, {}, -1},
    {"delete_middle_keeps_index", {T, T, T}, 1, T, Button::Delete, true, {0, 2}, 1},
    {"delete_last_selects_above", {T, T}, 1, T, Button::Delete, true, {0}, 0},
    {"delete_last_above_is_other_kind", {I, T}, 1, T, Button::Delete, true, {0}, -1},
    {"delete_middle_next_is_other_kind", {T, T, S}, 1, T, Button::Delete, true, {0, 2}, -1},
    {"delete_without_selection", {T, T}, -1, T, Button::Delete, false, {0, 1}, -1},
    {"delete_past_the_end", {T, T}, 2, T, Button::Delete, false, {0, 1}, 2},
    {"delete_other_kind_selected", {T, I}, 1, T, Button::Delete, true, {0}, 0},
    {"up_swaps_with_above", {T, I, S}, 2, T, Button::Up, true, {0, 2, 1}, 1},
    {"up_on_topmost", {T, I}, 0, T, Button::Up, false, {0, 1}, 0},
    {"up_without_selection", {T, I}, -1, T, Button::Up, false, {0, 1}, -1},
    {"down_swaps_with_below", {T, I, S}, 0, T, Button::Down, true, {1, 0, 2}, 1},
    {"down_on_bottom", {T, I}, 1, T, Button::Down, false, {0, 1}, 1},
    {"down_without_selection", {T, I}, -1, T, Button::Down, false, {0, 1}, -1},
    {"down_ignores_kind", {S, I}, 0, T, Button::Down, true, {1, 0}, 1},
};

class LayerOrder : public ::testing::TestWithParam<OrderRow> {};

TEST_P(LayerOrder, EditsTheStackAndSelection) {
    const OrderRow& r = GetParam();
    LayerStack stack{};
    for (int32_t kind : r.kinds) stack.list.Insert(stack.list.Count(), LayerStack::Make(kind));
    // Taken once the whole list is built and before the button acts. Order only compares these
    // pointers, so the entry of a deleted layer simply matches nothing.
    for (int i = 0; i < stack.list.Count(); ++i) stack.original.push_back(&stack.list.At(i));
    editors::EditorState state;
    state.SelectedLayer = r.selected;

    bool changed = false;
    switch (r.button) {
        case Button::Delete:
            changed = editors::DeleteSelectedLayer(stack.list, state, r.editorKind);
            break;
        case Button::Up:
            changed = editors::MoveSelectedLayerUp(stack.list, state);
            break;
        case Button::Down:
            changed = editors::MoveSelectedLayerDown(stack.list, state);
            break;
    }
    EXPECT_EQ(changed, r.changes);
    EXPECT_EQ(stack.Order(), r.order);
    EXPECT_EQ(state.SelectedLayer, r.expectedSelected);
}

INSTANTIATE_TEST_SUITE_P(Buttons, LayerOrder, ::testing::ValuesIn(kOrderRows), RowName());

}  // namespace
