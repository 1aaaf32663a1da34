#pragma once

#include <QPointF>
#include <QSize>
#include <cstdint>
#include <functional>

#include "editors/model/preview_drag.h"

class QObject;
class QWidget;

namespace editors {

class LayerListPanel;
class PreviewView;

// Holds the pointer on the preview for the length of a drag, so moves keep arriving when it
// leaves the picture. Tests put a recorder in its place.
struct PointerHold {
    std::function<void()> hold;
    std::function<void()> release;
};

// A mouse grab on `preview`.
PointerHold GrabPointer(QWidget* preview);

// Dragging a text or picture layer on the editor's preview. The editor window feeds it the
// preview's mouse events in frame pixels (see ControlToBitmap); it picks and moves layers,
// sets the preview's cursor and keeps the list and the position boxes in step.
class PreviewDragger {
public:
    // `drawn` says where the preview drew each layer last.
    PreviewDragger(QWidget* preview, LayerListPanel& panel, layers::LayerList& layers,
                   const layers::DrawnSource& drawn, EditorState& state, int32_t editorKind,
                   std::function<void()> renderPreview, PointerHold pointer);

    void MouseDown(QPointF point);
    // `frame` is the size of the frame the preview shows.
    void MouseMove(QPointF point, QSize frame, Qt::KeyboardModifiers modifiers);
    void MouseUp();

    // Feeds `dragger` the left-button presses (a double click's second press too), moves and
    // releases of `preview`, with the size of the frame it shows from `frameSize`; the
    // connections live as long as `context`. The cursor follows the pointer over layers before
    // any button goes down.
    static void Connect(PreviewDragger& dragger, PreviewView* preview, QObject* context,
                        std::function<QSize()> frameSize);

private:
    QWidget* m_preview;
    LayerListPanel& m_panel;
    PreviewDrag m_drag;
    std::function<void()> m_renderPreview;
    PointerHold m_pointer;
};

}  // namespace editors
