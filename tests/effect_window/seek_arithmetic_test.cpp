/*
 * Pins down the pixel and time arithmetic of the seek bar with tables of worked values, without
 * any window. Playback turns a frame time into a thumb place, and dragging turns a place back into
 * a time. The two use different scales, 571 pixels from 37 and 570 steps from 38, so they are not
 * exact inverses.
 */
#include "effect_window/seek_arithmetic.h"

#include <gtest/gtest.h>

#include "support/table_rows.h"

namespace {

// In microseconds, like the other times here.
constexpr int64_t kThirtySeconds = 30000000;

struct ThumbRow {
    const char* name;
    int64_t frameTime;
    int64_t duration;
    // Expected place: 37 + 571 * frameTime / duration, cut to a whole pixel. Halfway gives 37 +
    // 285 = 322.
    int32_t left;
};

class SeekThumbLeftTest : public ::testing::TestWithParam<ThumbRow> {};

TEST_P(SeekThumbLeftTest, FollowsTheFrameTime) {
    const ThumbRow& row = GetParam();
    EXPECT_EQ(effect_window::SeekThumbLeft(row.frameTime, row.duration), row.left);
}

INSTANTIATE_TEST_SUITE_P(
    Times, SeekThumbLeftTest,
    ::testing::Values(ThumbRow{"Start", 0, kThirtySeconds, 37},
                      ThumbRow{"Middle", kThirtySeconds / 2, kThirtySeconds, 322},
                      ThumbRow{"End", kThirtySeconds, kThirtySeconds, 608},
                      // 571 * 40 ms / 1 s = 22.84: the pixel is cut, not rounded.
                      ThumbRow{"CutNotRounded", 40000, 1000000, 59},
                      ThumbRow{"UnknownDurationStaysAtRest", 500000, -1, 38}),
    RowName());

struct TimeRow {
    const char* name;
    int32_t left;
    int64_t duration;
    // Expected time: pixels from 38 times the rounded step. Rounding comes before the
    // multiplication, so 100 pixels of 4 s give 701800, not 701754.
    int64_t time;
};

class SeekTimeOfThumbTest : public ::testing::TestWithParam<TimeRow> {};

TEST_P(SeekTimeOfThumbTest, StepsWholePixels) {
    const TimeRow& row = GetParam();
    EXPECT_EQ(effect_window::SeekTimeOfThumb(row.left, row.duration), row.time);
}

// round(30 s / 570) = 52632 microseconds a pixel.
INSTANTIATE_TEST_SUITE_P(Places, SeekTimeOfThumbTest,
                         ::testing::Values(TimeRow{"Rest", 38, kThirtySeconds, 0},
                                           TimeRow{"OnePixel", 39, kThirtySeconds, 52632},
                                           TimeRow{"LastPlace", 607, kThirtySeconds, 569 * 52632},
                                           TimeRow{"FourSeconds", 138, 4000000, 100 * 7018}),
                         RowName());

struct FillRow {
    const char* name;
    int32_t left;
    int32_t width;
};

class SeekFillWidthTest : public ::testing::TestWithParam<FillRow> {};

// The fill is measured from 38. Place 37, where playback starts, must give 0 and not -1.
TEST_P(SeekFillWidthTest, ReachesTheThumb) {
    EXPECT_EQ(effect_window::SeekFillWidth(GetParam().left), GetParam().width);
}

INSTANTIATE_TEST_SUITE_P(Places, SeekFillWidthTest,
                         ::testing::Values(FillRow{"Rest", 38, 0}, FillRow{"PlayStart", 37, 0},
                                           FillRow{"Inside", 100, 62}, FillRow{"End", 607, 569}),
                         RowName());

}  // namespace
