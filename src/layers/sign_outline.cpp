/*
 * Turns fixed-point shape points into the polygons that shapes are drawn along. ShapeOutline
 * chooses by kind: lines are converted as they stand, curves are flattened by CurvePoints, and the
 * two box kinds are built from opposite corners. Rotation is applied in ShapeOutline to the box
 * kinds alone, because live points of lines and curves are already stored turned.
 */
#include "layers/sign_outline.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "layers/arc_path.h"
#include "layers/sign_record.h"

namespace layers {

namespace {

QPointF ToReal(TFixedPoint point) {
    return {FixedToReal(point.X), FixedToReal(point.Y)};
}

double Length(QPointF a, QPointF b) {
    return std::hypot(b.x() - a.x(), b.y() - a.y());
}

// One quadratic piece without its start point, in steps of about two pixels along it.
void AppendQuadratic(QPolygonF& curve, QPointF start, QPointF control, QPointF end) {
    const double reach = Length(start, control) + Length(control, end);
    // A reach of 7 pixels gives ceil(3.5) = 4 steps. The minimum of 1 still appends the end when
    // all three points coincide; the maximum of 1024 limits the point count, so pieces reaching
    // beyond 2048 pixels get longer steps.
    const int steps = std::clamp(static_cast<int>(std::ceil(reach / 2.0)), 1, 1024);
    for (int i = 1; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        const double u = 1.0 - t;
        curve.append(u * u * start + 2 * u * t * control + t * t * end);
    }
}

}  // namespace

void TurnFixedPoints(std::span<TFixedPoint> points, TFixedPoint centre, double degrees) {
    const double radians = degrees * std::numbers::pi / 180.0;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    const double cx = FixedToReal(centre.X);
    const double cy = FixedToReal(centre.Y);
    for (TFixedPoint& point : points) {
        const double dx = FixedToReal(point.X) - cx;
        const double dy = FixedToReal(point.Y) - cy;
        // Y grows downwards, hence the signs: at 90 degrees a point with dx = 10, dy = 0 lands at
        // (cx, cy - 10), straight above the centre.
        point = {RealToFixed(cx + dx * c + dy * s), RealToFixed(cy + dy * c - dx * s)};
    }
}

QPolygonF CurvePoints(std::span<const TFixedPoint> points) {
    QPolygonF curve;
    const std::size_t count = points.size();
    if (count < 3) return curve;
    QPointF start = ToReal(points[0]);
    curve.append(start);
    for (std::size_t k = 1; k + 1 < count; ++k) {
        const QPointF control = ToReal(points[k]);
        const QPointF next = ToReal(points[k + 1]);
        // A joint halfway between two control points gives both pieces the same tangent there, so
        // the curve has no corner. Four points make two pieces: from point 0 to the middle of
        // points 1 and 2, then on to point 3.
        const QPointF end = k + 2 == count ? next : (control + next) / 2.0;
        AppendQuadratic(curve, start, control, end);
        start = end;
    }
    return curve;
}

QPolygonF ShapeOutline(int32_t shapeKind, std::span<const TFixedPoint> points, int64_t rotation) {
    if (shapeKind == kShapeLines) {
        QPolygonF outline;
        outline.reserve(static_cast<qsizetype>(points.size()));
        for (TFixedPoint point : points) outline.append(ToReal(point));
        return outline;
    }
    if (shapeKind == kShapeCurve) return CurvePoints(points);
    if (points.size() < 2 || (shapeKind != kShapeRectangle && shapeKind != kShapeEllipse))
        return {};

    const QPointF a = ToReal(points[0]);
    const QPointF b = ToReal(points[1]);
    QPolygonF outline;
    if (shapeKind == kShapeRectangle)
        outline = {a, {b.x(), a.y()}, b, {a.x(), b.y()}, a};
    else
        outline = ArcPoints(QRectF(a, b).normalized(), 0, 0);
    if (rotation == 0) return outline;
    const QPointF centre = (a + b) / 2.0;
    return RotatePoints(outline, centre.x(), centre.y(), static_cast<double>(rotation));
}

}  // namespace layers
