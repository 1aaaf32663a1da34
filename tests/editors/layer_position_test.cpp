/*
 * Checks where a new position is written and where it is read from. SetPosition is run on a layer
 * of each kind, with and without a selected key, and read back both from the settings and as a
 * draw at a given time would place the layer. A table then sends values through the guard of the
 * position boxes, and a last test covers the tiled flag.
 */
#include "editors/model/layer_position.h"

#include <gtest/gtest.h>

#include "layer_stack.h"
#include "support/table_rows.h"

namespace {

class EveryKind : public ::testing::TestWithParam<int32_t> {};

TEST_P(EveryKind, PositionGoesToLiveSettingsAndTheSelectedKey) {
    LayerStack stack{GetParam()};
    layers::TLayer& layer = stack.list.At(0);
    auto keyed = editors::KeyedLayer::Of(layer);
    ASSERT_TRUE(keyed);
    keyed->AddKeyAt(0);
    // The second key gives the write a neighbour to spare: key 1 is selected, and key 0 must keep
    // its own X.
    keyed->AddKeyAt(40000);
    keyed->SetSelectedKey(1);

    editors::SetPosition(layer, 12.5, 61.25);
    EXPECT_EQ(keyed->LivePlacement().X, 12.5);
    EXPECT_EQ(keyed->LivePlacement().Y, 61.25);
    // Drawn at the selected key's time, the layer stands where it was put.
    EXPECT_EQ(editors::PositionOf(layer, 40000), QPointF(12.5, 61.25));
    EXPECT_EQ(keyed->KeyPlacement(1).X, 12.5);
    EXPECT_EQ(keyed->KeyPlacement(1).Y, 61.25);
    EXPECT_NE(keyed->KeyPlacement(0).X, 12.5);
}

TEST_P(EveryKind, WithoutASelectedKeyOnlyTheLiveSettingsMove) {
    LayerStack stack{GetParam()};
    layers::TLayer& layer = stack.list.At(0);
    auto keyed = editors::KeyedLayer::Of(layer);
    keyed->AddKeyAt(0);
    // Set outright, so the result does not hang on which key AddKeyAt leaves selected.
    keyed->SetSelectedKey(-1);

    editors::SetPosition(layer, 3, 4);
    EXPECT_EQ(keyed->LivePlacement().X, 3);
    EXPECT_EQ(keyed->LivePlacement().Y, 4);
    EXPECT_NE(keyed->KeyPlacement(0).X, 3);
    // The key decides where a draw puts the layer.
    EXPECT_EQ(editors::PositionOf(layer, 0)->x(), keyed->KeyPlacement(0).X);
}

INSTANTIATE_TEST_SUITE_P(Kinds, EveryKind, ::testing::Values(T, I, S));

struct BoxRow {
    const char* name;
    int selected;
    bool updating;
    int32_t editorKind;
    bool writes;
};

// Layers: text, image.
const BoxRow kBoxRows[] = {
    {"selected_text_in_text_editor", 0, false, T, true},
    {"selected_image_in_image_editor", 1, false, I, true},
    {"while_updating", 0, true, T, false},
    {"no_selection", -1, false, T, false},
    {"past_the_end", 2, false, T, false},
    {"other_kind", 1, false, T, false},
};

class PositionBoxes : public ::testing::TestWithParam<BoxRow> {};

TEST_P(PositionBoxes, WriteOnlyThroughTheGuard) {
    const BoxRow& r = GetParam();
    LayerStack stack{T, I};
    editors::EditorState state;
    state.SelectedLayer = r.selected;
    state.Updating = r.updating;
    // The image layer's place before the call, to show later that a write to the text layer left
    // it alone.
    const QPointF before = *editors::PositionOf(stack.list.At(1), 0);

    EXPECT_EQ(editors::ApplyPositionBoxes(stack.list, state, r.editorKind, 77, 88), r.writes);
    // Rows whose selection is outside the two layers still need one to look at: -1 and 2 both fall
    // back to the image at 1.
    const int target = r.selected >= 0 && r.selected < 2 ? r.selected : 1;
    const QPointF now = *editors::PositionOf(stack.list.At(target), 0);
    if (r.writes) {
        EXPECT_EQ(now, QPointF(77, 88));
    } else {
        EXPECT_NE(now, QPointF(77, 88));
    }
    // With target 1 the image may be the very layer written, so only target 0 has an untouched
    // neighbour to compare.
    if (target == 0) {
        EXPECT_EQ(*editors::PositionOf(stack.list.At(1), 0), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Guard, PositionBoxes, ::testing::ValuesIn(kBoxRows), RowName());

TEST(Tiling, TiledTextAndPicturesAreTiledShapesNever) {
    LayerStack stack{T, I, S};
    EXPECT_FALSE(editors::IsTiled(stack.list.At(0)));
    // The casts are unchecked and rely on the order given to the stack above: text at 0, image at
    // 1.
    static_cast<layers::TTextLayer&>(stack.list.At(0)).Settings.Tile = true;
    static_cast<layers::TImageLayer&>(stack.list.At(1)).Settings.Tile = true;
    EXPECT_TRUE(editors::IsTiled(stack.list.At(0)));
    EXPECT_TRUE(editors::IsTiled(stack.list.At(1)));
    EXPECT_FALSE(editors::IsTiled(stack.list.At(2)));
}

}  // namespace
