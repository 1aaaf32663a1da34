/*
 * Checks the interpolation functions by calling them directly, without a layer or key list, and
 * comparing with fixed expected values. Each call takes two endpoint values and a segment made of
 * start time, end time and current time. The two integer functions run on the same rows because
 * they round at different steps. The real function keeps the fraction, and the fixed-point one
 * rounds to whole raw units.
 */
#include "layers/interpolation.h"

#include <gtest/gtest.h>

#include "support/table_rows.h"

namespace {

using layers::KeySegment;

constexpr int64_t kSecond = 1000000;

// Opacity-like values round the distance travelled; rotation rounds the whole result. The two
// differ whenever the exact value ends in .5 and the step goes down from an odd start.
struct RoundingCase {
    const char* name;
    int64_t from, to;
    KeySegment segment;
    // Halfway from 255 to 0 the step of -127.5 rounds to -128, which leaves 127, while the whole
    // value 127.5 rounds to 128.
    int64_t roundedDelta, roundedWhole;
};

const RoundingCase kRoundingCases[] = {
    {"falling half at odd start", 255, 0, {0, 2 * kSecond, kSecond}, 127, 128},
    {"rising half at 127 5", 0, 255, {0, 2 * kSecond, kSecond}, 128, 128},
    {"falling 2 5", 5, 0, {0, 2, 1}, 3, 2},
    {"rising 2 5", 0, 5, {0, 2, 1}, 2, 2},
    {"rising 1 5", 0, 3, {0, 2, 1}, 2, 2},
    {"rising 0 5", 0, 1, {0, 2, 1}, 0, 0},
    {"falling 0 5", 1, 0, {0, 2, 1}, 1, 0},
    {"rotation 12 5", 10, 15, {0, 2, 1}, 12, 12},
    {"third of the way", 10, 13, {0, 3 * kSecond, kSecond}, 11, 11},
    {"on the first key", 200, 40, {5, 10, 5}, 200, 200},
    {"negative times", 100, 0, {-2 * kSecond, -kSecond, -3 * kSecond / 2}, 50, 50},
};

class RoundingTest : public ::testing::TestWithParam<RoundingCase> {};

TEST_P(RoundingTest, RoundsTiesToEvenAtItsOwnStep) {
    const RoundingCase& c = GetParam();
    EXPECT_EQ(layers::InterpolateRoundedDelta(c.from, c.to, c.segment), c.roundedDelta);
    EXPECT_EQ(layers::InterpolateRoundedWhole(c.from, c.to, c.segment), c.roundedWhole);
}

INSTANTIATE_TEST_SUITE_P(Layers, RoundingTest, ::testing::ValuesIn(kRoundingCases), RowName());

// Halfway from 50 to 49 must stay 49.5, which neither integer function could return.
TEST(InterpolateRealTest, StaysUnrounded) {
    EXPECT_DOUBLE_EQ(layers::InterpolateReal(10.0, 40.0, {0, 3 * kSecond, kSecond}), 20.0);
    EXPECT_DOUBLE_EQ(layers::InterpolateReal(0.0, 1.0, {0, 4, 1}), 0.25);
    EXPECT_DOUBLE_EQ(layers::InterpolateReal(50.0, 49.0, {0, 2, 1}), 49.5);
}

// Raw 16.16 values in and out, so rounding to the nearest 1/65536 shows.
struct FixedCase {
    const char* name;
    int32_t from, to;
    KeySegment segment;
    int32_t expected;
};

// One pixel is 65536 units, so a third of the way from 10 to 20 pixels is 655360 + 218453.33,
// which rounds to 873813.
const FixedCase kFixedCases[] = {
    {"half a unit rounds to even 0", 0, 1, {0, 2, 1}, 0},
    {"one and a half units round to 2", 0, 3, {0, 2, 1}, 2},
    {"two and a half units round to 2", 0, 5, {0, 2, 1}, 2},
    {"a third of 10 pixels", 10 << 16, 20 << 16, {0, 3, 1}, 873813},  // 13.333 px
    {"negative pixels", -65536, 0, {0, 4, 1}, -49152},                // -0.75 px
    {"minus half a unit rounds to 0", -1, 0, {0, 2, 1}, 0},
    {"on the next key", 7 << 16, -3 << 16, {0, 2, 2}, -3 << 16},
};

class FixedTest : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FixedTest, RoundsToTheNearestUnit) {
    const FixedCase& c = GetParam();
    EXPECT_EQ(layers::InterpolateFixed(c.from, c.to, c.segment), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Layers, FixedTest, ::testing::ValuesIn(kFixedCases), RowName());

// The coordinates are interpolated separately: X reaches 1.5 units, a tie that goes to 2, while Y
// lands exactly on 50 pixels.
TEST(InterpolateFixedTest, MovesBothCoordinatesOfAPoint) {
    const layers::TFixedPoint from{0, 100 << 16};
    const layers::TFixedPoint to{3, 0};
    const layers::TFixedPoint half = layers::InterpolateFixed(from, to, {0, 2, 1});
    EXPECT_EQ(half.X, 2);
    EXPECT_EQ(half.Y, 50 << 16);
}

}  // namespace
