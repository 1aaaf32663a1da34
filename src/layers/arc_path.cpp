/*
 * Builds point lists on ellipses and turns point lists about a centre, both taking angles in
 * degrees. ArcPoints keeps full doubles, while RotatePoints snaps its results to the 16.16 grid.
 */
#include "layers/arc_path.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "layers/fixed_point.h"

namespace layers {

namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

double ToFixedPrecision(double value) {
    return FixedToReal(RealToFixed(value));
}

}  // namespace

QPolygonF ArcPoints(const QRectF& box, double from, double to) {
    // From 350 to 10 the sweep starts at -340 and becomes 20; the loops leave it above 0 and at
    // most 360.
    double sweep = to - from;
    while (sweep <= 0) sweep += 360.0;
    while (sweep > 360.0) sweep -= 360.0;
    const QPointF centre = box.center();
    const double rx = box.width() / 2;
    const double ry = box.height() / 2;
    // About two pixels per step along the curve, so the path looks round at any size.
    const double perimeter = std::numbers::pi * (std::fabs(rx) + std::fabs(ry));
    // A whole circle of radius 100 has a perimeter of about 628.3, hence 315 steps.
    const int steps =
        std::clamp(static_cast<int>(std::ceil(perimeter * sweep / 360.0 / 2.0)), 8, 4096);
    QPolygonF points;
    points.reserve(steps + 1);
    // Both ends are included, so a whole ellipse ends where it began.
    for (int i = 0; i <= steps; ++i) {
        const double angle = (from + sweep * i / steps) * kRadiansPerDegree;
        points.append({centre.x() + rx * std::cos(angle), centre.y() + ry * std::sin(angle)});
    }
    return points;
}

QPolygonF RotatePoints(const QPolygonF& points, double cx, double cy, double degrees) {
    const double c = std::cos(degrees * kRadiansPerDegree);
    const double s = std::sin(degrees * kRadiansPerDegree);
    QPolygonF turned;
    turned.reserve(points.size());
    for (const QPointF& point : points) {
        const double dx = point.x() - cx;
        const double dy = point.y() - cy;
        turned.append(
            {ToFixedPrecision(cx + dx * c + dy * s), ToFixedPrecision(cy + dy * c - dx * s)});
    }
    return turned;
}

}  // namespace layers
