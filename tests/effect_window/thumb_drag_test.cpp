/*
 * Checks the thumb's new place during a drag: its old place plus the mouse's movement since the
 * last event, held within the track's two ends. For example, 316 + (510 - 500) = 326, while 520 +
 * 400 stops at 524. Both tracks are covered, 108 to 524 for effects and 38 to 607 for seeking,
 * with overshoots at either end.
 */
#include "effect_window/thumb_drag.h"

#include <gtest/gtest.h>

#include "support/table_rows.h"

namespace {

struct DragRow {
    const char* name;
    int32_t left;
    int32_t mouseX;
    int32_t lastMouseX;
    int32_t low;
    int32_t high;
    int32_t expected;
};

class DraggedThumbLeftTest : public ::testing::TestWithParam<DragRow> {};

TEST_P(DraggedThumbLeftTest, FollowsTheMouseWithinItsTrack) {
    const DragRow& r = GetParam();
    EXPECT_EQ(effect_window::DraggedThumbLeft(r.left, r.mouseX, r.lastMouseX, r.low, r.high),
              r.expected);
}

INSTANTIATE_TEST_SUITE_P(Moves, DraggedThumbLeftTest,
                         ::testing::Values(DragRow{"Right", 316, 510, 500, 108, 524, 326},
                                           DragRow{"Left", 316, 490, 500, 108, 524, 306},
                                           DragRow{"PastTheRightEnd", 520, 900, 500, 108, 524, 524},
                                           DragRow{"PastTheLeftEnd", 110, 0, 500, 108, 524, 108},
                                           DragRow{"SeekPastItsEnd", 600, 700, 600, 38, 607, 607},
                                           DragRow{"SeekBeforeItsStart", 40, 0, 600, 38, 607, 38}),
                         RowName());

}  // namespace
