#pragma once

#include <QPolygonF>
#include <cstdint>
#include <span>

#include "layers/fixed_point.h"

namespace layers {

// Turns `points` in place about `centre` by `degrees`, counter-clockwise on the screen, each
// result rounded to the nearest 1/65536.
void TurnFixedPoints(std::span<TFixedPoint> points, TFixedPoint centre, double degrees);

// The curve through `points`: quadratic pieces whose control points are the inner points,
// each ending halfway to the next point and the last at the last point. Empty with fewer
// than three points.
QPolygonF CurvePoints(std::span<const TFixedPoint> points);

// The outline a shape is drawn and picked along, from its live points: the points themselves
// (lines, without a closing segment), the curve through them, or the box of the first two
// points as a closed run of five corners or as ellipse points, turned by `rotation` about the
// box centre. Empty when the kind has too few points.
QPolygonF ShapeOutline(int32_t shapeKind, std::span<const TFixedPoint> points, int64_t rotation);

}  // namespace layers
