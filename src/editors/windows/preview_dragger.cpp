/*
 * Turns mouse events on the preview into layer drags. A press takes the pointer hold and asks the
 * drag model which layer was hit; moves go to the same model, which answers with a cursor and
 * perhaps a new position; a release ends the drag and lets the pointer go. The model decides and
 * this class carries out the results on the preview, the list panel and the picture.
 */
#include "editors/windows/preview_dragger.h"

#include <QWidget>

#include "editors/windows/layer_list_panel.h"
#include "editors/windows/preview_view.h"

namespace editors {

// Both functions keep the bare widget pointer, so the preview must outlive them.
PointerHold GrabPointer(QWidget* preview) {
    return {[preview] { preview->grabMouse(); }, [preview] { preview->releaseMouse(); }};
}

PreviewDragger::PreviewDragger(QWidget* preview, LayerListPanel& panel, layers::LayerList& layers,
                               const layers::DrawnSource& drawn, EditorState& state,
                               int32_t editorKind, std::function<void()> renderPreview,
                               PointerHold pointer)
    : m_preview(preview),
      m_panel(panel),
      m_drag(layers, drawn, state, editorKind),
      m_renderPreview(std::move(renderPreview)),
      m_pointer(std::move(pointer)) {}

void PreviewDragger::MouseDown(QPointF point) {
    // The hold is taken before the hit test, so a press that picks nothing holds the pointer too,
    // until MouseUp.
    if (m_pointer.hold) m_pointer.hold();
    if (const std::optional<int> picked = m_drag.Press(point, m_panel.Frozen()))
        m_panel.SelectRow(*picked);
}

void PreviewDragger::MouseMove(QPointF point, QSize frame, Qt::KeyboardModifiers modifiers) {
    const PreviewDrag::Step step =
        m_drag.Move(point, frame, modifiers.testFlag(Qt::ShiftModifier), m_panel.Frozen());
    if (step.cursor == PreviewCursor::Move) m_preview->setCursor(Qt::SizeAllCursor);
    if (step.cursor == PreviewCursor::Arrow) m_preview->setCursor(Qt::ArrowCursor);
    // Without a new position the step was at most a cursor change, so the boxes and the picture
    // are left alone.
    if (!step.position) return;
    m_panel.ShowPosition(step.position->x(), step.position->y());
    if (m_renderPreview) m_renderPreview();
}

void PreviewDragger::MouseUp() {
    m_drag.Release();
    if (m_pointer.release) m_pointer.release();
}

// The handlers refer to `dragger` itself, so it must live as long as the connections do.
void PreviewDragger::Connect(PreviewDragger& dragger, PreviewView* preview, QObject* context,
                             std::function<QSize()> frameSize) {
    preview->setMouseTracking(true);
    auto press = [&dragger, preview](QPointF pos, Qt::MouseButton button, Qt::KeyboardModifiers) {
        if (button == Qt::LeftButton) dragger.MouseDown(preview->ToFrame(pos));
    };
    // One handler serves both signals, since the view sends the second press of a double click as
    // `doubleClicked` alone.
    QObject::connect(preview, &PreviewView::pressed, context, press);
    QObject::connect(preview, &PreviewView::doubleClicked, context, press);
    QObject::connect(preview, &PreviewView::moved, context,
                     [&dragger, preview, frameSize](QPointF pos, Qt::MouseButtons,
                                                    Qt::KeyboardModifiers modifiers) {
                         dragger.MouseMove(preview->ToFrame(pos), frameSize(), modifiers);
                     });
    QObject::connect(preview, &PreviewView::released, context,
                     [&dragger](QPointF, Qt::MouseButton) { dragger.MouseUp(); });
}

}  // namespace editors
