#pragma once

#include <QPointF>
#include <QSize>
#include <cstdint>
#include <optional>

#include "editors/model/editor_state.h"
#include "layers/drawn_source.h"
#include "layers/layer_list.h"

namespace editors {

// How the preview shows the frame: scaled to fit and centred in the control.
struct PreviewFit {
    QPointF offset;
    double scale = 1.0;
};

// A control point in frame pixels, as reals: (point - offset) / scale.
QPointF ControlToBitmap(QPointF point, const PreviewFit& fit);

// A layer the preview can pick: of the editor's kind, shown, not tiled, and with the others
// frozen only the selected one.
bool IsDragCandidate(const layers::LayerList& list, int index, int32_t selectedLayer,
                     int32_t editorKind, bool frozen);

// The topmost candidate whose bounds, as the preview last drew it (`drawn`), hold the point
// rounded to whole pixels.
std::optional<int> PickLayerAt(const layers::LayerList& list, const layers::DrawnSource& drawn,
                               int32_t selectedLayer, int32_t editorKind, bool frozen,
                               QPointF point);

enum class PreviewCursor { Unchanged, Arrow, Move };

// The cursor a hover sets: four-way over a candidate; the arrow when there are candidates but
// none under the point; no change without candidates.
PreviewCursor HoverCursor(const layers::LayerList& list, const layers::DrawnSource& drawn,
                          int32_t selectedLayer, int32_t editorKind, bool frozen, QPointF point);

// Dragging the selected text or picture on the preview. Points are in frame pixels; the
// frame size turns pixel moves into the percent positions the layers keep. `drawn` says
// where the preview drew each layer.
class PreviewDrag {
public:
    PreviewDrag(layers::LayerList& list, const layers::DrawnSource& drawn, EditorState& state,
                int32_t editorKind)
        : m_list(list), m_drawn(drawn), m_state(state), m_kind(editorKind) {}

    // Starts a drag and picks the layer under the point; nothing picked keeps the selection.
    std::optional<int> Press(QPointF point, bool frozen);

    struct Step {
        PreviewCursor cursor = PreviewCursor::Unchanged;
        std::optional<QPointF> position;  // the selected layer's new X and Y when it moved
    };
    // Hovering sets the cursor; dragging moves the selected layer while the four-way cursor
    // shows. With `shift`, the axis that the pointer has gone further along since Shift first
    // took effect is the only one that changes.
    Step Move(QPointF point, QSize frame, bool shift, bool frozen);

    void Release();

    bool MoveCursorShown() const { return m_moveCursor; }

private:
    std::optional<QPointF> DragTo(int mx, int my, QSize frame, bool shift);

    layers::LayerList& m_list;
    const layers::DrawnSource& m_drawn;
    EditorState& m_state;
    const int32_t m_kind;
    bool m_moveCursor = false;
};

}  // namespace editors
