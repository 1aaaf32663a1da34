/*
 * Checks which positions count as touching a drawn shape, first for a bare segment and then for a
 * whole layer's outline. Both parts are tables in which each row gives a position and the expected
 * answer. The segment rows go to SegmentHit as plain numbers, while the shape rows first become a
 * layer with its own kind, points and rotation, which HitShape reads at time 0. The slanted
 * segment appears in both tables with the same two positions, so the layer's answer can be set
 * against the segment's.
 */
#include "layers/sign_hit.h"

#include <gtest/gtest.h>

#include "layers/sign_layer.h"
#include "sign_fixtures.h"
#include "support/table_rows.h"

namespace {

using layers::TFixedPoint;
using namespace sign_fixtures;

// The tested position is (x, y), followed by the two ends of the segment.
struct SegmentCase {
    const char* name;
    double x, y, x1, y1, x2, y2;
    bool hit;
};

class SegmentHitTest : public ::testing::TestWithParam<SegmentCase> {};

TEST_P(SegmentHitTest, HitsWithinFivePixelsInsideTheWidenedBox) {
    const SegmentCase& c = GetParam();
    EXPECT_EQ(layers::SegmentHit(c.x, c.y, c.x1, c.y1, c.x2, c.y2), c.hit);
    // The ends may come in either order.
    EXPECT_EQ(layers::SegmentHit(c.x, c.y, c.x2, c.y2, c.x1, c.y1), c.hit);
}

// The distance limit includes 5 px while the widened box excludes its edge. At (17, 19) the offset
// from (20, 15) is (-3, 4), exactly 5 px and well inside the box, so it hits. With zero length
// only the box decides: (104, 96) is about 5.7 px away and still hits.
const SegmentCase kSegmentCases[] = {
    // Beside an upright segment the box is the stricter test: 5 px is its edge.
    {"horizontal at 4.9 px", 150, 104.9, 100, 100, 200, 100, true},
    {"horizontal at 5 px, on the box edge", 150, 105, 100, 100, 200, 100, false},
    {"vertical at 4.9 px", 95.1, 150, 100, 100, 100, 200, true},
    {"vertical at 5 px, on the box edge", 95, 150, 100, 100, 100, 200, false},
    // Along the normal (-0.6, 0.8) of a 3-4-5 segment from its middle (20, 15).
    {"diagonal at 5 px", 17, 19, 0, 0, 40, 30, true},
    {"diagonal at 6 px", 16.4, 19.8, 0, 0, 40, 30, false},
    {"on the line past the end, inside the box", 204.9, 100, 100, 100, 200, 100, true},
    {"on the line at the box edge", 205, 100, 100, 100, 200, 100, false},
    {"zero length, inside the box", 104, 96, 100, 100, 100, 100, true},
    {"zero length, at the box edge", 105, 100, 100, 100, 100, 100, false},
};

INSTANTIATE_TEST_SUITE_P(SignHit, SegmentHitTest, ::testing::ValuesIn(kSegmentCases), RowName());

struct ShapeCase {
    const char* name;
    int32_t kind;
    std::vector<TFixedPoint> points;
    int64_t rotation;
    double x, y;
    bool hit;
};

class HitShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(HitShapeTest, FollowsTheDrawnOutline) {
    const ShapeCase& c = GetParam();
    auto layer =
        Shape(c.kind, c.points, [&](layers::TMySign_LAYER& s) { s.Rotation = c.rotation; });
    // The box rows turned by 90 still expect the outline in its turned place, so for a box equal
    // angles do not mean that the stored corners are already turned.
    layer->Settings.AppliedRotation = c.rotation;  // live points taken as already drawn
    EXPECT_EQ(layers::HitShape(*layer, 0, c.x, c.y), c.hit);
}

// An open path: the missing closing segment would pass through (150, 150), which a row below uses.
const std::vector<TFixedPoint> kTriangle = {Fixed(100, 100), Fixed(200, 100), Fixed(200, 200)};
// Its first segment runs along a 3-4-5 triangle's long side, as in the cases above.
const std::vector<TFixedPoint> kSlanted = {Fixed(0, 0), Fixed(40, 30), Fixed(40, 100)};
// Opposite corners of a 200 by 100 box centred on (200, 150). Turned by 90 it covers x 150 to 250
// and y 50 to 250.
const std::vector<TFixedPoint> kBox = {Fixed(100, 100), Fixed(300, 200)};
// Start, control point, end.
const std::vector<TFixedPoint> kArch = {Fixed(100, 200), Fixed(200, 0), Fixed(300, 200)};

// Only the outline counts, so the middles of the rectangle and the ellipse miss.
const ShapeCase kShapeCases[] = {
    {"lines, 5 px off a slanted segment", layers::kShapeLines, kSlanted, 0, 17, 19, true},
    {"lines, 6 px off a slanted segment", layers::kShapeLines, kSlanted, 0, 16.4, 19.8, false},
    {"lines, 4 px off a level segment", layers::kShapeLines, kTriangle, 0, 150, 96, true},
    {"lines, second segment", layers::kShapeLines, kTriangle, 0, 204, 150, true},
    {"lines, the closing segment is not tested", layers::kShapeLines, kTriangle, 0, 150, 150,
     false},
    {"lines, a single point", layers::kShapeLines, {Fixed(100, 100)}, 0, 100, 100, false},
    // The curve's top is at (200, 100), halfway between the ends and the control point.
    {"curve, its top", layers::kShapeCurve, kArch, 0, 200, 103, true},
    {"curve, the control point", layers::kShapeCurve, kArch, 0, 200, 0, false},
    {"curve, two points make no curve",
     layers::kShapeCurve,
     {Fixed(0, 0), Fixed(50, 0)},
     0,
     25,
     0,
     false},
    {"rectangle, its left edge", layers::kShapeRectangle, kBox, 0, 100, 150, true},
    {"rectangle, its middle", layers::kShapeRectangle, kBox, 0, 200, 150, false},
    {"rectangle turned 90, its new bottom edge", layers::kShapeRectangle, kBox, 90, 175, 250, true},
    {"rectangle turned 90, where the left edge was", layers::kShapeRectangle, kBox, 90, 100, 150,
     false},
    {"rectangle, one corner only", layers::kShapeRectangle, {Fixed(100, 100)}, 0, 100, 100, false},
    {"ellipse, its right end", layers::kShapeEllipse, kBox, 0, 297, 150, true},
    {"ellipse, its centre", layers::kShapeEllipse, kBox, 0, 200, 150, false},
    {"ellipse turned 90, its top", layers::kShapeEllipse, kBox, 90, 200, 53, true},
    {"ellipse turned 90, the old right end", layers::kShapeEllipse, kBox, 90, 300, 150, false},
};

INSTANTIATE_TEST_SUITE_P(SignHit, HitShapeTest, ::testing::ValuesIn(kShapeCases), RowName());

}  // namespace
