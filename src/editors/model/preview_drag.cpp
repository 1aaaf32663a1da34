/*
 * Picks a layer on the preview with the mouse and drags it. Hovering runs Move without a drag, and
 * its result in m_moveCursor decides whether a later drag moves anything; Press then picks the
 * layer and records the mouse, Move passes each step to DragTo, and Release ends the drag. The
 * drag flags, last mouse place and axis lock live in the shared EditorState.
 */
#include "editors/model/preview_drag.h"

#include <cmath>
#include <cstdlib>

#include "editors/model/layer_position.h"
#include "editors/model/selected_layer.h"
#include "layers/geometry.h"

namespace editors {
namespace {

// In the default rounding mode halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
int Round(double value) {
    return static_cast<int>(std::nearbyint(value));
}

bool BoxHolds(const layers::DrawnSource& drawn, const layers::TLayer& layer, QPointF point) {
    const layers::TRect box = BoundsOf(drawn, layer);
    return layers::PointInBox(Round(point.x()), Round(point.y()), box.Left, box.Top, box.Right,
                              box.Bottom);
}

}  // namespace

QPointF ControlToBitmap(QPointF point, const PreviewFit& fit) {
    return (point - fit.offset) / fit.scale;
}

bool IsDragCandidate(const layers::LayerList& list, int index, int32_t selectedLayer,
                     int32_t editorKind, bool frozen) {
    const layers::TLayer& layer = list.At(index);
    return layer.Kind == editorKind && layer.Enabled && !IsTiled(layer) &&
           (!frozen || index == selectedLayer);
}

std::optional<int> PickLayerAt(const layers::LayerList& list, const layers::DrawnSource& drawn,
                               int32_t selectedLayer, int32_t editorKind, bool frozen,
                               QPointF point) {
    // Lower indexes lie in front, so the first hit wins where layers overlap.
    for (int i = 0; i < list.Count(); ++i) {
        if (IsDragCandidate(list, i, selectedLayer, editorKind, frozen) &&
            BoxHolds(drawn, list.At(i), point))
            return i;
    }
    return std::nullopt;
}

PreviewCursor HoverCursor(const layers::LayerList& list, const layers::DrawnSource& drawn,
                          int32_t selectedLayer, int32_t editorKind, bool frozen, QPointF point) {
    PreviewCursor cursor = PreviewCursor::Unchanged;
    for (int i = 0; i < list.Count(); ++i) {
        if (!IsDragCandidate(list, i, selectedLayer, editorKind, frozen)) continue;
        if (BoxHolds(drawn, list.At(i), point)) return PreviewCursor::Move;
        // A candidate exists but misses the point; the loop goes on because a later one may still
        // hold it.
        cursor = PreviewCursor::Arrow;
    }
    return cursor;
}

std::optional<int> PreviewDrag::Press(QPointF point, bool frozen) {
    // Set even when nothing is picked, so the old selection can be dragged if the four-way cursor
    // is showing.
    m_state.Dragging = true;
    const std::optional<int> picked =
        PickLayerAt(m_list, m_drawn, m_state.SelectedLayer, m_kind, frozen, point);
    if (picked) m_state.SelectedLayer = *picked;
    m_state.LastMouseX = Round(point.x());
    m_state.LastMouseY = Round(point.y());
    return picked;
}

PreviewDrag::Step PreviewDrag::Move(QPointF point, QSize frame, bool shift, bool frozen) {
    Step step;
    if (!m_state.Dragging) {
        step.cursor = HoverCursor(m_list, m_drawn, m_state.SelectedLayer, m_kind, frozen, point);
        if (step.cursor != PreviewCursor::Unchanged)
            m_moveCursor = step.cursor == PreviewCursor::Move;
        return step;
    }
    // The cursor is not worked out again during a drag, so a fast move that leaves the layer's box
    // does not drop it.
    if (m_moveCursor) step.position = DragTo(Round(point.x()), Round(point.y()), frame, shift);
    return step;
}

std::optional<QPointF> PreviewDrag::DragTo(int mx, int my, QSize frame, bool shift) {
    const std::optional<KeyedLayer> selected =
        SelectedLayerOfKind(m_list, m_state.SelectedLayer, m_kind);
    // An empty frame would make the divisions below divide by zero.
    if (!selected || frame.isEmpty()) return std::nullopt;
    layers::TLayer& layer = selected->Layer();
    // From where the preview shows the layer.
    const QPointF now = *PositionOf(layer, m_state.PreviewTime);
    const double w = frame.width();
    const double h = frame.height();
    // At 50 percent of a 1000 pixel wide frame px is 500; a mouse move from 300 to 320 gives (320
    // + 500 - 300) / 1000 * 100 = 52 percent.
    const int px = Round(now.x() / 100 * w);
    const int py = Round(now.y() / 100 * h);
    const double movedX = (mx + px - m_state.LastMouseX) / w * 100;
    const double movedY = (my + py - m_state.LastMouseY) / h * 100;
    QPointF next(movedX, movedY);
    if (shift) {
        if (!m_state.AxisLock) {
            // On this first shifted move both distances are 0, and the tie goes to the vertical
            // axis.
            m_state.AxisOrigin = QPoint(mx, my);
            m_state.AxisLock = true;
        }
        const int dx = std::abs(mx - m_state.AxisOrigin.x());
        const int dy = std::abs(my - m_state.AxisOrigin.y());
        next = dy < dx ? QPointF(movedX, now.y()) : QPointF(now.x(), movedY);
    }
    SetPosition(layer, next.x(), next.y());
    // Both axes advance even under the lock, so travel along the held axis is dropped and does not
    // come back as a jump later.
    m_state.LastMouseX = mx;
    m_state.LastMouseY = my;
    return next;
}

void PreviewDrag::Release() {
    m_state.Dragging = false;
    // The lock lasts until here, even if Shift is let go earlier.
    m_state.AxisLock = false;
}

}  // namespace editors
