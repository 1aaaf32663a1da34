/*
 * Turns mouse events on the preview into drawing, picking, moving and reshaping of shape layers.
 * StartDrawing sets the cross cursor, presses add points through PlacePoint, and FinishDrawing or
 * a second corner ends the shape. Otherwise hovering chooses m_cursor, and that cursor decides
 * what a press and the following drag do: Move shifts the whole shape, Hand shifts one point.
 * Selection, last mouse place and axis lock are shared through EditorState, and the host
 * callbacks, each optional, update the rest of the editor.
 */
#include "editors/model/shape_mouse.h"

#include <cmath>
#include <cstdlib>

#include "editors/model/layer_position.h"
#include "layers/geometry.h"
#include "layers/sign_draw.h"
#include "layers/sign_hit.h"

namespace editors {
namespace {

int Round(double value) {
    return static_cast<int>(std::nearbyint(value));
}

// Points are fixed-point numbers with 65536 to the pixel, so pixel 3 is stored as 196608. Pixels
// beyond about 32767 either way would overflow 32 bits.
layers::TFixedPoint FixedAt(int x, int y) {
    return {x * 65536, y * 65536};
}

// The cast is unchecked at run time and relies on Kind kShape being set on TSignLayer objects
// only.
layers::TSignLayer* AsShape(layers::TLayer& layer) {
    return layer.Kind == layers::TLayer::kShape ? static_cast<layers::TSignLayer*>(&layer)
                                                : nullptr;
}

// A point hovered or pressed within `reach` pixels on both axes.
bool NearPoint(const layers::TFixedPoint& point, int mx, int my, int reach) {
    return layers::PointInBox(
        mx, my, layers::FixedToReal(point.X) - reach, layers::FixedToReal(point.Y) - reach,
        layers::FixedToReal(point.X) + reach, layers::FixedToReal(point.Y) + reach);
}

// Fewest points a finished shape of each kind keeps.
size_t FewestPoints(int32_t shapeKind) {
    // Counted after FinishDrawing has dropped the point that follows the mouse.
    return shapeKind == layers::kShapeCurve ? 3 : 2;
}

}  // namespace

// Unmarks the shapes among all layers, whatever is selected; -1 stands for no point taken.
void ClearShapeMarks(const layers::LayerList& list) {
    for (int i = 0; i < list.Count(); ++i) {
        if (layers::TSignLayer* shape = AsShape(list.At(i))) {
            shape->ShapeSelected = false;
            shape->SelectedPoint = -1;
        }
    }
}

void ShapeMouse::StartDrawing() {
    // Stays false until the first press places a point, so Move does not yet pull one along.
    m_drawingShape = false;
    m_cursor = ShapeCursor::Cross;
    if (m_host.holdPointer) m_host.holdPointer();
}

void ShapeMouse::Press(QPointF point, Qt::MouseButton button, QSize frame, bool frozen) {
    const int mx = Round(point.x());
    const int my = Round(point.y());
    // Recorded before any branch, since the first drag step is measured from the press.
    m_state.Dragging = true;
    m_state.LastMouseX = mx;
    m_state.LastMouseY = my;
    if (Placing()) {
        // Other buttons must not pick another layer while the new shape is on top.
        if (button == Qt::LeftButton) PlacePoint(mx, my);
        if (button == Qt::RightButton) FinishDrawing(frame);
        return;
    }
    // The last hover decided this: Hand means the pointer was over a point of the selected shape,
    // so the press must not pick anew.
    if (m_cursor == ShapeCursor::Hand)
        TakeHandle(mx, my, frame);
    else
        Pick(mx, my, frozen);
}

void ShapeMouse::DoubleClick(QSize frame) {
    const layers::TSignLayer* shape = DrawnShape();
    if (!m_drawingShape || shape == nullptr) return;
    // Rectangles and ellipses end in PlacePoint at their second corner instead.
    if (shape->ShapeKind == layers::kShapeLines || shape->ShapeKind == layers::kShapeCurve)
        FinishDrawing(frame);
}

void ShapeMouse::PlacePoint(int mx, int my) {
    layers::TSignLayer* shape = DrawnShape();
    // With no shape left to draw, the drawing state ends so that the pointer is let go.
    if (shape == nullptr) {
        EndDrawing();
        return;
    }
    m_drawingShape = true;
    std::vector<layers::TFixedPoint>& points = shape->Settings.Points;
    if (points.empty()) points.push_back({});
    // The last point is the one following the mouse, and a press fixes it. From one starting
    // point, the first press leaves two points; the second leaves three for a line, but completes
    // a rectangle with two.
    points.back() = FixedAt(mx, my);
    const bool openEnded =
        shape->ShapeKind == layers::kShapeLines || shape->ShapeKind == layers::kShapeCurve;
    if (openEnded || points.size() == 1) {
        // The next point follows the mouse until a press fixes it.
        points.push_back(FixedAt(mx, my));
        return;
    }
    // A rectangle or ellipse is done at its second corner.
    shape->Drawing = false;
    EndDrawing();
    if (m_host.renderPreview) m_host.renderPreview();
}

void ShapeMouse::FinishDrawing(QSize frame) {
    layers::TSignLayer* shape = DrawnShape();
    // Runs before the null check, so the pointer is released even when the shape is gone.
    EndDrawing();
    if (shape == nullptr) return;
    std::vector<layers::TFixedPoint>& points = shape->Settings.Points;
    // Drops the point still following the mouse. Three presses on a curve leave four points, and
    // the three kept are just enough.
    if (!points.empty()) points.pop_back();
    shape->Drawing = false;
    if (points.size() < FewestPoints(shape->ShapeKind)) {
        // The index must be found before Release frees the layer; the search ends because
        // DrawnShape took the shape from this same list.
        int index = 0;
        while (&m_list.At(index) != shape) ++index;
        m_list.Release(index);
        m_state.SelectedLayer = m_list.Count() > 0 ? 0 : -1;
        if (m_host.shapeDiscarded) m_host.shapeDiscarded(index);
    } else if (shape->ShapeKind != layers::kShapeRectangle &&
               shape->ShapeKind != layers::kShapeEllipse && !frame.isEmpty()) {
        // A finished line or curve takes its position from its points, turned into percent: 192
        // pixels in a frame 1920 wide give 10. Rectangles and ellipses keep the position they had.
        const int last = static_cast<int>(points.size()) - 1;
        const double x = layers::MinPointX(points, last) / frame.width() * 100;
        const double y = layers::MinPointY(points, last) / frame.height() * 100;
        SetPosition(*shape, x, y);
        if (m_host.showPosition) m_host.showPosition(x, y);
    }
    if (m_host.renderPreview) m_host.renderPreview();
}

void ShapeMouse::EndDrawing() {
    // Read before m_cursor is overwritten. The cross cursor marks a held pointer, so the pointer
    // is released only if StartDrawing held it.
    const bool held = m_cursor == ShapeCursor::Cross;
    m_drawingShape = false;
    m_cursor = ShapeCursor::Arrow;
    if (held && m_host.releasePointer) m_host.releasePointer();
}

void ShapeMouse::Pick(int mx, int my, bool frozen) {
    // Cleared first, so a press on empty ground removes the marks while SelectedLayer stays as it
    // was.
    ClearShapeMarks(m_list);
    if (const std::optional<int> picked = PickableShapeAt(mx, my, frozen)) {
        static_cast<layers::TSignLayer&>(m_list.At(*picked)).ShapeSelected = true;
        m_state.SelectedLayer = *picked;
        if (m_host.selectRow) m_host.selectRow(*picked);
    }
    if (m_host.renderPreview) m_host.renderPreview();
}

void ShapeMouse::TakeHandle(int mx, int my, QSize frame) {
    layers::TSignLayer* shape = SelectedShape();
    if (shape == nullptr || !shape->ShapeSelected) return;
    // Uses the points as evaluated at the preview's time, because those are the ones the user sees
    // and presses on.
    const layers::TMySign_LAYER shown = layers::KeyedValuesAt(*shape, m_state.PreviewTime);
    if (shown.Rotation != 0) return;
    const int reach = layers::MarkSize(frame.width());
    const std::vector<layers::TFixedPoint>& points = shown.Points;
    for (size_t i = 0; i < points.size(); ++i) {
        if (NearPoint(points[i], mx, my, reach)) {
            shape->SelectedPoint = static_cast<int32_t>(i);
            // Where points lie close together, the one with the lowest index is taken.
            break;
        }
    }
    if (m_host.renderPreview) m_host.renderPreview();
}

// Tries its cases in order: pull the point being drawn, show the hint once, keep still while
// placing, hover, and last drag.
void ShapeMouse::Move(QPointF point, QSize frame, bool shift, bool frozen, bool rowSelected) {
    const int mx = Round(point.x());
    const int my = Round(point.y());
    layers::TSignLayer* drawn = DrawnShape();
    if (m_drawingShape && drawn != nullptr && !drawn->Settings.Points.empty()) {
        drawn->Settings.Points.back() = FixedAt(mx, my);
        if (m_host.renderPreview) m_host.renderPreview();
        return;
    }
    const layers::TSignLayer* selected = SelectedShape();
    if (rowSelected && !m_drawHintShown && m_list.Count() > 0 && AsShape(m_list.At(0)) &&
        selected != nullptr && selected->Settings.Points.size() == 1) {
        // Set before the call, so a move arriving while the host shows the hint does not show it
        // again.
        m_drawHintShown = true;
        if (m_host.showDrawHint) m_host.showDrawHint();
    }
    // Hovering would replace the cross cursor, by which EndDrawing knows to release the pointer.
    if (Placing()) return;
    if (!m_state.Dragging) {
        HoverCursor(mx, my, frozen);
        return;
    }
    if (m_cursor == ShapeCursor::Move) MoveShape(mx, my, frame, shift);
    if (m_cursor == ShapeCursor::Hand) MovePoint(mx, my, shift);
}

void ShapeMouse::HoverCursor(int mx, int my, bool frozen) {
    // The body is tested first and a nearby point then overrides it, so points win over the shape
    // they belong to.
    m_cursor = PickableShapeAt(mx, my, frozen) ? ShapeCursor::Move : ShapeCursor::Arrow;
    // Handles show only on an unturned shape, and only those can be taken.
    const layers::TSignLayer* shape = SelectedShape();
    if (shape == nullptr || !shape->ShapeSelected) return;
    const layers::TMySign_LAYER shown = layers::KeyedValuesAt(*shape, m_state.PreviewTime);
    if (shown.Rotation != 0) return;
    for (const layers::TFixedPoint& p : shown.Points) {
        if (NearPoint(p, mx, my, 7)) {
            m_cursor = ShapeCursor::Hand;
            return;
        }
    }
}

// Returns the pixels moved since the last mouse place, with one axis zeroed under Shift. With the
// origin at (90, 98), last place (100, 100) and mouse (110, 103), the distances are 20 and 5, so
// the step (10, 3) becomes (10, 0). A tie, as on the first shifted move, keeps the vertical part.
QPoint ShapeMouse::Step(int mx, int my, bool shift) {
    QPoint step(mx - m_state.LastMouseX, my - m_state.LastMouseY);
    if (!shift) return step;
    if (!m_state.AxisLock) {
        m_state.AxisOrigin = QPoint(mx, my);
        m_state.AxisLock = true;
    }
    const int dx = std::abs(mx - m_state.AxisOrigin.x());
    const int dy = std::abs(my - m_state.AxisOrigin.y());
    return dy < dx ? QPoint(step.x(), 0) : QPoint(0, step.y());
}

void ShapeMouse::MoveShape(int mx, int my, QSize frame, bool shift) {
    layers::TSignLayer* shape = SelectedShape();
    // The frame's size is divided by below, so an empty one stops here.
    if (shape == nullptr || !shape->ShapeSelected || frame.isEmpty()) return;
    layers::TMySign_LAYER& s = shape->Settings;
    const double w = frame.width();
    const double h = frame.height();
    // The position boxes follow on both axes; the points keep to the locked axis.
    const double x = (Round(s.X / 100 * w) + mx - m_state.LastMouseX) / w * 100;
    const double y = (Round(s.Y / 100 * h) + my - m_state.LastMouseY) / h * 100;
    SetPosition(*shape, x, y);
    if (m_host.showPosition) m_host.showPosition(x, y);

    const QPoint step = Step(mx, my, shift);
    const int32_t key = s.SelectedKey;
    const bool onKey = key >= 0 && key < static_cast<int32_t>(shape->Keys.size());
    // Off a key, the live points are first replaced by those the preview shows, so the shape moves
    // from where it is seen. On a key, the key's own points are shifted instead.
    if (!onKey) TakeShownPoints(*shape);
    std::vector<layers::TFixedPoint>& points = onKey ? shape->Keys[key]->Points : s.Points;
    for (layers::TFixedPoint& p : points) {
        p.X += step.x() * 65536;
        p.Y += step.y() * 65536;
    }
    if (m_host.renderPreview) m_host.renderPreview();
    // Advanced only after Step has used the old values; otherwise the step would be zero.
    m_state.LastMouseX = mx;
    m_state.LastMouseY = my;
}

void ShapeMouse::MovePoint(int mx, int my, bool shift) {
    layers::TSignLayer* shape = SelectedShape();
    if (shape == nullptr || !shape->ShapeSelected) return;
    if (layers::KeyedValuesAt(*shape, m_state.PreviewTime).Rotation != 0) return;
    // Must come before the index check: TakeHandle chose SelectedPoint among the shown points, so
    // the live list has to match them.
    TakeShownPoints(*shape);
    layers::TMySign_LAYER& s = shape->Settings;
    const int32_t index = shape->SelectedPoint;
    if (index < 0 || index >= static_cast<int32_t>(s.Points.size())) return;
    const QPoint step = Step(mx, my, shift);
    layers::TFixedPoint& p = s.Points[index];
    p.X += step.x() * 65536;
    p.Y += step.y() * 65536;
    const int32_t key = s.SelectedKey;
    if (key >= 0 && key < static_cast<int32_t>(shape->Keys.size())) {
        std::vector<layers::TFixedPoint>& keyPoints = shape->Keys[key]->Points;
        // Copies the finished point instead of adding the step again; a key with fewer points is
        // left alone.
        if (index < static_cast<int32_t>(keyPoints.size())) keyPoints[index] = p;
    }
    if (m_host.renderPreview) m_host.renderPreview();
    m_state.LastMouseX = mx;
    m_state.LastMouseY = my;
}

void ShapeMouse::TakeShownPoints(layers::TSignLayer& shape) const {
    const layers::TMySign_LAYER shown = layers::KeyedValuesAt(shape, m_state.PreviewTime);
    // Points and AppliedRotation come from one evaluation, so the live settings hold a matching
    // pair.
    shape.Settings.Points = shown.Points;
    shape.Settings.AppliedRotation = shown.AppliedRotation;
}

// Leaves m_cursor and SelectedPoint alone; the next hover or press sets them.
void ShapeMouse::Release() {
    m_state.Dragging = false;
    m_state.AxisLock = false;
}

// Goes by the Drawing flag and not by the selection, so the shape is still found if SelectedLayer
// changes midway.
layers::TSignLayer* ShapeMouse::DrawnShape() const {
    for (int i = 0; i < m_list.Count(); ++i) {
        layers::TSignLayer* shape = AsShape(m_list.At(i));
        if (shape != nullptr && shape->Drawing) return shape;
    }
    return nullptr;
}

// Null for an index out of range or a layer of another kind, so callers check one pointer.
layers::TSignLayer* ShapeMouse::SelectedShape() const {
    const int32_t index = m_state.SelectedLayer;
    if (index < 0 || index >= m_list.Count()) return nullptr;
    return AsShape(m_list.At(index));
}

std::optional<int> ShapeMouse::PickableShapeAt(int mx, int my, bool frozen) const {
    for (int i = 0; i < m_list.Count(); ++i) {
        const layers::TSignLayer* shape = AsShape(m_list.At(i));
        if (shape == nullptr || !shape->Enabled) continue;
        // With the others frozen, even a shape lying in front is passed over unless it is the
        // selected one.
        if (frozen && i != m_state.SelectedLayer) continue;
        // Tested at the preview's time, so a keyed shape is hit where it is shown.
        if (layers::HitShape(*shape, m_state.PreviewTime, mx, my)) return i;
    }
    return std::nullopt;
}

}  // namespace editors
