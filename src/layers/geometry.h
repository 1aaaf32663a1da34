#pragma once

#include <QPointF>
#include <cmath>
#include <span>

#include "layers/fixed_point.h"

namespace layers {

// The layers and the editors' hit tests share these; their fixed constants (an approximate
// pi, the axis nudges) decide where rotated parts land, so they are kept as they are.

double PointDistance(double x1, double y1, double x2, double y2);

// Direction of (x1, y1) -> (x2, y2) in degrees, 0 <= a < 360, from +y towards +x:
// 0 along +y, 90 along +x, 180 along -y, 270 along -x. A zero vector gives 45.
double PointAngle(double x1, double y1, double x2, double y2);

// Inside the box spanned by two corners given in any order; edges count as inside.
bool PointInBox(double px, double py, double x1, double y1, double x2, double y2);

// Smallest x (y) of points[0..lastIndex] in pixels; 0 when lastIndex is negative.
double MinPointX(std::span<const TFixedPoint> points, int lastIndex);
double MinPointY(std::span<const TFixedPoint> points, int lastIndex);

// Offset from a centre of a point at `distance` whose direction towards the centre is
// `bearing` degrees, after turning it by `angle` degrees (positive: counter-clockwise on
// screen). Callers that want whole-number distance and bearing round them first.
QPointF TurnedOffset(double distance, double bearing, double angle);

// (px, py) turned about (cx, cy) by `angle` degrees, counter-clockwise on screen.
QPointF TurnPoint(double px, double py, double cx, double cy, double angle);

// How far from a frame's origin a layer's position in pixels may lie. No picture or text the
// limits allow reaches a frame from further out, so a layer placed beyond it draws nothing;
// within it, positions plus sizes still fit int.
inline constexpr double kFarthestPlace = 1 << 30;

// Whether a position in pixels lies within kFarthestPlace; false for NaN and infinities,
// which keys between extreme positions can give.
inline bool WithinReach(double pixels) {
    return std::fabs(pixels) <= kFarthestPlace;
}

// Rounded to the nearest whole pixel (ties to even), kept within twice kFarthestPlace; NaN
// gives 0. For results such as Bounds that must not overflow whatever goes in.
int RoundWithinReach(double pixels);

}  // namespace layers
