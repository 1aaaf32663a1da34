/*
 * Each Draw first matches the kept renderers to the user's layers by address, then paints the
 * enabled ones and notes what each draw computed. Drawn looks that up by the same address, so it
 * must be asked with the user's layer, not with a copy.
 */
#include "layers/preview_renderers.h"

#include <algorithm>
#include <utility>

namespace layers {

void PreviewRenderers::Follow(const LayerList& layers) {
    std::vector<Entry> next;
    next.reserve(static_cast<std::size_t>(layers.Count()));
    for (int index = layers.Count() - 1; index >= 0; --index) {
        TLayer& layer = layers.At(index);
        const auto kept = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) {
            return e.Source == &layer && e.Renderer.Copied();
        });
        // An edited layer's copy takes the edit and keeps its caches.
        if (kept != m_entries.end() &&
            (layer.SameAs(kept->Renderer.Layer()) || kept->Renderer.Follow(layer))) {
            next.push_back(std::move(*kept));
            m_entries.erase(kept);
        } else {
            next.push_back({&layer, LayerRenderer(layer), {}});
            ++m_made;
        }
    }
    // Entries still in the old list, such as those of removed layers, are freed here with their
    // copies.
    m_entries = std::move(next);
}

void PreviewRenderers::Draw(const LayerList& layers, QImage& frame, bool final, int64_t time,
                            const FrameEffectsStep& effects, const FieldContext* fields) {
    Follow(layers);
    // A disabled layer is kept in step but not drawn, and its Last stays from the draw before.
    for (Entry& entry : m_entries)
        if (entry.Source->Enabled) entry.Last = entry.Renderer.Draw(frame, final, time, fields);
    // Previews show the layers alone; only played and encoded frames get the effects.
    if (final && effects) effects(frame, true);
}

DrawnLayer PreviewRenderers::Drawn(const TLayer& layer) const {
    for (const Entry& entry : m_entries)
        if (entry.Source == &layer) return entry.Last;
    return {};
}

}  // namespace layers
