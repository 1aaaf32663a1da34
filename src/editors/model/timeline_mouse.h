#pragma once

#include <cstdint>
#include <optional>

#include "editors/model/editor_state.h"
#include "editors/model/keyed_layer.h"

namespace editors {

// The timeline's mouse cursor, which also decides what a drag does: the sizing cursor over
// the play cursor's head drags the play cursor, the hand over a key drags the key.
enum class TimelineCursor { Default, Sizing, Hand };

struct TimelinePress {
    // False when the press was outside the time range, or on a key of a layer that is not
    // the editor's; then nothing below applies.
    bool Proceeded = false;
    // The clicked key: fill the controls from it with Updating set. -1 for none.
    int FilledKey = -1;
    // Not on a key: redraw the layer list, whose focused row reloads the controls from what
    // the preview shows of the layer.
    bool ReloadFromLayer = false;
    // When proceeded: paint the timeline and seek to EditorState::SeekTarget.
};

struct TimelineMove {
    // Scroll to follow the cursor and paint the timeline (which refreshes the key selection).
    bool Repaint = false;
    std::optional<int64_t> SeekTo;  // microseconds
};

// Mouse handling of one editor's timeline over the shared state. `layer` is the selected
// layer when it is of the editor's kind, else null; `width` is the timeline's width.
class TimelineMouse {
public:
    TimelineCursor Cursor = TimelineCursor::Default;
    // Shift was held at the last press: the next key drag copies instead of moving.
    bool CopyOnDrag = false;

    TimelinePress Press(EditorState& state, KeyedLayer* layer, int32_t x, int32_t y, bool shift,
                        int32_t width);
    // Without a button held this only picks the cursor for the point.
    TimelineMove Move(EditorState& state, KeyedLayer* layer, int32_t x, int32_t y, int32_t width);
    // True when a seek paused playback and it is to start again.
    bool Release(EditorState& state);

private:
    void PickCursor(const EditorState& state, const KeyedLayer* layer, int32_t x, int32_t y,
                    int32_t width);
    TimelineMove DragPlayCursor(EditorState& state, int32_t x, int32_t y, int32_t width);
    TimelineMove DragKey(EditorState& state, KeyedLayer& layer, int32_t x, int32_t y,
                         int32_t width);
};

// The last key (from the end) whose mark box holds (x, y); -1 for none.
int KeyAtPoint(const KeyedLayer& layer, int32_t x, int32_t y, int32_t width, int64_t videoDuration);

// Where PRV_KEY (step -1) or NEXT_KEY (step +1) presses: the mark x of the neighbour of the
// selected key, at y kKeyStepY. The window then presses there with the hand cursor, seeks,
// releases and restores the default cursor. Empty when there is no such key.
inline constexpr int32_t kKeyStepY = 46;
std::optional<int32_t> KeyStepX(const KeyedLayer& layer, int step, int32_t width,
                                int64_t videoDuration);

}  // namespace editors
