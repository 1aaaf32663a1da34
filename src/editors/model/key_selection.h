#pragma once

#include <cstdint>
#include <vector>

#include "editors/model/keyed_layer.h"

namespace editors {

// Enabled state of ADD_KEY, DEL_KEY, PRV_KEY and NEXT_KEY; all start disabled.
struct KeyButtons {
    bool Add = false;
    bool Delete = false;
    bool Previous = false;
    bool Next = false;
    bool operator==(const KeyButtons&) const = default;
};

// A key mark to paint: white when the cursor stands on it, else green.
struct KeyMark {
    int32_t Offset = 0;  // N; the mark is drawn at N + 10
    bool Selected = false;
    bool operator==(const KeyMark&) const = default;
};

struct TimelineKeys {
    KeyButtons Buttons;
    std::vector<KeyMark> Marks;  // in key order
};

// What each timeline paint does with the selected layer's keys: sorts them, selects the one
// whose pixel is the cursor's (so the selection follows the cursor, never a click), and
// derives the key buttons from it. Not to be called for a video of duration 0, which the
// timeline does not paint.
TimelineKeys RefreshKeySelection(KeyedLayer& layer, int32_t cursorX, int32_t width,
                                 int64_t videoDuration);

// ADD_KEY: a key at the cursor's time holding the values the preview shows, drawn at
// `previewTime`. Repaint afterwards; the new key is then under the cursor and selected.
void AddKeyAtCursor(KeyedLayer& layer, double timelinePos, int64_t previewTime);

// DEL_KEY: removes the selected key, if any; the last key leaves its values, as the preview
// drawn at `previewTime` shows them, in the live settings. Repaint afterwards.
void DeleteSelectedKey(KeyedLayer& layer, int64_t previewTime);

}  // namespace editors
