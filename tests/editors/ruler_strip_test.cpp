/*
 * Checks the ruler above the timeline: where its strip is placed for a scroll position, where a
 * number is written on its segment, and which strokes draw a segment. The strip is wider than what
 * is seen and moves in whole segments, so the tests tie its left edge, its first number and the
 * visible range together. Tables give exact values, and a sweep over scroll positions checks the
 * rules between them.
 */
#include "editors/model/ruler_strip.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "editors/model/timeline_geometry.h"
#include "support/table_rows.h"

namespace {

struct PlacementCase {
    const char* name;
    // The rows take the whole fifties in this value, less one and not below 0, as the first
    // number, and X is 10 + 50 times that number. 120 holds two fifties, giving 1 and 60; 1049
    // holds twenty, giving 19 and 960.
    int32_t scrollPosition;
    editors::RulerPlacement expected;
};

// Inside the scroll box the timeline's left is minus the scroll position.
const PlacementCase kPlacementCases[] = {
    {"unscrolled", 0, {0, 10}},
    {"within the first segment", 30, {0, 10}},
    {"one segment in keeps the first label", 50, {0, 10}},
    {"between segments starts a segment early", 120, {1, 60}},
    {"far along", 1000, {19, 960}},
    {"far along between segments", 1049, {19, 960}},
};

class RulerPlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(RulerPlacementTest, PutsTheStripOnTheSegmentGrid) {
    const PlacementCase& c = GetParam();
    EXPECT_EQ(editors::PlaceRuler(c.scrollPosition, -c.scrollPosition), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Editors, RulerPlacementTest, ::testing::ValuesIn(kPlacementCases),
                         RowName());

TEST(RulerPlacementTest, StripCoversTheViewAtEveryScrollPosition) {
    // 7 shares no factor with the segment width of 50, so the sweep meets every offset within a
    // segment.
    for (int32_t position = 0; position <= 5000; position += 7) {
        const editors::RulerPlacement placement = editors::PlaceRuler(position, -position);
        SCOPED_TRACE(position);
        // Left of x = 10 is the black margin, which the strip never covers.
        EXPECT_LE(placement.StripX, std::max(position, editors::kTimelineMargin));
        EXPECT_GE(placement.StripX + editors::kRulerStripWidth,
                  position + editors::kTimelineViewWidth);
        // Segment i's number sits over the pixel of that many scale units.
        EXPECT_EQ(placement.StripX,
                  editors::kTimelineMargin + editors::kRulerSegmentWidth * placement.FirstNumber);
    }
}

struct LabelCase {
    const char* name;
    int32_t segment, firstNumber, textWidth;
    editors::RulerLabel expected;
};

// The number is segment + firstNumber and its X is 50 * segment - textWidth / 2 in integers: 100 -
// 7 / 2 = 97. Number 0 is the exception and starts at 0 instead of -3. The rule goes by the
// number, not the segment, so 19 on segment 0 does land at -6.
const LabelCase kLabelCases[] = {
    {"zero starts at its tick", 0, 0, 6, {0, 0}},
    {"one is centred", 1, 0, 6, {1, 47}},
    {"odd width centres by integer halving", 2, 0, 7, {2, 97}},
    {"scrolled first segment is centred", 0, 19, 12, {19, -6}},
    {"scrolled later segment", 3, 19, 12, {22, 144}},
};

class RulerLabelTest : public ::testing::TestWithParam<LabelCase> {};

TEST_P(RulerLabelTest, CentresTheNumberOnItsSegment) {
    const LabelCase& c = GetParam();
    EXPECT_EQ(editors::RulerLabelOf(c.segment, c.firstNumber, c.textWidth), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Editors, RulerLabelTest, ::testing::ValuesIn(kLabelCases), RowName());

TEST(RulerStrokesTest, SegmentsRepeatEveryFiftyPixels) {
    const auto first = editors::RulerSegmentStrokes(0);
    const auto later = editors::RulerSegmentStrokes(150);
    // Must stop the test on a mismatch, as the loop indexes both lists by the size of the first.
    ASSERT_EQ(first.size(), later.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(later[i].Line, first[i].Line.translated(150, 0));
        EXPECT_EQ(later[i].Pen, first[i].Pen);
    }
}

TEST(RulerStrokesTest, StayInsideTheirSegmentAndTheTimeline) {
    for (const editors::RulerStroke& stroke : editors::RulerSegmentStrokes(0)) {
        for (const QPoint& end : {stroke.Line.p1(), stroke.Line.p2()}) {
            EXPECT_GE(end.x(), 0);
            // Inclusive, unlike the height below: a line may run up to the column where the next
            // segment begins.
            EXPECT_LE(end.x(), editors::kRulerSegmentWidth);
            EXPECT_GE(end.y(), 0);
            EXPECT_LT(end.y(), editors::kTimelineHeight);
        }
    }
}

TEST(RulerStrokesTest, TopScaleHasATickEveryFivePixels) {
    int topTicks = 0;
    for (const editors::RulerStroke& stroke : editors::RulerSegmentStrokes(0)) {
        const QLine& line = stroke.Line;
        // Picks the upright strokes that begin at the top edge; the others belong to the rest of
        // the ruler.
        if (line.x1() == line.x2() && line.y1() == 0) {
            EXPECT_EQ(line.x1() % 5, 0);
            ++topTicks;
        }
    }
    // 50 / 5. Ticks at both 0 and 50 would make eleven, and the last would fall on the next
    // segment's first.
    EXPECT_EQ(topTicks, 10);
}

}  // namespace
