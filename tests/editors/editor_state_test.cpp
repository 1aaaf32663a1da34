/*
 * Pins the arithmetic of the editors' shared state without opening a window. A timeline unit is
 * 20000 microseconds, the cursor stands 10 pixels right of the timeline position, and the cursor's
 * head reaches 5 pixels to either side of it.
 */
#include "editors/model/editor_state.h"

#include <gtest/gtest.h>

#include "support/table_rows.h"

namespace {

struct DrawTimeCase {
    const char* name;
    double timelinePos;
    int64_t micros;
};

// The two half cases tell rounding to even from rounding up: 0.000125 * 20000 = 2.5 gives 2, while
// 3.5 gives 4. Two hours is more microseconds than 32 bits hold.
const DrawTimeCase kDrawTimeCases[] = {
    {"time zero", 0.0, 0},
    {"one second", 50.0, 1000000},
    {"one minute pixel", 60.0, 1200000},
    {"half microsecond rounds down to even", 0.000125, 2},
    {"next half microsecond rounds up to even", 0.000175, 4},
    {"two hours", 360000.0, 7200000000},
};

class DrawTimeTest : public ::testing::TestWithParam<DrawTimeCase> {};

TEST_P(DrawTimeTest, IsTwentyThousandMicrosecondsPerUnit) {
    const DrawTimeCase& c = GetParam();
    EXPECT_EQ(editors::DrawTimeOf(c.timelinePos), c.micros);
    editors::EditorState state;
    state.TimelinePos = c.timelinePos;
    EXPECT_EQ(state.DrawTime(), c.micros);
}

INSTANTIATE_TEST_SUITE_P(Editors, DrawTimeTest, ::testing::ValuesIn(kDrawTimeCases), RowName());

TEST(EditorStateTest, StartsWithNoLayerAtTimeZeroInTheMinuteScale) {
    const editors::EditorState state;
    EXPECT_EQ(state.SelectedLayer, -1);
    EXPECT_TRUE(state.MinuteScale);
    EXPECT_FALSE(state.Updating);
    EXPECT_EQ(state.CursorHead, (layers::TRect{5, 0, 15, 13}));
}

TEST(EditorStateTest, CursorHeadFollowsTheCursor) {
    editors::EditorState state;
    state.MoveCursor(120);
    EXPECT_EQ(state.CursorHead, (layers::TRect{115, 0, 125, 13}));
}

TEST(EditorStateTest, ResetKeepsTheSharedScale) {
    editors::EditorState state;
    state.MinuteScale = false;
    state.TimelinePos = 75;
    state.MoveCursor(85);
    state.ResetCursor();
    // Position 0 is x 10, so the head spans 5 to 15 again, as in a new state.
    EXPECT_EQ(state.CursorX, 10);
    EXPECT_EQ(state.TimelinePos, 0);
    EXPECT_EQ(state.CursorHead, (layers::TRect{5, 0, 15, 13}));
    EXPECT_FALSE(state.MinuteScale);
}

}  // namespace
