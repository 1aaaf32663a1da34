/*
 * Measures and turns points in pixels. TurnPoint chains the others: PointDistance and PointAngle
 * describe the way from the point to the centre, and TurnedOffset makes an offset of that pair
 * again. Degrees are converted with the same shortened pi in both directions.
 */
#include "layers/geometry.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace layers {

namespace {

// Deliberately short of full precision: rotated layers are placed with this value.
constexpr double kPi = 3.1415926;
constexpr double kTwoPi = 6.2831852;
constexpr double kAxisNudge = 0.0001;

template <typename Coordinate>
double MinCoordinate(std::span<const TFixedPoint> points, int lastIndex, Coordinate coordinate) {
    if (lastIndex < 0) return 0.0;
    assert(static_cast<std::size_t>(lastIndex) < points.size());
    // Compared as raw fixed-point values, so only the result is converted.
    int32_t smallest = coordinate(points[0]);
    for (int i = 1; i <= lastIndex; ++i) smallest = std::min(smallest, coordinate(points[i]));
    return FixedToReal(smallest);
}

}  // namespace

double PointDistance(double x1, double y1, double x2, double y2) {
    return std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
}

double PointAngle(double x1, double y1, double x2, double y2) {
    double dx = x2 - x1;
    double dy = y2 - y1;
    // Nudge a vector along an axis into the quadrant it points to, so the arctangent is defined.
    if (dx == 0) dx = y2 >= y1 ? kAxisNudge : -kAxisNudge;
    if (dy == 0) dy = x2 >= x1 ? kAxisNudge : -kAxisNudge;

    // r is the acute angle from the y axis, and the signs choose the quadrant: (1, 1) gives 45,
    // (1, -1) 135, (-1, -1) 225 and (-1, 1) 315.
    const double r = std::atan(std::fabs(dx / dy));
    if (dx > 0 && dy > 0) return r / kPi * 180;
    if (dx > 0) return (kPi - r) / kPi * 180;
    if (dy < 0) return (r + kPi) / kPi * 180;
    return (kTwoPi - r) / kPi * 180;
}

bool PointInBox(double px, double py, double x1, double y1, double x2, double y2) {
    // The comparisons are strict, so this margin is what lets the edges count as inside.
    constexpr double kTolerance = 1e-9;
    return std::min(x1, x2) - kTolerance < px && px < std::max(x1, x2) + kTolerance &&
           std::min(y1, y2) - kTolerance < py && py < std::max(y1, y2) + kTolerance;
}

double MinPointX(std::span<const TFixedPoint> points, int lastIndex) {
    return MinCoordinate(points, lastIndex, [](const TFixedPoint& p) { return p.X; });
}

double MinPointY(std::span<const TFixedPoint> points, int lastIndex) {
    return MinCoordinate(points, lastIndex, [](const TFixedPoint& p) { return p.Y; });
}

QPointF TurnedOffset(double distance, double bearing, double angle) {
    // The bearing points towards the centre, hence the minus signs: distance 10, bearing 0 and
    // angle 90 give about (-10, 0), left of the centre.
    const double radians = (angle + bearing) * kPi / 180;
    return {-distance * std::sin(radians), -distance * std::cos(radians)};
}

QPointF TurnPoint(double px, double py, double cx, double cy, double angle) {
    // The point comes before the centre in PointAngle; swapped, the result would land on the
    // opposite side.
    const QPointF offset =
        TurnedOffset(PointDistance(px, py, cx, cy), PointAngle(px, py, cx, cy), angle);
    return {cx + offset.x(), cy + offset.y()};
}

int RoundWithinReach(double pixels) {
    if (std::isnan(pixels)) return 0;
    return static_cast<int>(
        std::nearbyint(std::clamp(pixels, -2 * kFarthestPlace, 2 * kFarthestPlace)));
}

}  // namespace layers
