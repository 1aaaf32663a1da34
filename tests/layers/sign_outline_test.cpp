/*
 * Checks the geometry behind sign shapes without painting: closed outlines of boxes and ellipses,
 * curves flattened into polygons, and points turned in place. Shapes go in as fixed-point corners
 * or control points, and the outlines come back as QPolygonF, so the tests compare points and
 * bounding boxes with values worked out by hand. Angles are in degrees and turn counter-clockwise
 * as seen on a screen whose y axis points down.
 */
#include "layers/sign_outline.h"

#include <gtest/gtest.h>

#include <cmath>

#include "layers/sign_record.h"
#include "sign_fixtures.h"
#include "support/table_rows.h"

namespace {

using layers::TFixedPoint;
using namespace sign_fixtures;

const std::vector<TFixedPoint> kBox = {Fixed(100, 100), Fixed(300, 200)};

struct BoxTurnCase {
    const char* name;
    int64_t rotation;
    QRectF span;
};

class RectangleOutlineTest : public ::testing::TestWithParam<BoxTurnCase> {};

TEST_P(RectangleOutlineTest, TurnsAboutTheBoxCentre) {
    const BoxTurnCase& c = GetParam();
    const QPolygonF outline = layers::ShapeOutline(layers::kShapeRectangle, kBox, c.rotation);
    // Four corners, then the first one again to close the outline.
    ASSERT_EQ(outline.size(), 5);
    EXPECT_EQ(outline.front(), outline.back());
    EXPECT_EQ(outline.boundingRect(), c.span);
}

// The box is 200 by 100 round (200, 150), so a quarter turn spans 150 to 250 by 50 to 250. Turns
// of 90 and 270 give the same span, so this table can't tell the direction; the next test does.
const BoxTurnCase kBoxTurnCases[] = {
    {"unturned", 0, QRectF(QPointF(100, 100), QPointF(300, 200))},
    {"quarter turn", 90, QRectF(QPointF(150, 50), QPointF(250, 250))},
    {"half turn", 180, QRectF(QPointF(100, 100), QPointF(300, 200))},
    {"three quarters", 270, QRectF(QPointF(150, 50), QPointF(250, 250))},
};

INSTANTIATE_TEST_SUITE_P(SignOutline, RectangleOutlineTest, ::testing::ValuesIn(kBoxTurnCases),
                         RowName());

TEST(SignOutlineTest, QuarterTurnMovesTheFirstCornerCounterClockwise) {
    const QPolygonF outline = layers::ShapeOutline(layers::kShapeRectangle, kBox, 90);
    // The top-left corner ends at the bottom-left of the upright box.
    EXPECT_EQ(outline[0], QPointF(150, 250));
}

TEST(SignOutlineTest, EllipseLiesOnItsBoxAndCloses) {
    const QPolygonF outline = layers::ShapeOutline(layers::kShapeEllipse, kBox, 0);
    ASSERT_GT(outline.size(), 8);
    EXPECT_NEAR(outline.front().x(), outline.back().x(), 1e-9);
    EXPECT_NEAR(outline.front().y(), outline.back().y(), 1e-9);
    for (const QPointF& p : outline) {
        // Maps the box onto the unit circle. The 1e-9 holds for points computed on the ellipse
        // itself, but not for the usual cubic Bezier approximation, whose radius is off by up to
        // about 0.03 percent.
        const double u = (p.x() - 200) / 100, v = (p.y() - 150) / 50;
        EXPECT_NEAR(u * u + v * v, 1.0, 1e-9);
    }
    const QRectF turned = layers::ShapeOutline(layers::kShapeEllipse, kBox, 90).boundingRect();
    EXPECT_NEAR(turned.left(), 150, 1e-4);
    EXPECT_NEAR(turned.right(), 250, 1e-4);
    EXPECT_NEAR(turned.top(), 50, 1e-4);
    EXPECT_NEAR(turned.bottom(), 250, 1e-4);
}

TEST(SignOutlineTest, CurveRunsFromFirstToLastThroughTheMidpointsOfInnerPoints) {
    const std::vector<TFixedPoint> points = {Fixed(0, 0), Fixed(100, 0), Fixed(100, 100),
                                             Fixed(200, 100)};
    const QPolygonF curve = layers::CurvePoints(points);
    ASSERT_GE(curve.size(), 3);
    EXPECT_EQ(curve.front(), QPointF(0, 0));
    EXPECT_EQ(curve.back(), QPointF(200, 100));
    // The first piece ends halfway between its control point and the next point.
    EXPECT_TRUE(curve.contains(QPointF(100, 50)));
    // Nowhere does it reach the control points themselves.
    EXPECT_FALSE(curve.contains(QPointF(100, 0)));
    EXPECT_FALSE(curve.contains(QPointF(100, 100)));
}

TEST(SignOutlineTest, CurveOfThreePointsIsOneQuadraticPiece) {
    const std::vector<TFixedPoint> points = {Fixed(100, 200), Fixed(200, 0), Fixed(300, 200)};
    const QPolygonF curve = layers::CurvePoints(points);
    double top = 1e9;
    for (const QPointF& p : curve) {
        // y = 200 - 2 * 200 * t(1 - t) with x = 100 + 200 t.
        const double t = (p.x() - 100) / 200;
        // The control point's x, 200, lies midway between the ends, which makes x linear in t and
        // lets t be read back from it.
        EXPECT_NEAR(p.y(), 200 - 400 * t * (1 - t), 1e-9);
        top = std::min(top, p.y());
    }
    // The exact top is at t = 0.5. A sample off by d sits 400 * d * d lower, so 0.01 asks for one
    // within 0.005.
    EXPECT_NEAR(top, 100, 0.01);
}

TEST(SignOutlineTest, CurveNeedsThreePoints) {
    // Two points give an empty polygon rather than a straight line, and a lone box corner gives no
    // ellipse.
    EXPECT_TRUE(layers::CurvePoints(std::vector<TFixedPoint>{}).isEmpty());
    EXPECT_TRUE(layers::CurvePoints(std::vector{Fixed(1, 2), Fixed(3, 4)}).isEmpty());
    EXPECT_TRUE(layers::ShapeOutline(layers::kShapeEllipse, std::vector{Fixed(1, 2)}, 0).isEmpty());
}

TEST(SignOutlineTest, TurnsFixedPointsCounterClockwiseOnTheScreen) {
    std::vector<TFixedPoint> points = {Fixed(20, 10), Fixed(10, 20), Fixed(10, 10)};
    // The results are compared exactly, so the tiny floating-point remainder of cos 90 must not
    // reach the stored values.
    layers::TurnFixedPoints(points, Fixed(10, 10), 90);
    // Right of the centre goes up; below it goes right; the centre stays.
    EXPECT_EQ(points[0].X, Fixed(10, 0).X);
    EXPECT_EQ(points[0].Y, Fixed(10, 0).Y);
    EXPECT_EQ(points[1].X, Fixed(20, 10).X);
    EXPECT_EQ(points[1].Y, Fixed(20, 10).Y);
    EXPECT_EQ(points[2].X, Fixed(10, 10).X);
    EXPECT_EQ(points[2].Y, Fixed(10, 10).Y);
}

}  // namespace
