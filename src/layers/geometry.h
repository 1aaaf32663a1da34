#pragma once

#include <QPointF>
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

}  // namespace layers
