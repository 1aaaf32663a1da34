/*
 * Runs the same key tests over text, image and shape layers through the one view the editors use
 * for all three. Setters change the live settings and also the selected key when there is one,
 * while AddKeyAt copies the live settings into a new key. Which key is selected therefore has to
 * be settled before a knob value is set. The last part checks EditableLayer, which gives such a
 * view only when the editor state, the index and the layer's kind agree.
 */
#include "editors/model/keyed_layer.h"

#include <gtest/gtest.h>

#include "editors/model/selected_layer.h"
#include "layer_kinds.h"
#include "support/table_rows.h"

namespace {

using editors::Placement;

class KeyedLayerTest : public ::testing::TestWithParam<int32_t> {};

TEST_P(KeyedLayerTest, NewLayerHasNoKeysAndNoSelectedKey) {
    KindFixture fixture(GetParam());
    EXPECT_EQ(fixture.Layer.KeyCount(), 0);
    EXPECT_FALSE(fixture.Layer.HasSelectedKey());
    // Compares addresses: the view must refer to the owner's layer and not to a copy.
    EXPECT_EQ(&fixture.Layer.Layer(), fixture.Owner.get());
}

TEST_P(KeyedLayerTest, AddedKeySnapshotsTheLiveSettingsAtItsTime) {
    KindFixture fixture(GetParam());
    fixture.Layer.SetOpacity(100);
    // The full rotation and the dial are stored apart: two turns with the dial at its right end
    // are 720 and 360.
    fixture.Layer.SetRotation(720, 360);
    fixture.Layer.AddKeyAt(1200000);

    ASSERT_EQ(fixture.Layer.KeyCount(), 1);
    EXPECT_EQ(fixture.Layer.KeyTime(0), 1200000);
    EXPECT_EQ(fixture.Layer.KeyPlacement(0), fixture.Layer.LivePlacement());
    EXPECT_EQ(fixture.Layer.KeyPlacement(0).Opacity, 100);
    EXPECT_EQ(fixture.Layer.KeyPlacement(0).Rotation, 720);
    EXPECT_EQ(fixture.Layer.KeyPlacement(0).RotationDial, 360);
}

TEST_P(KeyedLayerTest, SortKeepsKeysOfEqualTimeInTheirOrder) {
    KindFixture fixture(GetParam());
    // Text and image records start with key 0 selected; the knobs below must not reach it.
    fixture.Layer.SetSelectedKey(-1);
    // Opacity serves as a tag for the order of adding. Sorting by time puts tag 2 first, at
    // -20000, and the two keys at 3000000 must follow as 1 and then 3. A sort that is not stable
    // could swap them.
    fixture.Layer.SetOpacity(1);
    fixture.Layer.AddKeyAt(3000000);
    fixture.Layer.SetOpacity(2);
    fixture.Layer.AddKeyAt(-20000);
    fixture.Layer.SetOpacity(3);
    fixture.Layer.AddKeyAt(3000000);

    fixture.Layer.SortKeys();
    EXPECT_EQ(fixture.KeyTimes(), (std::vector<int64_t>{-20000, 3000000, 3000000}));
    EXPECT_EQ(fixture.Layer.KeyPlacement(1).Opacity, 1);
    EXPECT_EQ(fixture.Layer.KeyPlacement(2).Opacity, 3);
}

TEST_P(KeyedLayerTest, KnobValuesGoIntoTheSelectedKeyOnly) {
    KindFixture fixture(GetParam());
    fixture.AddKeysAt({0, 1000000});
    fixture.Layer.SetSelectedKey(1);

    fixture.Layer.SetOpacity(40);
    fixture.Layer.SetRotation(90, 90);
    EXPECT_EQ(fixture.Layer.LivePlacement().Opacity, 40);
    EXPECT_EQ(fixture.Layer.KeyPlacement(1).Opacity, 40);
    EXPECT_EQ(fixture.Layer.KeyPlacement(1).Rotation, 90);
    EXPECT_EQ(fixture.Layer.KeyPlacement(1).RotationDial, 90);
    // Key 0 still holds the values it copied when it was added.
    EXPECT_EQ(fixture.Layer.KeyPlacement(0).Opacity, 255);
    EXPECT_EQ(fixture.Layer.KeyPlacement(0).Rotation, 0);
}

TEST_P(KeyedLayerTest, WithoutSelectedKeyOnlyTheLiveSettingsChange) {
    KindFixture fixture(GetParam());
    fixture.AddKeysAt({0});
    // The selection is cleared by hand, otherwise key 0 could take the zero as well.
    fixture.Layer.SetSelectedKey(-1);

    fixture.Layer.SetOpacity(0);
    EXPECT_EQ(fixture.Layer.LivePlacement().Opacity, 0);
    EXPECT_EQ(fixture.Layer.KeyPlacement(0).Opacity, 255);
}

TEST_P(KeyedLayerTest, RemovingAKeyKeepsTheOthersInOrder) {
    KindFixture fixture(GetParam());
    fixture.AddKeysAt({0, 1000000, 2000000});
    fixture.Layer.RemoveKey(1);
    EXPECT_EQ(fixture.KeyTimes(), (std::vector<int64_t>{0, 2000000}));
    // An index past the end is ignored and leaves both remaining keys in place.
    fixture.Layer.RemoveKey(5);
    EXPECT_EQ(fixture.Layer.KeyCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(Editors, KeyedLayerTest, ::testing::ValuesIn(kAllKinds), KindName);

// The bare layer reports kText but is not a TTextLayer. Of must give an empty result for it, so
// the reported kind alone is not enough to get a view.
TEST(KeyedLayerOfTest, RefusesALayerThatOnlyClaimsAKind) {
    layers::TLayer bare(layers::TLayer::kText);
    EXPECT_FALSE(editors::KeyedLayer::Of(bare).has_value());
}

struct EditableCase {
    const char* name;
    bool updating;
    int32_t selected;
    int32_t editorKind;
    bool editable;
};

// The list holds a text layer at 0 and an image layer at 1.
const EditableCase kEditableCases[] = {
    {"text editor on the text layer", false, 0, layers::TLayer::kText, true},
    {"image editor on the image layer", false, 1, layers::TLayer::kImage, true},
    {"while controls are filled", true, 0, layers::TLayer::kText, false},
    {"no selection", false, -1, layers::TLayer::kText, false},
    {"index past the end", false, 2, layers::TLayer::kText, false},
    {"layer of another kind", false, 1, layers::TLayer::kText, false},
};

class EditableLayerTest : public ::testing::TestWithParam<EditableCase> {};

TEST_P(EditableLayerTest, NeedsNoUpdatingAValidIndexAndTheEditorsKind) {
    const EditableCase& c = GetParam();
    layers::LayerList list;
    // Both layers go in at index 0, so the text layer is inserted last to end up above the image
    // layer.
    list.Insert(0, MakeLayerOfKind(layers::TLayer::kImage));
    list.Insert(0, MakeLayerOfKind(layers::TLayer::kText));
    editors::EditorState state;
    state.Updating = c.updating;
    state.SelectedLayer = c.selected;

    const auto layer = editors::EditableLayer(list, state, c.editorKind);
    ASSERT_EQ(layer.has_value(), c.editable);
    if (layer) {
        // The view must refer to the list's own layer, so that edits made through it reach the
        // list.
        EXPECT_EQ(&layer->Layer(), &list.At(c.selected));
    }
}

INSTANTIATE_TEST_SUITE_P(Editors, EditableLayerTest, ::testing::ValuesIn(kEditableCases),
                         RowName());

}  // namespace
