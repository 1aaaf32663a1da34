#pragma once

#include <QPolygonF>
#include <QRectF>

namespace layers {

// Points along the ellipse inscribed in `box`, from angle `from` to angle `to` (degrees) in
// the direction of increasing angle, which with y pointing down runs clockwise on the screen:
// 0 is the right end, -90 the top. Equal angles give the whole ellipse.
QPolygonF ArcPoints(const QRectF& box, double from, double to);

// Every point turned about (cx, cy) by `degrees`, counter-clockwise on the screen:
// x' = cx + dx cos a + dy sin a, y' = cy + dy cos a - dx sin a, rounded to 1/65536.
QPolygonF RotatePoints(const QPolygonF& points, double cx, double cy, double degrees);

}  // namespace layers
