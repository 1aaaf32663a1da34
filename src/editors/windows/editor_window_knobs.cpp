/*
 * Drags, typed numbers and single steps on the opacity and rotation knobs end up here as changes
 * to the editable layer, followed by a new preview. A drag or step first moves the knob, and the
 * Placed methods then read the value from its position; typing goes the other way, writing the
 * layer first and moving the knob to match. The last mouse position in the shared state links one
 * drag move to the next.
 */
#include <QLabel>
#include <QSpinBox>

#include "dialogs/image_button.h"
#include "editors/model/knob_arithmetic.h"
#include "editors/windows/editor_controls.h"
#include "editors/windows/editor_window.h"
#include "layers/layer_list.h"

namespace editors {

void EditorWindow::ValueKnobDown(QPoint pos, dialogs::ImageButton* knob) {
    EditorState& state = m_services.State;
    state.Dragging = true;
    // Screen coordinates, because the knob moves under the pointer and positions relative to it
    // would shift along with it.
    const QPoint screen = knob->mapToGlobal(pos);
    state.LastMouseX = screen.x();
    state.LastMouseY = screen.y();
}

bool EditorWindow::DragValueKnob(dialogs::ImageButton* knob, QPoint pos) {
    EditorState& state = m_services.State;
    if (!state.Dragging || m_services.Layers.Count() == 0) return false;
    const int32_t screenX = knob->mapToGlobal(pos).x();
    knob->move(DraggedValueKnobLeft(knob->x(), screenX, state.LastMouseX), knob->y());
    state.LastMouseX = screenX;
    return true;
}

void EditorWindow::OpacityKnobMove(QPoint pos) {
    if (DragValueKnob(m_opacityKnob, pos)) OpacityKnobPlaced();
}

void EditorWindow::RotateKnobMove(QPoint pos) {
    if (DragValueKnob(m_rotateKnob, pos)) RotateKnobPlaced();
}

void EditorWindow::OpacityKnobPlaced() {
    std::optional<KeyedLayer> layer = EditableLayer();
    if (!layer) return;
    ShowValue(m_opacityLabel, ApplyOpacityKnob(*layer, m_opacityKnob->x()));
    LetMessagesRun();
    RenderPreview();
}

void EditorWindow::RotateKnobPlaced() {
    std::optional<KeyedLayer> layer = EditableLayer();
    if (!layer) return;
    ShowValue(m_rotateLabel, ApplyRotationKnob(*layer, m_rotateKnob->x(), m_rotateX->value()));
    LetMessagesRun();
    RenderPreview();
}

void EditorWindow::OpacityTyped(int percent) {
    std::optional<KeyedLayer> layer = EditableLayer();
    // Updating marks values set by the program, which must not be written back as if typed.
    if (!layer || m_services.State.Updating) return;
    const int32_t opacity = OpacityOfPercent(percent);
    layer->SetOpacity(opacity);
    m_opacityKnob->move(OpacityKnobLeft(opacity), m_opacityKnob->y());
    RenderPreview();
}

void EditorWindow::RotationTyped(int dial) {
    std::optional<KeyedLayer> layer = EditableLayer();
    if (!layer || m_services.State.Updating) return;
    // The stored angle is the dial times the multiplier: dial 90 with 3 gives 270. Widening before
    // multiplying keeps large products from overflowing int.
    layer->SetRotation(int64_t{dial} * m_rotateX->value(), dial);
    m_rotateKnob->move(RotationKnobLeft(dial), m_rotateKnob->y());
    RenderPreview();
}

void EditorWindow::StepValueKnob(dialogs::ImageButton* knob, int steps) {
    // As a drag: nothing moves while there is no layer to change.
    if (m_services.Layers.Count() == 0) return;
    // With 0 as the last position, the step count acts as a drag of that many pixels.
    knob->move(DraggedValueKnobLeft(knob->x(), steps, 0), knob->y());
    if (knob == m_opacityKnob)
        OpacityKnobPlaced();
    else
        RotateKnobPlaced();
}

void EditorWindow::RotateXChanged() {
    std::optional<KeyedLayer> layer = EditableLayer();
    if (!layer) return;
    ShowValue(m_rotateLabel, ApplyRotationKnob(*layer, m_rotateKnob->x(), m_rotateX->value()));
    LetMessagesRun();
    RenderPreview();
}

}  // namespace editors
