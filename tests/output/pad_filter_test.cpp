#include "output/pad_filter.h"

#include <gtest/gtest.h>

using output::PadFilter;

namespace {

TEST(PadFilterTest, AddsBarsAroundThePicture) {
    EXPECT_EQ(PadFilter(640, 480, 0, 0, 106, 106), "pad=852:480:106:0:black");
    EXPECT_EQ(PadFilter(720, 576, 18, 18, 0, 0), "pad=720:612:0:18:black");
}

TEST(PadFilterTest, MakesOddMarginsEvenTowardZero) {
    EXPECT_EQ(PadFilter(640, 480, 3, 5, 7, 9), "pad=654:486:6:2:black");
    // A margin of one is nothing once made even.
    EXPECT_EQ(PadFilter(640, 480, 1, 1, 1, 1), "");
}

TEST(PadFilterTest, GivesOddSourcesAnEvenCanvas) {
    EXPECT_EQ(PadFilter(1279, 719, 162, 162, 0, 0), "pad=1280:1044:0:162:black");
    EXPECT_EQ(PadFilter(699, 578, 0, 0, 10, 10), "pad=720:578:10:0:black");
}

TEST(PadFilterTest, NeverCrops) {
    EXPECT_EQ(PadFilter(640, 480, -20, -20, 0, 0), "");
    EXPECT_EQ(PadFilter(640, 480, 0, 0, -106, -106), "");
    EXPECT_EQ(PadFilter(640, 480, 0, 0, 0, 0), "");
    // One positive margin is enough; the negative ones still shrink the total.
    EXPECT_EQ(PadFilter(640, 480, 4, -3, 0, 0), "pad=640:482:0:4:black");
}

}  // namespace
