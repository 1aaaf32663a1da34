/*
 * Checks both directions between a time and the seek knob's left edge, which runs over 433 pixels
 * from 27 to 460.
 */
#include "editors/model/seek_slider.h"

#include <gtest/gtest.h>

#include "support/table_rows.h"

namespace {

constexpr int64_t kTwoMinutes = 120000000;

struct SeekKnobCase {
    const char* name;
    int64_t frameTime;
    int32_t knobLeft;
};

// The knob stands at 27 + time * 433 / duration, cut to an integer. Half way is 216.5, so 27 + 216
// = 243; 277135 * 433 falls just short of 120000000 and adds nothing, while 277137 adds one pixel.
const SeekKnobCase kSeekKnobCases[] = {
    {"start", 0, 27},
    {"end", kTwoMinutes, 460},
    {"half way truncates", kTwoMinutes / 2, 243},
    {"just short of the first pixel", 277135, 27},
    {"on the first pixel", 277137, 28},
};

class SeekKnobTest : public ::testing::TestWithParam<SeekKnobCase> {};

TEST_P(SeekKnobTest, PlacesTheKnobByIntegerArithmetic) {
    const SeekKnobCase& c = GetParam();
    EXPECT_EQ(editors::SeekKnobLeft(c.frameTime, kTwoMinutes), c.knobLeft);
}

INSTANTIATE_TEST_SUITE_P(Editors, SeekKnobTest, ::testing::ValuesIn(kSeekKnobCases), RowName());

TEST(SeekSliderTest, SeeksInWholeStepsOfTheRoundedTimePerPixel) {
    // 120 s / 433 = 277136.26 microseconds, rounded to 277136 per pixel.
    EXPECT_EQ(editors::SeekTimeOfKnob(27, kTwoMinutes), 0);
    EXPECT_EQ(editors::SeekTimeOfKnob(28, kTwoMinutes), 277136);
    EXPECT_EQ(editors::SeekTimeOfKnob(459, kTwoMinutes), 432 * 277136);
}

}  // namespace
