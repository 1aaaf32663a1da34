/*
 * The timeline is sized, painted and given its mouse and key-button behaviour here. PaintTimeline
 * is the meeting point: it sizes the view for the current scale, refreshes the key selection at
 * the cursor and sets the key buttons from the result, so handlers that change keys, cursor or
 * scale call it afterwards. Presses and moves are first interpreted by m_mouse, whose answer says
 * what to fill, repaint or seek.
 */
#include "dialogs/image_button.h"
#include "editors/model/key_selection.h"
#include "editors/model/timeline_geometry.h"
#include "editors/model/timeline_scale.h"
#include "editors/windows/editor_window.h"
#include "editors/windows/timeline_view.h"

namespace editors {

int32_t EditorWindow::TimelineWidthNow() const {
    const EditorState& state = m_services.State;
    return TimelineWidth(state.VideoDuration, state.MinuteScale);
}

void EditorWindow::PaintTimeline() {
    if (Quiet()) return;
    const EditorState& state = m_services.State;
    // The scale is shared: another editor may have switched it since this one last painted.
    m_minButton->setVisible(state.MinuteScale);
    m_secButton->setVisible(!state.MinuteScale);

    const bool paintable = state.VideoDuration > 0;
    // Without a duration there is no width or key position to work out, so the view is told this
    // and the rest is skipped.
    m_timeline->SetPaintable(paintable);
    if (!paintable) {
        m_timeline->update();
        return;
    }
    const int32_t width = TimelineWidthNow();
    m_timeline->resize(width, kTimelineHeight);
    m_timeline->SetCursorAt(state.CursorX, state.CursorY);

    std::optional<KeyedLayer> layer = SelectedLayer();
    if (!layer) {
        // The key buttons keep their state; their handlers find no layer to act on.
        m_timeline->SetMarks({});
        return;
    }
    // Marks and button states come from the same refresh, so both describe the same cursor
    // position.
    TimelineKeys keys = RefreshKeySelection(*layer, state.CursorX, width, state.VideoDuration);
    ApplyKeyButtons(keys.Buttons);
    m_timeline->SetMarks(std::move(keys.Marks));
}

void EditorWindow::ApplyKeyButtons(const KeyButtons& buttons) {
    m_addKey->setEnabled(buttons.Add);
    m_deleteKey->setEnabled(buttons.Delete);
    m_previousKey->setEnabled(buttons.Previous);
    m_nextKey->setEnabled(buttons.Next);
}

void EditorWindow::TimelinePressed(QPoint pos, Qt::MouseButton, bool shift) {
    EditorState& state = m_services.State;
    if (state.VideoDuration <= 0) return;
    std::optional<KeyedLayer> layer = SelectedLayer();
    const TimelinePress press = m_mouse.Press(state, layer ? &*layer : nullptr, pos.x(), pos.y(),
                                              shift, TimelineWidthNow());
    if (!press.Proceeded) return;
    // Dereferencing layer here relies on Press naming a key only when it was given a layer.
    if (press.FilledKey >= 0) {
        FillControls(*layer, press.FilledKey);
    } else if (press.ReloadFromLayer) {
        ReloadFromLayer();
    }
    PaintTimeline();
    SeekAndShow(state.SeekTarget);
}

void EditorWindow::TimelineMoved(QPoint pos) {
    EditorState& state = m_services.State;
    if (state.VideoDuration <= 0) return;
    std::optional<KeyedLayer> layer = SelectedLayer();
    const TimelineMove move =
        m_mouse.Move(state, layer ? &*layer : nullptr, pos.x(), pos.y(), TimelineWidthNow());
    // With no button held, a move changes nothing but the pointer's shape.
    if (!state.Dragging) {
        ShowCursorShape();
        return;
    }
    // Painted before the seek, so the cursor need not wait for decoding and rendering.
    if (move.Repaint) {
        ScrollFollow();
        PaintTimeline();
    }
    if (move.SeekTo) SeekAndShow(*move.SeekTo);
}

void EditorWindow::TimelineReleased() {
    // A true answer restarts the playback that SeekFrame stopped during the press or drag.
    if (m_mouse.Release(m_services.State)) m_playTimer.start();
}

void EditorWindow::ShowCursorShape() {
    switch (m_mouse.Cursor) {
        case TimelineCursor::Sizing:
            m_timeline->setCursor(Qt::SizeHorCursor);
            break;
        case TimelineCursor::Hand:
            m_timeline->setCursor(Qt::PointingHandCursor);
            break;
        case TimelineCursor::Default:
            m_timeline->unsetCursor();
            break;
    }
}

void EditorWindow::SwitchScale() {
    EditorState& state = m_services.State;
    if (state.MinuteScale) {
        SwitchToSecondScale(state);
    } else {
        SwitchToMinuteScale(state);
    }
    // The width depends on the scale, and painting also swaps the two scale buttons.
    PaintTimeline();
}

void EditorWindow::AddKeyClicked() {
    std::optional<KeyedLayer> layer = EditableLayer();
    if (!layer) return;
    AddKeyAtCursor(*layer, m_services.State.TimelinePos, m_services.State.PreviewTime);
    // Painting refreshes the key selection, so it comes before asking which key is selected and
    // filling the controls from it.
    PaintTimeline();
    if (layer->HasSelectedKey()) FillControls(*layer, layer->SelectedKey());
    RenderPreview();
}

void EditorWindow::DeleteKeyClicked() {
    std::optional<KeyedLayer> layer = EditableLayer();
    if (!layer) return;
    DeleteSelectedKey(*layer, m_services.State.PreviewTime);
    PaintTimeline();
    RenderPreview();
}

void EditorWindow::StepKey(int step) {
    const EditorState& state = m_services.State;
    std::optional<KeyedLayer> layer = EditableLayer();
    if (!layer || state.VideoDuration <= 0) return;
    const std::optional<int32_t> x =
        KeyStepX(*layer, step, TimelineWidthNow(), state.VideoDuration);
    if (!x) return;
    // The step is a click on the neighbour's mark, as the hand cursor would make it.
    m_mouse.Cursor = TimelineCursor::Hand;
    TimelinePressed(QPoint(*x, kKeyStepY), Qt::LeftButton, false);
    // The release follows at once, so that playback stopped by the press's seek can start again.
    TimelineReleased();
    m_mouse.Cursor = TimelineCursor::Default;
    ShowCursorShape();
    // The neighbouring key may lie outside the visible part of the timeline, so the view scrolls
    // to the cursor.
    ScrollFollow();
    PaintTimeline();
}

}  // namespace editors
