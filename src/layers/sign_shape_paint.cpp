/*
 * Paints one shape into a pixel target and returns the rectangle it covers. Outlines and coverage
 * are built once in Rebuild and reused by Paint until Matches finds a different shape, size or
 * target. Colours and opacity are no part of that comparison, because they are applied while
 * blending; changing them costs no new rasterising. A setting that alters the geometry has to be
 * both stored in Rebuild and compared in Matches, or Paint would go on showing the old shape.
 */
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <optional>

#include "layers/sign_draw.h"
#include "layers/sign_outline.h"
#include "layers/windows_colour.h"

namespace layers {

namespace {

// The line library keeps arrow heads within this size.
constexpr int kSmallestArrow = 1;
constexpr int kLargestArrow = 50;

// A four-point arrow head whose tip is the line's end: wings 2 × size back and size to each
// side, notched in to 1.5 × size. The line is cut back to the notch so its own end stays
// inside the head. None when the line has no length to point along.
std::optional<QPolygonF> CutArrowHead(QPolygonF& line, int size) {
    if (line.size() < 2) return std::nullopt;
    const QPointF tip = line.back();
    // Repeated points at the end give no direction, so the search goes back to the last point that
    // differs from the tip.
    qsizetype from = line.size() - 2;
    while (from >= 0 && line[from] == tip) --from;
    if (from < 0) return std::nullopt;
    const QPointF along = tip - line[from];
    const double length = std::hypot(along.x(), along.y());
    const QPointF u = along / length;
    const QPointF n(-u.y(), u.x());
    // For a line from (60, 50) to (100, 50) with size 8, u is (1, 0) and n is (0, 1): the notch is
    // (88, 50) and the wings are (84, 58) and (84, 42).
    const QPointF notch = tip - 1.5 * size * u;
    const QPolygonF head = {tip, tip - 2.0 * size * u + size * n, notch,
                            tip - 2.0 * size * u - size * n};
    // A last stretch shorter than 1.5 × size is cut by its own length, so the end does not pass
    // the point before it and reverse the line.
    line.back() = tip - std::min(1.5 * size, length) * u;
    return head;
}

QPainterPath PathOf(const QPolygonF& points, bool closed) {
    QPainterPath path;
    // With the winding rule the middle of a star drawn in one stroke is filled; the default
    // odd-even rule would leave a hole there.
    path.setFillRule(Qt::WindingFill);
    path.addPolygon(points);
    if (closed) path.closeSubpath();
    return path;
}

TRect BoundsOf(const QPolygonF& outline, const std::optional<QPolygonF>& head) {
    if (outline.isEmpty()) return {};
    QRectF box = outline.boundingRect();
    if (head) box |= head->boundingRect();
    // Halves go to the even neighbour in the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
    const auto round = [](double v) { return static_cast<int32_t>(std::nearbyint(v)); };
    return {round(box.left()), round(box.top()), round(box.right()), round(box.bottom())};
}

}  // namespace

bool SignShapePainter::Matches(int32_t shapeKind, const TMySign_LAYER& s, QSize target) const {
    // The sizes are compared before std::equal, which reads as many elements from the second range
    // as the first one has.
    return m_valid && m_kind == shapeKind && m_target == target &&
           m_points.size() == s.Points.size() &&
           std::equal(m_points.begin(), m_points.end(), s.Points.begin(),
                      [](TFixedPoint a, TFixedPoint b) { return a.X == b.X && a.Y == b.Y; }) &&
           m_rotation == s.Rotation && m_lineWidth == s.LineWidth && m_arrow == s.Arrow &&
           m_arrowSize == s.ArrowSize && m_closed == s.Closed && m_fill == s.Fill;
}

void SignShapePainter::Rebuild(int32_t shapeKind, const TMySign_LAYER& s, QSize target) {
    m_valid = true;
    m_target = target;
    m_kind = shapeKind;
    m_points.assign(s.Points.begin(), s.Points.end());
    m_rotation = s.Rotation;
    m_lineWidth = s.LineWidth;
    m_arrow = s.Arrow;
    m_arrowSize = s.ArrowSize;
    m_closed = s.Closed;
    m_fill = s.Fill;
    // Paint blends all five parts on each call, so a part this shape lacks must not keep the
    // previous shape's coverage.
    m_fillArea = m_fillEdge = m_line = m_arrowArea = m_arrowEdge = {};

    const bool box = shapeKind == kShapeRectangle || shapeKind == kShapeEllipse;
    const bool closed = box || (shapeKind == kShapeLines && s.Closed);
    const bool filled = s.Fill && closed;
    // A closed outline has no end to carry an arrow.
    const bool arrow = s.Arrow && !closed;

    const QPolygonF outline = ShapeOutline(shapeKind, s.Points, s.Rotation);
    // A copy, since CutArrowHead shortens it; the bounds still need the whole outline.
    QPolygonF line = outline;
    std::optional<QPolygonF> head;
    if (arrow) head = CutArrowHead(line, std::clamp(s.ArrowSize, kSmallestArrow, kLargestArrow));
    m_bounds = BoundsOf(outline, head);

    // Only what lands on the target is rasterised: points may lie far outside the frame.
    const QRect window(QPoint(0, 0), target);
    if (filled && outline.size() >= 3) {
        const QPainterPath area = PathOf(outline, true);
        m_fillArea = m_rasters.Get(area, 0, {}, window);
        // This one-pixel edge does not depend on LineWidth, so a filled shape with width 0 still
        // has a rim in the line colour.
        m_fillEdge = m_rasters.Get(area, 1.0, {}, window);
    }
    if (s.LineWidth > 0 && line.size() >= 2)
        m_line = m_rasters.Get(PathOf(line, closed), static_cast<double>(s.LineWidth), {}, window);
    if (head) {
        const QPainterPath area = PathOf(*head, true);
        m_arrowArea = m_rasters.Get(area, 0, {}, window);
        m_arrowEdge = m_rasters.Get(area, 1.0, {}, window);
    }
}

TRect SignShapePainter::Paint(const imaging::PixelRows& target, int32_t shapeKind,
                              const TMySign_LAYER& s) {
    const QSize size(target.Width, target.Height);
    if (!Matches(shapeKind, s, size)) Rebuild(shapeKind, s, size);
    const int alpha = std::clamp(s.Opacity, 0, 255);
    const QRgb line = ColourToArgb(s.Color, alpha);
    const QRgb fill = ColourToArgb(s.FillColor, alpha);
    // The fill goes first so that the edge, line and arrow head lie on top of it.
    imaging::BlendCoverage(target, m_fillArea, fill);
    imaging::BlendCoverage(target, m_fillEdge, line);
    imaging::BlendCoverage(target, m_line, line);
    imaging::BlendCoverage(target, m_arrowArea, line);
    imaging::BlendCoverage(target, m_arrowEdge, line);
    return m_bounds;
}

}  // namespace layers
