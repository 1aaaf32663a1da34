/*
 * Jobs draw through LayerRenderer, which works on a duplicate of a layer or, where Duplicate gives
 * null, on the layer itself. LayerSnapshot copies the enabled layers once, and Renderers
 * duplicates those copies again for one job. The lists run bottom first, so painting in list order
 * puts the topmost layer on last.
 */
#include "layers/layer_renderers.h"

namespace layers {

LayerRenderer::LayerRenderer(TLayer& layer) : m_own(layer.Duplicate()), m_layer(&layer) {
    if (m_own) m_layer = m_own.get();
}

DrawnLayer LayerRenderer::Draw(QImage& frame, bool final, int64_t time,
                               const FieldContext* fields) {
    if (fields)
        m_layer->DrawFilled(frame, final, time, *fields);
    else
        m_layer->Draw(frame, final, time);
    return m_layer->Drawn();
}

void LayerRenderers::Draw(QImage& frame, bool final, int64_t time, const FrameEffectsStep& effects,
                          const FieldContext* fields) {
    for (LayerRenderer& renderer : m_renderers) renderer.Draw(frame, final, time, fields);
    // Previews show the layers alone; only played and encoded frames get the effects.
    if (final && effects) effects(frame, true);
}

imaging::RowRange LayerRenderers::Rows(QImage& frame, int64_t time, const FieldContext* fields) {
    const imaging::TouchedRows touched;
    // Drawn as final, since editing marks that a preview may add would count as changed rows.
    Draw(frame, true, time, {}, fields);
    return touched.Range();
}

LayerSnapshot::LayerSnapshot(const LayerList& layers) {
    for (int index = layers.Count() - 1; index >= 0; --index) {
        TLayer& layer = layers.At(index);
        if (!layer.Enabled) continue;
        std::unique_ptr<TLayer> copy = layer.Duplicate();
        // The pointer is taken before the move below empties `copy`. A layer that gave no copy is
        // still the user's and must outlive the snapshot.
        m_layers.push_back(copy ? copy.get() : &layer);
        if (copy) m_copies.push_back(std::move(copy));
    }
}

LayerRenderers LayerSnapshot::Renderers() const {
    LayerRenderers renderers;
    for (TLayer* layer : m_layers) renderers.Add(*layer);
    return renderers;
}

}  // namespace layers
