/*
 * Checks the plane geometry helpers against values worked out by hand: bearings and distances
 * between points, box membership, minima of fixed-point lists and turns about a centre. Bearings
 * start at plus y and grow towards plus x, while turns run counter-clockwise on a screen whose y
 * points down. Most checks are tables of named rows fed to parameterised tests.
 */
#include "layers/geometry.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/table_rows.h"

namespace {

// The vector's end and its bearing. Next to a length of 5, a nudge of 0.0001 shifts the direction
// by atan(0.0001 / 5), about 0.0011 degrees, hence 0.0011 and 89.9989 on the axes.
struct AngleCase {
    const char* name;
    double x2, y2;  // from (0, 0)
    double degrees;
};

// Axis directions land just inside their quadrant because of the 0.0001 nudge.
const AngleCase kAngleCases[] = {
    {"along plus y", 0, 5, 0.0011},       {"along plus x", 5, 0, 89.9989},
    {"along minus y", 0, -5, 180.0011},   {"along minus x", -5, 0, 269.9989},
    {"first quadrant", 3, 4, 36.8699},    {"second quadrant", 3, -4, 143.1301},
    {"third quadrant", -3, -4, 216.8699}, {"fourth quadrant", -3, 4, 323.1301},
};

class PointAngleTest : public ::testing::TestWithParam<AngleCase> {};

TEST_P(PointAngleTest, MatchesToFourDecimals) {
    const AngleCase& c = GetParam();
    EXPECT_NEAR(layers::PointAngle(0, 0, c.x2, c.y2), c.degrees, 0.00005);
    // Only the difference counts, not where the vector starts.
    EXPECT_NEAR(layers::PointAngle(-7, 11, c.x2 - 7, c.y2 + 11), c.degrees, 0.00005);
}

INSTANTIATE_TEST_SUITE_P(Layers, PointAngleTest, ::testing::ValuesIn(kAngleCases), RowName());

// Two equal points have no direction; the result is fixed at 45, the bearing of equal x and y
// parts.
TEST(PointAngleTest, ZeroVectorGives45) {
    EXPECT_NEAR(layers::PointAngle(3, 3, 3, 3), 45.0, 0.000001);
}

TEST(PointAngleTest, StaysWithinAFullTurn) {
    // Steps of a tenth of a degree. Sine goes to x and cosine to y because bearings start at plus
    // y; at length 100 the nudge stays far below the 0.002 allowed.
    for (int step = 0; step < 3600; ++step) {
        const double radians = step * 3.14159265358979 / 1800;
        const double angle =
            layers::PointAngle(0, 0, 100 * std::sin(radians), 100 * std::cos(radians));
        EXPECT_GE(angle, 0.0) << step;
        EXPECT_LT(angle, 360.0) << step;
        EXPECT_NEAR(angle, step / 10.0, 0.002) << step;
    }
}

TEST(PointDistanceTest, IsEuclidean) {
    EXPECT_DOUBLE_EQ(layers::PointDistance(0, 0, 3, 4), 5.0);
    EXPECT_DOUBLE_EQ(layers::PointDistance(-1, -1, 2, 3), 5.0);
    EXPECT_DOUBLE_EQ(layers::PointDistance(2.5, 2.5, 2.5, 2.5), 0.0);
}

// The point, then two opposite corners of the box, which may come in either order on each axis.
struct BoxCase {
    const char* name;
    double px, py, x1, y1, x2, y2;
    bool inside;
};

// The rows at 1e-10 and 1e-8 beyond the edge bracket the tolerance from both sides.
const BoxCase kBoxCases[] = {
    {"inside", 5, 5, 0, 0, 10, 10, true},
    {"on the left edge", 0, 5, 0, 0, 10, 10, true},
    {"on the bottom right corner", 10, 10, 0, 0, 10, 10, true},
    {"reversed corners", 5, 5, 10, 10, 0, 0, true},
    {"mixed corners on an edge", 10, 0, 10, 0, 0, 10, true},
    {"within the tolerance", 10 + 1e-10, 5, 0, 0, 10, 10, true},
    {"just beyond the tolerance", 10 + 1e-8, 5, 0, 0, 10, 10, false},
    {"left of the box", -0.5, 5, 10, 10, 0, 0, false},
    {"below the box", 5, 10.5, 0, 0, 10, 10, false},
    {"degenerate box at its point", 3, 4, 3, 4, 3, 4, true},
};

class PointInBoxTest : public ::testing::TestWithParam<BoxCase> {};

TEST_P(PointInBoxTest, CountsEdgesAsInside) {
    const BoxCase& c = GetParam();
    EXPECT_EQ(layers::PointInBox(c.px, c.py, c.x1, c.y1, c.x2, c.y2), c.inside);
}

INSTANTIATE_TEST_SUITE_P(Layers, PointInBoxTest, ::testing::ValuesIn(kBoxCases), RowName());

TEST(MinPointTest, LooksOnlyUpToTheLastIndex) {
    // Coordinates have 16 fraction bits: 5 << 16 is 5.0, -(5 << 15) is -2.5 and -(5 << 14) is
    // -1.25.
    const std::vector<layers::TFixedPoint> points = {{5 << 16, 3 << 16},
                                                     {-(5 << 15), 7 << 16},
                                                     {4 << 16, -(5 << 14)},
                                                     {-(10 << 16), -(10 << 16)}};
    // The last index is inclusive, and x and y are searched separately: up to index 2 the smallest
    // x comes from the second point and the smallest y from the third. The fourth point must not
    // count before index 3.
    struct {
        int lastIndex;
        double x, y;
    } const cases[] = {{0, 5.0, 3.0}, {1, -2.5, 3.0}, {2, -2.5, -1.25}, {3, -10.0, -10.0}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(layers::MinPointX(points, c.lastIndex), c.x) << c.lastIndex;
        EXPECT_DOUBLE_EQ(layers::MinPointY(points, c.lastIndex), c.y) << c.lastIndex;
    }
}

TEST(MinPointTest, KeepsFractionsOfAPixel) {
    // 98304 / 65536 is 1.5 and 98305 is one step more, so the minimum has to be found without
    // rounding to whole pixels.
    const std::vector<layers::TFixedPoint> points = {{98305, 1}, {98304, 2}};
    EXPECT_DOUBLE_EQ(layers::MinPointX(points, 1), 1.5);
    EXPECT_DOUBLE_EQ(layers::MinPointY(points, 1), 1.0 / 65536);
}

struct TurnCase {
    const char* name;
    double px, py, angle;
    double x, y;
};

// Turning (110, 50) about (100, 50); the screen's y axis points down.
const TurnCase kTurnCases[] = {
    {"no angle keeps the point", 110, 50, 0, 110, 50},
    {"quarter turn goes up", 110, 50, 90, 100, 40},
    {"half turn", 110, 50, 180, 90, 50},
    {"three quarters go down", 110, 50, 270, 100, 60},
    {"negative quarter goes down", 110, 50, -90, 100, 60},
    {"above turns left", 100, 40, 90, 90, 50},
    {"diagonal keeps its distance", 103, 54, 0, 103, 54},
};

class TurnPointTest : public ::testing::TestWithParam<TurnCase> {};

TEST_P(TurnPointTest, TurnsCounterClockwiseOnScreen) {
    const TurnCase& c = GetParam();
    const QPointF turned = layers::TurnPoint(c.px, c.py, 100, 50, c.angle);
    EXPECT_NEAR(turned.x(), c.x, 0.001);
    EXPECT_NEAR(turned.y(), c.y, 0.001);
}

INSTANTIATE_TEST_SUITE_P(Layers, TurnPointTest, ::testing::ValuesIn(kTurnCases), RowName());

TEST(TurnedOffsetTest, UsesTheGivenDistanceAndBearing) {
    // A point 10 to the right of its centre looks towards it at 270 degrees.
    const QPointF offset = layers::TurnedOffset(10, 270, 90);
    // The quarter turn takes the point from the right of the centre to above it, which is y -10
    // with y pointing down, as in the second row of kTurnCases.
    EXPECT_NEAR(offset.x(), 0.0, 0.001);
    EXPECT_NEAR(offset.y(), -10.0, 0.001);
}

}  // namespace
