/*
 * Turns mouse events on the timeline into changes of the shared EditorState and the selected
 * layer's keys, and reports through TimelinePress and TimelineMove what to reload, repaint or
 * seek. Moves outside a drag choose Cursor; Press branches on it and sets Dragging, after which
 * Move leaves Cursor alone and drags the play cursor or the key until Release. The drags take
 * their step from LastMouseX, the last pointer position they handled.
 */
#include "editors/model/timeline_mouse.h"

#include "editors/model/timeline_geometry.h"
#include "layers/geometry.h"

namespace editors {

int KeyAtPoint(const KeyedLayer& layer, int32_t x, int32_t y, int32_t width,
               int64_t videoDuration) {
    // Where marks overlap, the key with the highest index wins.
    for (int j = layer.KeyCount() - 1; j >= 0; --j) {
        if (KeyBoxContains(KeyOffset(layer.KeyTime(j), width, videoDuration), x, y)) return j;
    }
    return -1;
}

std::optional<int32_t> KeyStepX(const KeyedLayer& layer, int step, int32_t width,
                                int64_t videoDuration) {
    const int target = layer.SelectedKey() + step;
    // The test for a selection is needed on its own: with no key selected, -1 and step +1 would
    // make target 0, a valid index.
    if (layer.SelectedKey() < 0 || target < 0 || target >= layer.KeyCount()) return std::nullopt;
    return KeyMarkX(KeyOffset(layer.KeyTime(target), width, videoDuration));
}

TimelinePress TimelineMouse::Press(EditorState& state, KeyedLayer* layer, int32_t x, int32_t y,
                                   bool shift, int32_t width) {
    CopyOnDrag = shift;
    // Set before the early returns, so a press that does not proceed still starts a drag that
    // Release has to end.
    state.Dragging = true;
    state.LastMouseX = x;
    state.LastMouseY = y;

    TimelinePress press;
    const bool onKeyCursor = Cursor == TimelineCursor::Hand;
    if (!InsideTimeRange(x, width) && !onKeyCursor) return press;

    if (onKeyCursor) {
        if (layer == nullptr) return press;
        press.FilledKey = KeyAtPoint(*layer, x, y, width, state.VideoDuration);
        if (press.FilledKey >= 0) {
            const int32_t offset =
                KeyOffset(layer->KeyTime(press.FilledKey), width, state.VideoDuration);
            // Cursor, key and seek are brought onto one pixel. With a 10 s video in the second
            // scale (width 520), a key at 2005000 has offset 100, so x becomes 110, the key moves
            // to 2000000 and the seek below also yields 2000000.
            x = KeyMarkX(offset);
            layer->SetKeyTime(press.FilledKey, SnappedKeyTime(offset, state.MinuteScale));
        }
    } else {
        press.ReloadFromLayer = true;
    }

    press.Proceeded = true;
    state.MoveCursor(x);
    state.TimelinePos = TimelinePosOfX(x, state.MinuteScale);
    state.SeekTarget = SeekTimeOfX(x, width, state.VideoDuration);
    return press;
}

TimelineMove TimelineMouse::Move(EditorState& state, KeyedLayer* layer, int32_t x, int32_t y,
                                 int32_t width) {
    if (!state.Dragging) {
        PickCursor(state, layer, x, y, width);
        return {};
    }
    switch (Cursor) {
        case TimelineCursor::Sizing:
            return DragPlayCursor(state, x, y, width);
        case TimelineCursor::Hand:
            if (layer != nullptr && layer->HasSelectedKey())
                return DragKey(state, *layer, x, y, width);
            return {};
        case TimelineCursor::Default:
            return {};
    }
    return {};
}

// Reading ResumePlay clears it, so playback is resumed once for each time it was set.
bool TimelineMouse::Release(EditorState& state) {
    state.Dragging = false;
    const bool resume = state.ResumePlay;
    state.ResumePlay = false;
    return resume;
}

void TimelineMouse::PickCursor(const EditorState& state, const KeyedLayer* layer, int32_t x,
                               int32_t y, int32_t width) {
    const layers::TRect& head = state.CursorHead;
    // The head of the play cursor is tested first, so it can be grabbed even where it covers a
    // key.
    if (layers::PointInBox(x, y, head.Left, head.Top, head.Right, head.Bottom)) {
        Cursor = TimelineCursor::Sizing;
        return;
    }
    Cursor = TimelineCursor::Default;
    if (layer != nullptr && KeyAtPoint(*layer, x, y, width, state.VideoDuration) >= 0)
        Cursor = TimelineCursor::Hand;
}

TimelineMove TimelineMouse::DragPlayCursor(EditorState& state, int32_t x, int32_t y,
                                           int32_t width) {
    // Adding the mouse step keeps the distance at which the head was grabbed: cursor 100, last
    // mouse 103 and x 120 give 117. A refused target leaves LastMouseX as it was, so that distance
    // survives a trip past the margins.
    const int32_t target = x + state.CursorX - state.LastMouseX;
    if (target < kTimelineMargin || target >= width - kTimelineMargin) return {};

    TimelineMove move;
    move.Repaint = true;
    state.MoveCursor(target);
    state.TimelinePos = TimelinePosOfX(target, state.MinuteScale);
    state.LastMouseX = x;
    state.LastMouseY = y;
    // The pointer can be past the margin while target is not: at width 520, x 512 with target 509
    // moves the cursor without a seek.
    if (InsideTimeRange(x, width)) move.SeekTo = CursorDragSeekTime(x, width, state.VideoDuration);
    return move;
}

// Move calls this only with a key selected. The cursor and TimelinePos are updated before DrawTime
// is read for the key.
TimelineMove TimelineMouse::DragKey(EditorState& state, KeyedLayer& layer, int32_t x, int32_t y,
                                    int32_t width) {
    const int selected = layer.SelectedKey();
    const int32_t offset = KeyOffset(layer.KeyTime(selected), width, state.VideoDuration);
    const int32_t moved = offset + x - state.LastMouseX;
    if (0 <= moved && moved <= width - 2 * kTimelineMargin) {
        const int32_t cursorX = x + state.CursorX - state.LastMouseX;
        state.MoveCursor(cursorX);
        state.TimelinePos = TimelinePosOfX(cursorX, state.MinuteScale);
    }
    // A copy snapshots what the preview shows, not the dragged key; the dragged key stays put.
    if (CopyOnDrag) {
        // Cleared at the first move of the drag, so one press with Shift makes at most one copy.
        CopyOnDrag = false;
        layer.AddShownKeyAt(state.DrawTime(), state.PreviewTime);
    } else {
        layer.SetKeyTime(selected, state.DrawTime());
    }

    TimelineMove move;
    move.Repaint = true;
    state.LastMouseX = x;
    state.LastMouseY = y;
    if (InsideTimeRange(x, width)) move.SeekTo = SeekTimeOfX(x, width, state.VideoDuration);
    return move;
}

}  // namespace editors
