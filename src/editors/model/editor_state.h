#pragma once

#include <QPoint>
#include <cmath>
#include <cstdint>

#include "layers/text_record.h"

namespace editors {

// Microseconds per fiftieth of a second, the timeline's unit.
inline constexpr int64_t kMicrosecondsPerTimelineUnit = 20000;

// Layers are drawn at the timeline position in microseconds, ties to even.
inline int64_t DrawTimeOf(double timelinePos) {
    return static_cast<int64_t>(std::nearbyint(timelinePos * kMicrosecondsPerTimelineUnit));
}

// The play cursor's grab area around its head.
inline layers::TRect CursorHeadAt(int32_t cursorX, int32_t cursorY) {
    return {cursorX - 5, cursorY - 3, cursorX + 5, cursorY + 10};
}

// What the three editor windows share while one of them is open. The main window owns one
// instance and hands it to every editor, so the scale and the selection carry over.
struct EditorState {
    static constexpr int32_t kCursorStartX = 10;
    static constexpr int32_t kCursorTop = 3;

    int32_t SelectedLayer = -1;  // index in LayerList, -1 none
    int64_t VideoDuration = 0;   // microseconds, of the job being edited
    double TimelinePos = 0;      // fiftieths of a second
    int32_t CursorX = kCursorStartX;
    int32_t CursorY = kCursorTop;
    layers::TRect CursorHead = CursorHeadAt(kCursorStartX, kCursorTop);
    int32_t LastMouseX = 0;
    int32_t LastMouseY = 0;
    bool Dragging = false;
    // Controls are being filled from a layer or key; change handlers must not write back.
    bool Updating = false;
    bool ResumePlay = false;  // a seek paused playback
    int64_t SeekTarget = 0;   // microseconds
    bool AxisLock = false;
    QPoint AxisOrigin;
    bool MinuteScale = true;  // 50 pixels per minute, else per second
    bool Closing = false;
    // The time the preview was drawn at last, microseconds: the keyed values it shows, which
    // the position boxes, the knobs and "Add Key" take.
    int64_t PreviewTime = 0;

    int64_t DrawTime() const { return DrawTimeOf(TimelinePos); }

    // Keeps the head rectangle with the cursor, as every cursor move must.
    void MoveCursor(int32_t x) {
        CursorX = x;
        CursorHead = CursorHeadAt(CursorX, CursorY);
    }

    // Activation puts the cursor back at time 0; the scale and the selection stay.
    void ResetCursor() {
        TimelinePos = 0;
        CursorY = kCursorTop;
        MoveCursor(kCursorStartX);
    }
};

}  // namespace editors
