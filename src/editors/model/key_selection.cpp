/*
 * Ties the selected key to the play cursor and derives the key buttons from it. Every refresh
 * works the selection out anew, so adding or removing a key needs no index upkeep here, only a
 * refresh afterwards.
 */
#include "editors/model/key_selection.h"

#include "editors/model/editor_state.h"
#include "editors/model/timeline_geometry.h"

namespace editors {
namespace {

KeyButtons ButtonsForSelectedKey(int index, int count) {
    KeyButtons buttons;
    buttons.Delete = true;
    if (count > 1) {
        buttons.Previous = index > 0;
        buttons.Next = index < count - 1;
    }
    return buttons;
}

}  // namespace

TimelineKeys RefreshKeySelection(KeyedLayer& layer, int32_t cursorX, int32_t width,
                                 int64_t videoDuration) {
    TimelineKeys result;
    layer.SetSelectedKey(-1);
    result.Buttons.Add = true;
    // Sorting comes before any index is taken, as it may renumber the keys.
    layer.SortKeys();

    const int count = layer.KeyCount();
    result.Marks.reserve(count);
    for (int j = 0; j < count; ++j) {
        const int32_t offset = KeyOffset(layer.KeyTime(j), width, videoDuration);
        const bool selected = KeyMarkX(offset) == cursorX;
        if (selected) {
            // Keys close in time can share a pixel. Each of their marks is then selected, but the
            // last one's index stays.
            layer.SetSelectedKey(j);
            result.Buttons = ButtonsForSelectedKey(j, count);
        }
        result.Marks.push_back({offset, selected});
    }
    return result;
}

void AddKeyAtCursor(KeyedLayer& layer, double timelinePos, int64_t previewTime) {
    layer.AddShownKeyAt(DrawTimeOf(timelinePos), previewTime);
}

void DeleteSelectedKey(KeyedLayer& layer, int64_t previewTime) {
    if (!layer.HasSelectedKey()) return;
    // The values must be taken while the key still exists to be evaluated.
    if (layer.KeyCount() == 1) layer.TakeValuesAt(previewTime);
    layer.RemoveKey(layer.SelectedKey());
}

}  // namespace editors
