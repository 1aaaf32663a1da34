/*
 * Drives the mouse logic of the preview without a window: points are mapped from the control to
 * the picture, a press picks a layer, a hover chooses the cursor, and a move shifts the selected
 * layer in percent of the frame. The layers' boxes come from the test, not from a real draw.
 * PreviewDrag shares its EditorState with the test, so the tests read the selection, the dragging
 * flag and the axis lock from there. A drag needs a hover, a press and then moves, in that order.
 */
#include "editors/model/preview_drag.h"

#include <gtest/gtest.h>

#include "editors/model/layer_position.h"
#include "layer_stack.h"
#include "support/table_rows.h"

namespace {

using editors::PreviewCursor;

struct MapRow {
    const char* name;
    QPointF point;
    editors::PreviewFit fit;
    QPointF expected;
};

// Expected is (point - offset) / scale: (100, 70) with offset (0, 20) and scale 0.5 gives (200,
// 100). Nothing is rounded or clamped, so 51 gives (51 - 40) / 2 = 5.5, and a point left of the
// picture gives -15.
const MapRow kMapRows[] = {
    {"identity", {10, 20}, {{0, 0}, 1.0}, {10, 20}},
    {"letterboxed_half_size", {100, 70}, {{0, 20}, 0.5}, {200, 100}},
    {"pillarboxed_double", {51, 30}, {{40, 0}, 2.0}, {5.5, 15}},
    {"left_of_the_picture", {10, 30}, {{40, 0}, 2.0}, {-15, 15}},
};

class PreviewMapping : public ::testing::TestWithParam<MapRow> {};

TEST_P(PreviewMapping, TakesOffsetThenDividesByScale) {
    const MapRow& r = GetParam();
    EXPECT_EQ(editors::ControlToBitmap(r.point, r.fit), r.expected);
}

INSTANTIATE_TEST_SUITE_P(Points, PreviewMapping, ::testing::ValuesIn(kMapRows), RowName());

// Three text layers over a 400 x 200 frame, topmost first: A covers (10..110, 10..60), B the
// same place, C (200..300, 100..150); an image layer D over C.
struct DragScene {
    // The boxes are stored by layer address, so the stack has to be filled before they can be set.
    DragScene() : stack{T, T, T, I} {
        SetBounds(0, {10, 10, 110, 60});
        SetBounds(1, {10, 10, 110, 60});
        SetBounds(2, {200, 100, 300, 150});
        SetBounds(3, {200, 100, 300, 150});
    }
    void SetBounds(int index, layers::TRect box) {
        stack.drawn.SetBounds(stack.list.At(index), box);
    }
    // Valid for 0 to 2 only: the cast is unchecked, and index 3 holds an image layer.
    layers::TTextLayer& Text(int index) {
        return static_cast<layers::TTextLayer&>(stack.list.At(index));
    }
    LayerStack stack;
};

struct PickRow {
    const char* name;
    // Changes the row's own scene before the press, so no row affects another.
    std::function<void(DragScene&)> setUp;
    int selected;
    bool frozen;
    QPointF point;
    int expected;  // -1: nothing picked
};

// The point is rounded before the test against the box, whose edges count: (110.4, 59.6) becomes
// (110, 60) and hits, while 110.6 becomes 111 and misses. When frozen, layer 1 is picked although
// layer 0 lies on top of it at the same place. With text layer 2 hidden, (250, 120) finds only the
// image, which a text editor does not pick.
const PickRow kPickRows[] = {
    {"topmost_wins", [](DragScene&) {}, 2, false, {50, 30}, 0},
    {"edge_counts", [](DragScene&) {}, -1, false, {110, 60}, 0},
    {"rounded_onto_the_edge", [](DragScene&) {}, -1, false, {110.4, 59.6}, 0},
    {"rounded_off_the_edge", [](DragScene&) {}, -1, false, {110.6, 30}, -1},
    {"hidden_layer_skipped",
     [](DragScene& s) { s.Text(0).Enabled = false; },
     -1,
     false,
     {50, 30},
     1},
    {"tiled_layer_skipped",
     [](DragScene& s) { s.Text(0).Settings.Tile = true; },
     -1,
     false,
     {50, 30},
     1},
    {"other_kind_never",
     [](DragScene& s) { s.Text(2).Enabled = false; },
     -1,
     false,
     {250, 120},
     -1},
    {"frozen_picks_only_selected", [](DragScene&) {}, 1, true, {50, 30}, 1},
    {"frozen_other_place_nothing", [](DragScene&) {}, 1, true, {250, 120}, -1},
    {"frozen_without_selection", [](DragScene&) {}, -1, true, {50, 30}, -1},
    {"beside_everything", [](DragScene&) {}, -1, false, {150, 80}, -1},
};

class PreviewPick : public ::testing::TestWithParam<PickRow> {};

TEST_P(PreviewPick, PressSelectsTheTopmostCandidate) {
    const PickRow& r = GetParam();
    DragScene scene;
    r.setUp(scene);
    editors::EditorState state;
    state.SelectedLayer = r.selected;
    editors::PreviewDrag drag(scene.stack.list, scene.stack.drawn, state, T);

    const std::optional<int> picked = drag.Press(r.point, r.frozen);
    EXPECT_EQ(picked.value_or(-1), r.expected);
    // A press that picks nothing keeps the old selection.
    EXPECT_EQ(state.SelectedLayer, r.expected == -1 ? r.selected : r.expected);
    // Holds for the rows that pick nothing too: the press itself starts the drag.
    EXPECT_TRUE(state.Dragging);
    EXPECT_EQ(state.LastMouseX, static_cast<int>(std::nearbyint(r.point.x())));
}

INSTANTIATE_TEST_SUITE_P(Presses, PreviewPick, ::testing::ValuesIn(kPickRows), RowName());

struct HoverRow {
    const char* name;
    std::function<void(DragScene&)> setUp;
    QPointF point;
    PreviewCursor expected;
};

const HoverRow kHoverRows[] = {
    {"over_a_candidate", [](DragScene&) {}, {50, 30}, PreviewCursor::Move},
    {"beside_the_candidates", [](DragScene&) {}, {150, 80}, PreviewCursor::Arrow},
    {"no_candidates_leaves_it",
     [](DragScene& s) {
         // Hides all the text layers. The image is left, but it is no candidate for the text
         // editor.
         for (int i = 0; i < 3; ++i) s.Text(i).Enabled = false;
     },
     {50, 30},
     PreviewCursor::Unchanged},
};

class PreviewHover : public ::testing::TestWithParam<HoverRow> {};

TEST_P(PreviewHover, SetsTheCursor) {
    const HoverRow& r = GetParam();
    DragScene scene;
    r.setUp(scene);
    editors::EditorState state;
    editors::PreviewDrag drag(scene.stack.list, scene.stack.drawn, state, T);
    // No press came before, so this move is a hover and yields a cursor but no position.
    const auto step = drag.Move(r.point, {400, 200}, false, false);
    EXPECT_EQ(step.cursor, r.expected);
    EXPECT_FALSE(step.position.has_value());
}

INSTANTIATE_TEST_SUITE_P(Hovers, PreviewHover, ::testing::ValuesIn(kHoverRows), RowName());

struct MoveRow {
    const char* name;
    std::vector<QPoint> moves;  // after a hover and a press at (50, 30)
    // With Shift the axis is chosen by the distance from the first Shift point, not by the last
    // step. Take (50, 30), (80, 32), (82, 45): the last step is mostly down, 2 against 13, but the
    // whole way is 32 against 15, so only its 2 pixels sideways count. X goes 10, 17.5, 18 and Y
    // stays 30.
    bool shift;
    // A pixel is 0.25 percent across and 0.5 percent down in the 400 x 200 frame, so the move from
    // (50, 30) to (60, 40) adds 2.5 and 5 to (10, 30).
    QPointF expected;  // X, Y in percent
};

// The layer starts at X 10, Y 30 percent: (40, 60) in a 400 x 200 frame.
const MoveRow kMoveRows[] = {
    {"plain_move", {{60, 40}}, false, {12.5, 35}},
    {"two_steps_add_up", {{60, 40}, {70, 20}}, false, {15, 25}},
    // The first move with Shift only sets the origin, so it moves nothing sideways.
    {"shift_first_move_sets_origin", {{70, 30}}, true, {10, 30}},
    {"shift_mostly_sideways", {{52, 31}, {70, 35}}, true, {14.5, 30.5}},
    {"shift_mostly_down", {{50, 30}, {52, 50}}, true, {10, 40}},
    {"shift_equal_takes_y", {{50, 30}, {55, 35}}, true, {10, 32.5}},
    {"shift_axis_from_first_shift_point", {{60, 32}, {61, 50}}, true, {10, 40}},
    {"shift_axis_by_whole_distance", {{50, 30}, {80, 32}, {82, 45}}, true, {18, 30}},
};

class PreviewMove : public ::testing::TestWithParam<MoveRow> {};

TEST_P(PreviewMove, MovesTheSelectedLayerInPercent) {
    const MoveRow& r = GetParam();
    DragScene scene;
    scene.Text(0).Settings.X = 10;
    scene.Text(0).Settings.Y = 30;
    editors::EditorState state;
    editors::PreviewDrag drag(scene.stack.list, scene.stack.drawn, state, T);
    // The hover gives the four-way cursor, without which the later moves would leave the layer
    // where it is.
    drag.Move({50, 30}, {400, 200}, false, false);
    ASSERT_EQ(drag.Press({50, 30}, false), 0);

    std::optional<QPointF> last;
    // Each move returns the full new position rather than a step, so the last one is enough.
    for (QPoint at : r.moves) last = drag.Move(at, {400, 200}, r.shift, false).position;
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(*last, r.expected);
    EXPECT_EQ(editors::PositionOf(scene.Text(0), state.PreviewTime), r.expected);
    EXPECT_EQ(state.LastMouseX, r.moves.back().x());
    EXPECT_EQ(state.AxisLock, r.shift);
}

INSTANTIATE_TEST_SUITE_P(Moves, PreviewMove, ::testing::ValuesIn(kMoveRows), RowName());

TEST(PreviewDrag, WithoutTheFourWayCursorNothingMoves) {
    DragScene scene;
    editors::EditorState state;
    state.SelectedLayer = 0;
    editors::PreviewDrag drag(scene.stack.list, scene.stack.drawn, state, T);
    // Beside all the boxes: the drag starts and layer 0 stays selected, yet no hover or pick has
    // set the four-way cursor. The move below therefore has a selected layer and still must not
    // shift it.
    drag.Press({150, 80}, false);
    EXPECT_FALSE(drag.Move({60, 40}, {400, 200}, false, false).position.has_value());
    // The scene sets no X or Y, so (10, 30) is where a new text layer stands.
    EXPECT_EQ(editors::PositionOf(scene.Text(0), state.PreviewTime), QPointF(10, 30));
}

TEST(PreviewDrag, MoveWritesTheSelectedKey) {
    DragScene scene;
    auto keyed = editors::KeyedLayer::Of(scene.Text(0));
    keyed->AddKeyAt(0);
    keyed->SetSelectedKey(0);
    editors::EditorState state;
    editors::PreviewDrag drag(scene.stack.list, scene.stack.drawn, state, T);
    drag.Move({50, 30}, {400, 200}, false, false);
    drag.Press({50, 30}, false);
    drag.Move({60, 40}, {400, 200}, false, false);
    EXPECT_EQ(keyed->KeyPlacement(0).X, 12.5);
    EXPECT_EQ(keyed->KeyPlacement(0).Y, 35);
}

TEST(PreviewDrag, ReleaseEndsTheDragAndTheAxisLock) {
    DragScene scene;
    editors::EditorState state;
    editors::PreviewDrag drag(scene.stack.list, scene.stack.drawn, state, T);
    drag.Move({50, 30}, {400, 200}, false, false);
    drag.Press({50, 30}, false);
    // Moves with Shift so that there is an axis lock for Release to clear.
    drag.Move({60, 31}, {400, 200}, true, false);
    ASSERT_TRUE(state.AxisLock);
    drag.Release();
    EXPECT_FALSE(state.Dragging);
    EXPECT_FALSE(state.AxisLock);
    // The same kind of call is a hover again. The test's boxes do not follow the dragged layer, so
    // (50, 30) is still over it.
    EXPECT_EQ(drag.Move({50, 30}, {400, 200}, false, false).cursor, PreviewCursor::Move);
}

}  // namespace
