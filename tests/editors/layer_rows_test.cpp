/*
 * Covers what the layer list works out for its rows: which eye icon a press hits, what label a row
 * shows, what a change of the focused row does to the selection, and when a row shows as selected.
 * The hits and the focus changes are driven by tables that use -1 for no row.
 */
#include "editors/model/layer_rows.h"

#include <gtest/gtest.h>

#include "layer_stack.h"
#include "support/table_rows.h"

namespace {

struct EyeRow {
    const char* name;
    // The point is in pixels of the list, while topRow is the index of the row scrolled to the
    // top.
    int x, y, topRow, rowCount;
    int expected;  // -1: no hit
};

// Rows are 46 pixels high and the eye fills 8 < x < 35 and 10 < y < 35 of its row, edges excluded.
// A press at y = 46 + 34 is 34 into the second row and hits; y = 66 with topRow 2 means row 3, a
// miss when there are only three rows.
const EyeRow kEyeRows[] = {
    {"first_row_icon", 20, 20, 0, 3, 0},
    {"second_row_icon", 20, 46 + 20, 0, 3, 1},
    {"scrolled_by_two", 20, 20, 2, 4, 2},
    {"left_edge_excluded", 8, 20, 0, 3, -1},
    {"just_inside_left", 9, 20, 0, 3, 0},
    {"right_edge_excluded", 35, 20, 0, 3, -1},
    {"just_inside_right", 34, 20, 0, 3, 0},
    {"top_edge_excluded", 20, 10, 0, 3, -1},
    {"just_inside_top", 20, 11, 0, 3, 0},
    {"bottom_edge_excluded", 20, 35, 0, 3, -1},
    {"just_inside_bottom", 20, 46 + 34, 0, 3, 1},
    {"kind_icon_is_no_eye", 45, 20, 0, 3, -1},
    {"below_last_row", 20, 3 * 46 + 20, 0, 3, -1},
    {"scrolled_past_last", 20, 46 + 20, 2, 3, -1},
    {"empty_list", 20, 20, 0, 0, -1},
};

class EyeHit : public ::testing::TestWithParam<EyeRow> {};

TEST_P(EyeHit, FindsTheRowOfTheEye) {
    const EyeRow& r = GetParam();
    const std::optional<int> row = editors::EyeHitRow(r.x, r.y, r.topRow, r.rowCount);
    EXPECT_EQ(row.value_or(-1), r.expected);
}

INSTANTIATE_TEST_SUITE_P(Presses, EyeHit, ::testing::ValuesIn(kEyeRows), RowName());

struct ShapeRow {
    const char* name;
    int32_t shapeKind;
    const char* label;
};

const ShapeRow kShapes[] = {
    {"lines", layers::kShapeLines, "Line segment"},
    {"curve", layers::kShapeCurve, "Curve"},
    {"rectangle", layers::kShapeRectangle, "Rectangle"},
    {"ellipse", layers::kShapeEllipse, "Circle"},
};

class ShapeLabel : public ::testing::TestWithParam<ShapeRow> {};

TEST_P(ShapeLabel, NamesTheShapeType) {
    const layers::TSignLayer shape(GetParam().shapeKind);
    EXPECT_EQ(editors::RowLabel(shape), QString::fromLatin1(GetParam().label));
}

INSTANTIATE_TEST_SUITE_P(Types, ShapeLabel, ::testing::ValuesIn(kShapes), RowName());

TEST(RowLabel, TextShowsItsFirstLineAndPicturesNone) {
    LayerStack stack{T, I};
    // LayerStack::Make gives its text layers two lines, so a label that joined them would fail
    // here.
    EXPECT_EQ(editors::RowLabel(stack.list.At(0)), "First line");
    EXPECT_EQ(editors::RowLabel(stack.list.At(1)), "");
}

struct FocusRow {
    const char* name;
    int focused;
    int32_t editorKind;
    int expectedSelected;
    // The value returned: true only if the focused layer is of the editor's kind. A shape focused
    // in the text editor is selected all the same, but returns false.
    bool fills;
};

// Layers: text, image, shape; SelectedLayer starts at 1.
const FocusRow kFocusRows[] = {
    {"own_kind_fills", 0, T, 0, true},
    {"other_kind_selects_without_filling", 2, T, 2, false},
    {"image_editor_on_image", 1, I, 1, true},
    {"no_row_keeps_selection", -1, T, 1, false},
    {"past_the_end_keeps_selection", 3, T, 1, false},
};

class FocusedRow : public ::testing::TestWithParam<FocusRow> {};

TEST_P(FocusedRow, BecomesTheSelectedLayer) {
    const FocusRow& r = GetParam();
    LayerStack stack{T, I, S};
    editors::EditorState state;
    // Starting at 1 makes a selection that was kept differ from one reset to -1 or moved to 0.
    state.SelectedLayer = 1;
    EXPECT_EQ(editors::FollowFocusedRow(stack.list, state, r.editorKind, r.focused), r.fills);
    EXPECT_EQ(state.SelectedLayer, r.expectedSelected);
}

INSTANTIATE_TEST_SUITE_P(Rows, FocusedRow, ::testing::ValuesIn(kFocusRows), RowName());

// Two conditions must hold together: the row's layer is of the editor's kind and the last argument
// is true. The second and third checks each break one of them.
TEST(ShowsSelected, OnlyRowsOfTheEditorsKind) {
    LayerStack stack{T, I};
    EXPECT_TRUE(editors::ShowsSelected(stack.list, T, 0, true));
    EXPECT_FALSE(editors::ShowsSelected(stack.list, T, 1, true));
    EXPECT_FALSE(editors::ShowsSelected(stack.list, T, 0, false));
}

}  // namespace
