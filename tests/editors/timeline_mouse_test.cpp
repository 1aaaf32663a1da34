/*
 * Plays mouse moves, presses and releases against the timeline model without a window and checks
 * the cursor, the seek target and the layer's keys. A move sets the mouse cursor shape, and the
 * following press relies on that shape to tell a key from empty timeline, so tests hover before
 * they press or set the shape by hand. A repaint then selects the key under the play cursor. The
 * first tests run for each layer kind; the tables for snapping and dragging use one kind each.
 */
#include "editors/model/timeline_mouse.h"

#include <gtest/gtest.h>

#include "editors/model/key_selection.h"
#include "editors/model/timeline_geometry.h"
#include "layer_kinds.h"
#include "support/table_rows.h"

namespace {

using editors::TimelineCursor;

constexpr int64_t kSecond = 1000000;
constexpr int64_t kTwoMinutes = 120 * kSecond;
// Height of the key marks' centre, so a press here can hit a key, while y = 20 passes above the
// marks.
constexpr int32_t kKeyY = 46;

// One editor's timeline over a two-minute video, with a layer of the editor's kind selected.
class TimelineMouseFixture {
public:
    // The width is derived from the same duration and scale as the state; if they differed, pixels
    // and times would no longer match.
    TimelineMouseFixture(int32_t kind, bool minuteScale) : Fixture(kind) {
        State.VideoDuration = kTwoMinutes;
        State.MinuteScale = minuteScale;
        Width = editors::TimelineWidth(kTwoMinutes, minuteScale);
    }

    // What the paint after every change does to the keys.
    editors::TimelineKeys Paint() {
        // Selects by the cursor's position, so it has to run after the cursor has moved for
        // SelectedKey() to be up to date.
        return editors::RefreshKeySelection(Fixture.Layer, State.CursorX, Width, kTwoMinutes);
    }
    // Moves without painting, which is enough to set the cursor shape before a press.
    void Hover(int32_t x, int32_t y) { Mouse.Move(State, &Fixture.Layer, x, y, Width); }
    editors::TimelinePress Press(int32_t x, int32_t y, bool shift = false) {
        return Mouse.Press(State, &Fixture.Layer, x, y, shift, Width);
    }
    editors::TimelineMove Drag(int32_t x, int32_t y) {
        const editors::TimelineMove move = Mouse.Move(State, &Fixture.Layer, x, y, Width);
        // Paints just when the move asks for it, so a refused drag leaves the selection alone.
        if (move.Repaint) Paint();
        return move;
    }

    KindFixture Fixture;
    editors::EditorState State;
    editors::TimelineMouse Mouse;
    int32_t Width = 0;
};

class TimelineMouseTest : public ::testing::TestWithParam<int32_t> {};

TEST_P(TimelineMouseTest, PressOutsideTheTimeRangeOnlyStartsDragging) {
    TimelineMouseFixture timeline(GetParam(), false);
    // x = 5 lies in the left margin. The button still counts as held, but the cursor stays at its
    // initial 10.
    const editors::TimelinePress press = timeline.Press(5, 20);
    EXPECT_FALSE(press.Proceeded);
    EXPECT_TRUE(timeline.State.Dragging);
    EXPECT_EQ(timeline.State.CursorX, 10);
}

TEST_P(TimelineMouseTest, PressBesideTheKeysMovesTheCursorAndSeeks) {
    TimelineMouseFixture timeline(GetParam(), false);
    // Lets the move find no key at this point, so that the press is taken as one on empty
    // timeline.
    timeline.Hover(110, 20);
    const editors::TimelinePress press = timeline.Press(110, 20);

    EXPECT_TRUE(press.Proceeded);
    EXPECT_TRUE(press.ReloadFromLayer);
    EXPECT_EQ(press.FilledKey, -1);
    EXPECT_EQ(timeline.State.CursorX, 110);
    EXPECT_EQ(timeline.State.CursorHead, editors::CursorHeadAt(110, 3));
    // x = 110 is 100 pixels past the margin, which is 2 s at 50 pixels per second.
    EXPECT_DOUBLE_EQ(timeline.State.TimelinePos, 100);
    EXPECT_EQ(timeline.State.SeekTarget, 2 * kSecond);
}

TEST_P(TimelineMouseTest, CursorShapeFollowsWhatIsUnderTheMouse) {
    TimelineMouseFixture timeline(GetParam(), false);
    timeline.Fixture.AddKeysAt({kSecond});

    // The play cursor stands at 10, and its upper part is the handle for dragging.
    timeline.Hover(10, 5);
    EXPECT_EQ(timeline.Mouse.Cursor, TimelineCursor::Sizing);
    timeline.Hover(60, kKeyY);
    EXPECT_EQ(timeline.Mouse.Cursor, TimelineCursor::Hand);
    // The key at 1 s is centred on x = 60 and its box ends at 68, so 69 is the first pixel to miss
    // it.
    timeline.Hover(69, kKeyY);
    EXPECT_EQ(timeline.Mouse.Cursor, TimelineCursor::Default);

    // Keys of a layer that is not the editor's are no handles.
    timeline.Mouse.Move(timeline.State, nullptr, 60, kKeyY, timeline.Width);
    EXPECT_EQ(timeline.Mouse.Cursor, TimelineCursor::Default);
}

TEST_P(TimelineMouseTest, KeyOfAnotherKindsLayerIsNotPressed) {
    TimelineMouseFixture timeline(GetParam(), false);
    // Set by hand to mimic a shape left over from an earlier move; the press must still refuse
    // when it gets no layer.
    timeline.Mouse.Cursor = TimelineCursor::Hand;
    const editors::TimelinePress press =
        timeline.Mouse.Press(timeline.State, nullptr, 60, kKeyY, false, timeline.Width);
    EXPECT_FALSE(press.Proceeded);
    EXPECT_EQ(timeline.State.CursorX, 10);
}

TEST_P(TimelineMouseTest, DraggingThePlayCursorStaysInsideTheTimeRange) {
    TimelineMouseFixture timeline(GetParam(), false);
    // The move puts the sizing shape in place, which makes the press take hold of the play cursor.
    timeline.Hover(10, 5);
    timeline.Press(10, 5);

    const editors::TimelineMove move = timeline.Drag(60, 5);
    EXPECT_TRUE(move.Repaint);
    EXPECT_EQ(move.SeekTo, kSecond);
    EXPECT_EQ(timeline.State.CursorX, 60);
    EXPECT_DOUBLE_EQ(timeline.State.TimelinePos, 50);

    // The drag stops short of the right edge: 6010 is the pixel for the end of the video, and it
    // is refused just like 9 in the left margin.
    EXPECT_FALSE(timeline.Drag(6010, 5).Repaint);
    EXPECT_FALSE(timeline.Drag(9, 5).Repaint);
    EXPECT_EQ(timeline.State.CursorX, 60);
}

TEST_P(TimelineMouseTest, ReleaseEndsTheDragAndResumesPausedPlayback) {
    TimelineMouseFixture timeline(GetParam(), false);
    timeline.Press(60, 20);
    timeline.State.ResumePlay = true;
    EXPECT_TRUE(timeline.Mouse.Release(timeline.State));
    EXPECT_FALSE(timeline.State.Dragging);
    EXPECT_FALSE(timeline.State.ResumePlay);
    // The first release cleared the flag, so playback cannot be resumed twice.
    EXPECT_FALSE(timeline.Mouse.Release(timeline.State));
}

TEST_P(TimelineMouseTest, StepButtonsWalkThreeKeys) {
    TimelineMouseFixture timeline(GetParam(), false);
    timeline.Fixture.AddKeysAt({kSecond, 2 * kSecond, 3 * kSecond});
    timeline.Press(110, 20);
    timeline.Mouse.Release(timeline.State);
    // The press moved the cursor to 110, the pixel of the key at 2 s; this paint is what selects
    // that key, index 1.
    timeline.Paint();
    EXPECT_EQ(timeline.Fixture.Layer.SelectedKey(), 1);

    // Steps start at the selected key and return the x of its neighbour: 160 for the key at 3 s,
    // 60 for the one at 1 s.
    const auto next = editors::KeyStepX(timeline.Fixture.Layer, 1, timeline.Width, kTwoMinutes);
    ASSERT_EQ(next, 160);
    EXPECT_EQ(editors::KeyStepX(timeline.Fixture.Layer, -1, timeline.Width, kTwoMinutes), 60);

    // What NEXT_KEY does with it.
    timeline.Mouse.Cursor = TimelineCursor::Hand;
    const editors::TimelinePress press = timeline.Press(*next, editors::kKeyStepY);
    timeline.Mouse.Release(timeline.State);
    // Put back so that a later press would not be taken for one on a key.
    timeline.Mouse.Cursor = TimelineCursor::Default;
    const editors::TimelineKeys keys = timeline.Paint();

    EXPECT_EQ(press.FilledKey, 2);
    EXPECT_EQ(timeline.State.CursorX, 160);
    EXPECT_EQ(timeline.State.SeekTarget, 3 * kSecond);
    EXPECT_EQ(keys.Buttons, (editors::KeyButtons{false, true, true, false}));
    // The last key is now selected, so there is no next one and the result is empty.
    EXPECT_FALSE(
        editors::KeyStepX(timeline.Fixture.Layer, 1, timeline.Width, kTwoMinutes).has_value());
}

INSTANTIATE_TEST_SUITE_P(Editors, TimelineMouseTest, ::testing::ValuesIn(kAllKinds), KindName);

struct SnapCase {
    const char* name;
    int64_t keyTime;
    int32_t pressOffset;  // from the key's mark
    int32_t cursorX;
    int64_t snappedTime;
};

// In the minute scale a pixel is 1.2 s; clicking a key moves it onto that grid.
const SnapCase kSnapCases[] = {
    {"one second", kSecond, 0, 11, 1200000},
    {"two and a half seconds", 2500000, 0, 12, 2400000},
    {"half a second", 500000, 0, 10, 0},
    {"almost a minute", 59900000, 0, 60, 60000000},
    {"pressed at the box edge", kSecond, 8, 11, 1200000},
};

class MinuteSnapTest : public ::testing::TestWithParam<SnapCase> {};

TEST_P(MinuteSnapTest, ClickedKeyMovesToAMultipleOfOnePointTwoSeconds) {
    const SnapCase& c = GetParam();
    TimelineMouseFixture timeline(layers::TLayer::kText, true);
    timeline.Fixture.AddKeysAt({c.keyTime});
    // Worked out from the time before snapping, since that is where the key is drawn when the
    // mouse reaches it.
    const int32_t markX =
        editors::KeyMarkX(editors::KeyOffset(c.keyTime, timeline.Width, kTwoMinutes));

    timeline.Hover(markX + c.pressOffset, kKeyY);
    // If the hover missed the key, the press would test something else, so the test stops here.
    ASSERT_EQ(timeline.Mouse.Cursor, TimelineCursor::Hand);
    const editors::TimelinePress press = timeline.Press(markX + c.pressOffset, kKeyY);

    EXPECT_EQ(press.FilledKey, 0);
    // Unlike a press beside the keys, a press on one does not ask for a reload from the layer.
    EXPECT_FALSE(press.ReloadFromLayer);
    EXPECT_EQ(timeline.Fixture.Layer.KeyTime(0), c.snappedTime);
    EXPECT_EQ(timeline.State.CursorX, c.cursorX);
    // Key, drawing time and seek target must agree exactly, or the picture would belong to a
    // moment next to the key.
    EXPECT_EQ(timeline.State.DrawTime(), c.snappedTime);
    EXPECT_EQ(timeline.State.SeekTarget, c.snappedTime);
}

INSTANTIATE_TEST_SUITE_P(Editors, MinuteSnapTest, ::testing::ValuesIn(kSnapCases), RowName());

struct KeyDragCase {
    const char* name;
    bool shift;
    // All key times expected after each move, so a leftover or doubled key shows up as well.
    std::vector<int64_t> afterFirstMove;
    std::vector<int64_t> afterSecondMove;
    int32_t draggedOpacity;  // of the key that ends under the cursor
};

// A key at 1 s keyed with opacity 255, the live settings since changed to 50; dragged to 2 s,
// then on to 3 s.
const KeyDragCase kKeyDragCases[] = {
    {"without shift the key itself moves", false, {2 * kSecond}, {3 * kSecond}, 255},
    {"shift leaves the key and drops a copy of the live settings",
     true,
     {kSecond, 2 * kSecond},
     {kSecond, 3 * kSecond},
     50},
};

class KeyDragTest : public ::testing::TestWithParam<KeyDragCase> {};

TEST_P(KeyDragTest, MovesOrCopiesTheKey) {
    const KeyDragCase& c = GetParam();
    TimelineMouseFixture timeline(layers::TLayer::kImage, false);
    timeline.Fixture.AddKeysAt({kSecond});
    // Deselected first so that the opacity of 50 goes to the live settings while the key keeps its
    // 255.
    timeline.Fixture.Layer.SetSelectedKey(-1);
    timeline.Fixture.Layer.SetOpacity(50);

    timeline.Hover(60, kKeyY);
    timeline.Press(60, kKeyY, c.shift);
    // Selects the key now under the cursor, as the window would between press and drag.
    timeline.Paint();

    const editors::TimelineMove move = timeline.Drag(110, kKeyY);
    EXPECT_EQ(move.SeekTo, 2 * kSecond);
    EXPECT_EQ(timeline.Fixture.KeyTimes(), c.afterFirstMove);
    EXPECT_EQ(timeline.State.CursorX, 110);

    // With shift held at the press, the second move carries the copy along: the times become 1 s
    // and 3 s, with no third key left at 2 s.
    timeline.Drag(160, kKeyY);
    timeline.Mouse.Release(timeline.State);
    EXPECT_EQ(timeline.Fixture.KeyTimes(), c.afterSecondMove);
    EXPECT_EQ(timeline.State.CursorX, 160);

    const int32_t selected = timeline.Fixture.Layer.SelectedKey();
    // Makes sure that the selected key is the dragged one before its opacity is read: 255 shows
    // the original, 50 a copy of the live settings.
    ASSERT_EQ(timeline.Fixture.Layer.KeyTime(selected), 3 * kSecond);
    EXPECT_EQ(timeline.Fixture.Layer.KeyPlacement(selected).Opacity, c.draggedOpacity);
}

INSTANTIATE_TEST_SUITE_P(Editors, KeyDragTest, ::testing::ValuesIn(kKeyDragCases), RowName());

}  // namespace
