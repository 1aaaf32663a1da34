/*
 * Checks the arithmetic that ties timeline pixels to times, in a scale of fifty pixels per minute
 * and one of fifty per second. Times are in microseconds, and a margin of 10 pixels lies at each
 * end. Tables cover the width, the mapping of mouse pixels and playback times, the place and
 * snapping of keys, the change of scale and the scrolling that follows the cursor. Many rows sit
 * on a half pixel, because some conversions round ties to even while the playback cursor
 * truncates.
 */
#include "editors/model/timeline_geometry.h"

#include <gtest/gtest.h>

#include "editors/model/editor_state.h"
#include "editors/model/timeline_scale.h"
#include "support/table_rows.h"

namespace {

constexpr int64_t kSecond = 1000000;
constexpr int64_t kTwoMinutes = 120 * kSecond;
constexpr int64_t kTwoHours = 7200 * kSecond;

// A duration with the full width, margins included, that it needs in each scale.
struct WidthCase {
    const char* name;
    int64_t duration;
    int32_t minuteWidth, secondWidth;
};

// Two hours are 120 minutes: 120 * 50 + 20 = 6020. The short rows pin down the rounding: 1.8 s is
// 1.5 minute pixels and becomes 2, while 90 ms is 4.5 second pixels and becomes 4. Truncation
// would fail the first and rounding halves up the second.
const WidthCase kWidthCases[] = {
    {"two hours", kTwoHours, 6020, 360020},
    {"two minutes", kTwoMinutes, 120, 6020},
    {"empty video keeps the margins", 0, 20, 20},
    {"a minute pixel and a half rounds to even", 1800000, 22, 110},
    {"half a minute pixel rounds down to even", 600000, 20, 50},
    {"one and a half second pixels round up to even", 30000, 20, 22},
    {"four and a half second pixels round down to even", 90000, 20, 24},
};

class TimelineWidthTest : public ::testing::TestWithParam<WidthCase> {};

TEST_P(TimelineWidthTest, HasFiftyPixelsPerScaleUnitBetweenMargins) {
    const WidthCase& c = GetParam();
    EXPECT_EQ(editors::TimelineWidth(c.duration, true), c.minuteWidth);
    EXPECT_EQ(editors::TimelineWidth(c.duration, false), c.secondWidth);
}

TEST(TimelineScaleTest, FiftyPixelsPerMinuteOrPerSecond) {
    // 50/60 has no exact binary form, hence the comparison with a small tolerance.
    EXPECT_DOUBLE_EQ(editors::PixelsPerSecond(true) * 60, 50);
    EXPECT_DOUBLE_EQ(editors::PixelsPerSecond(false), 50);
}

INSTANTIATE_TEST_SUITE_P(Editors, TimelineWidthTest, ::testing::ValuesIn(kWidthCases), RowName());

// A pixel of a two-minute video, in both scales.
struct PixelCase {
    const char* name;
    bool minuteScale;
    int32_t x;
    // Counted in pixels of the second scale from the left margin, whichever scale is shown; one
    // minute pixel therefore counts as 60.
    double timelinePos;
    int64_t seekTime;
};

const PixelCase kPixelCases[] = {
    {"left margin is time zero in minutes", true, 10, 0, 0},
    {"left margin is time zero in seconds", false, 10, 0, 0},
    {"one minute pixel is 1 2 seconds", true, 11, 60, 1200000},
    {"fifty second pixels are one second", false, 60, 50, kSecond},
    {"right edge in minutes is the end", true, 110, 6000, kTwoMinutes},
    {"right edge in seconds is the end", false, 6010, 6000, kTwoMinutes},
};

class TimelinePixelTest : public ::testing::TestWithParam<PixelCase> {};

TEST_P(TimelinePixelTest, MapsToTimelinePosAndSeekTime) {
    const PixelCase& c = GetParam();
    const int32_t width = editors::TimelineWidth(kTwoMinutes, c.minuteScale);
    EXPECT_DOUBLE_EQ(editors::TimelinePosOfX(c.x, c.minuteScale), c.timelinePos);
    EXPECT_EQ(editors::SeekTimeOfX(c.x, width, kTwoMinutes), c.seekTime);
    // A click and a drag of the cursor must agree on the time of a pixel.
    EXPECT_EQ(editors::CursorDragSeekTime(c.x, width, kTwoMinutes), c.seekTime);
    // The rows include the first and last pixels, 10 and width - 10, so both ends count as inside.
    EXPECT_TRUE(editors::InsideTimeRange(c.x, width));
}

INSTANTIATE_TEST_SUITE_P(Editors, TimelinePixelTest, ::testing::ValuesIn(kPixelCases), RowName());

TEST(TimelineRangeTest, MarginsAreOutside) {
    // For a width of 120 the range is 10 to 110; 9 and 111 are the nearest pixels beyond it.
    EXPECT_FALSE(editors::InsideTimeRange(9, 120));
    EXPECT_FALSE(editors::InsideTimeRange(111, 120));
}

// A playback time with the whole pixel the cursor takes and the exact position, which keeps its
// fraction: 1.019999 s is 50.99995 pixels, yet the cursor stands at 10 + 50 = 60.
struct FrameTimeCase {
    const char* name;
    int64_t frameTime;
    int32_t cursorX;
    double timelinePos;
};

// Playback places the cursor with truncating integer arithmetic.
const FrameTimeCase kFrameTimeCases[] = {
    {"start", 0, 10, 0},
    {"one second", kSecond, 60, 50},
    {"just short of the next pixel truncates", 1019999, 60, 50.99995},
    {"end", kTwoMinutes, 6010, 6000},
};

class FrameTimeTest : public ::testing::TestWithParam<FrameTimeCase> {};

TEST_P(FrameTimeTest, PlacesTheCursorInTheSecondScale) {
    const FrameTimeCase& c = GetParam();
    // 6020 is the width of two minutes in the second scale.
    EXPECT_EQ(editors::CursorXOfFrameTime(c.frameTime, 6020, kTwoMinutes), c.cursorX);
    EXPECT_DOUBLE_EQ(editors::TimelinePosOfFrameTime(c.frameTime, kTwoMinutes), c.timelinePos);
}

INSTANTIATE_TEST_SUITE_P(Editors, FrameTimeTest, ::testing::ValuesIn(kFrameTimeCases), RowName());

// Keys of a two-minute video: where they sit, and where a click moves them.
struct KeyPixelCase {
    const char* name;
    bool minuteScale;
    int64_t keyTime;
    // Measured from the left margin, not from the edge of the timeline: offset 50 is drawn at x =
    // 60.
    int32_t offset;
    int64_t snappedTime;
};

// A minute pixel is 1.2 s. A key at 1 s lies at 0.83 pixels, rounds to 1 and snaps to 1.2 s; one
// at 3 s lies at 2.5, ties to 2 and snaps to 2.4 s. In seconds the grid is 20 ms, so 1.01 s lies
// at 50.5, ties to 50 and snaps to 1 s.
const KeyPixelCase kKeyPixelCases[] = {
    {"one second in seconds stays", false, kSecond, 50, kSecond},
    {"one second in minutes snaps to 1 2 s", true, kSecond, 1, 1200000},
    {"2 5 s in minutes snaps to 2 4 s", true, 2500000, 2, 2400000},
    {"3 s in minutes snaps to 3 6 s", true, 3 * kSecond, 2, 2400000},
    {"0 5 s in minutes snaps to zero", true, 500000, 0, 0},
    {"last moment in minutes", true, kTwoMinutes, 100, kTwoMinutes},
    {"between second pixels rounds", false, 1010000, 50, kSecond},
};

class KeyPixelTest : public ::testing::TestWithParam<KeyPixelCase> {};

TEST_P(KeyPixelTest, SitsOnItsPixelAndSnapsToTheScaleGrid) {
    const KeyPixelCase& c = GetParam();
    const int32_t width = editors::TimelineWidth(kTwoMinutes, c.minuteScale);
    const int32_t offset = editors::KeyOffset(c.keyTime, width, kTwoMinutes);
    EXPECT_EQ(offset, c.offset);
    // Snapping starts from the rounded offset, so the new time is that of the pixel on which the
    // key is already drawn.
    EXPECT_EQ(editors::SnappedKeyTime(offset, c.minuteScale), c.snappedTime);
}

INSTANTIATE_TEST_SUITE_P(Editors, KeyPixelTest, ::testing::ValuesIn(kKeyPixelCases), RowName());

TEST(KeyMarkTest, DiamondAndBoxSurroundTheKeyPixel) {
    // The corners run top, right, bottom, left, each 8 pixels from the centre at x = 10 + 50, y =
    // 46.
    const auto diamond = editors::KeyDiamond(50);
    EXPECT_EQ(diamond[0], QPoint(60, 38));
    EXPECT_EQ(diamond[1], QPoint(68, 46));
    EXPECT_EQ(diamond[2], QPoint(60, 54));
    EXPECT_EQ(diamond[3], QPoint(52, 46));

    EXPECT_TRUE(editors::KeyBoxContains(50, 60, 46));
    // A corner of the square lies outside the diamond but still hits: the box covers 52 to 68
    // across and 38 to 54 down, edges included.
    EXPECT_TRUE(editors::KeyBoxContains(50, 52, 38));
    EXPECT_TRUE(editors::KeyBoxContains(50, 68, 54));
    EXPECT_FALSE(editors::KeyBoxContains(50, 51, 46));
    EXPECT_FALSE(editors::KeyBoxContains(50, 69, 46));
    EXPECT_FALSE(editors::KeyBoxContains(50, 60, 37));
}

struct ScaleSwitchCase {
    const char* name;
    int32_t minuteCursorX;
    int32_t secondCursorX;
    int32_t minuteCursorXAfterReturn;
};

// The margin is not scaled: 11 becomes (11 - 10) * 60 + 10 = 70, and 210 becomes 12010. Whole
// minute pixels come back unchanged.
const ScaleSwitchCase kScaleSwitchCases[] = {
    {"at time zero", 10, 10, 10},
    {"one minute pixel", 11, 70, 11},
    {"far along", 210, 12010, 210},
};

class ScaleSwitchTest : public ::testing::TestWithParam<ScaleSwitchCase> {};

TEST_P(ScaleSwitchTest, KeepsTimelinePosAndScalesTheCursorPixel) {
    const ScaleSwitchCase& c = GetParam();
    editors::EditorState state;
    state.MoveCursor(c.minuteCursorX);
    state.TimelinePos = editors::TimelinePosOfX(c.minuteCursorX, true);
    // Kept for an exact comparison, as neither switch may alter the position even by a rounding
    // error.
    const double timelinePos = state.TimelinePos;

    editors::SwitchToSecondScale(state);
    EXPECT_FALSE(state.MinuteScale);
    EXPECT_EQ(state.CursorX, c.secondCursorX);
    EXPECT_EQ(state.CursorHead, editors::CursorHeadAt(c.secondCursorX, 3));
    EXPECT_EQ(state.TimelinePos, timelinePos);

    editors::SwitchToMinuteScale(state);
    EXPECT_TRUE(state.MinuteScale);
    EXPECT_EQ(state.CursorX, c.minuteCursorXAfterReturn);
    EXPECT_EQ(state.TimelinePos, timelinePos);
}

INSTANTIATE_TEST_SUITE_P(Editors, ScaleSwitchTest, ::testing::ValuesIn(kScaleSwitchCases),
                         RowName());

// The distance from the margin is divided by 60 and rounded: 40 gives 30/60 = 0.5 and lands on 10,
// 100 gives 1.5 and lands on 12, and 41 gives just over 0.5 and lands on 11.
struct MinuteRoundingCase {
    const char* name;
    int32_t secondCursorX;
    int32_t minuteCursorX;
};

// A cursor between minute pixels lands on the nearest, ties to even.
const MinuteRoundingCase kMinuteRoundingCases[] = {
    {"half a pixel rounds down to even", 40, 10},
    {"one and a half pixels round up to even", 100, 12},
    {"just past half a pixel", 41, 11},
    {"just short of half a pixel", 39, 10},
};

class MinuteRoundingTest : public ::testing::TestWithParam<MinuteRoundingCase> {};

TEST_P(MinuteRoundingTest, RoundsTheCursorPixelTiesToEven) {
    const MinuteRoundingCase& c = GetParam();
    EXPECT_EQ(editors::CursorXInMinuteScale(c.secondCursorX), c.minuteCursorX);
}

INSTANTIATE_TEST_SUITE_P(Editors, MinuteRoundingTest, ::testing::ValuesIn(kMinuteRoundingCases),
                         RowName());

struct ScrollCase {
    const char* name;
    int32_t position, cursorX, maxPosition;
    int32_t expected;
};

// A cursor in view leaves the scroll position alone. Otherwise the new position is the cursor less
// 30, held between 0 and the maximum: 900 gives 870, 15 gives -15 and so 0, and 2000 gives 1970,
// cut to 1000.
const ScrollCase kScrollCases[] = {
    {"cursor in view stays", 0, 500, 5000, 0},
    {"on the view's right edge stays", 0, 896, 5000, 0},
    {"past the right edge comes 30 right of the left edge", 0, 900, 5000, 870},
    {"left of the view", 1000, 500, 5000, 470},
    {"near the start clamps to zero", 100, 15, 5000, 0},
    {"past the end clamps to the range", 0, 2000, 1000, 1000},
};

class ScrollFollowTest : public ::testing::TestWithParam<ScrollCase> {};

TEST_P(ScrollFollowTest, BringsTheCursorBackIntoView) {
    const ScrollCase& c = GetParam();
    EXPECT_EQ(editors::ScrollToFollowCursor(c.position, c.cursorX, c.maxPosition), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Editors, ScrollFollowTest, ::testing::ValuesIn(kScrollCases), RowName());

}  // namespace
