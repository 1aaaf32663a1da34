#pragma once

#include <QImage>
#include <cstdint>
#include <vector>

#include "layers/draw_layers.h"
#include "layers/drawn_source.h"
#include "layers/layer_list.h"
#include "layers/layer_renderers.h"

namespace layers {

// The renderers of a preview that is drawn again and again while the user edits the layers
// on the same thread: one copy per layer, kept with its caches and animation while its layer
// stays the same (TLayer::SameAs) and brought in step with it when it was edited
// (TLayer::Follow). Drawing reads the user's layers only; what a draw computed is asked here.
class PreviewRenderers : public DrawnSource {
public:
    // Brings the renderers in step with `layers`, then draws every enabled layer from the
    // bottom up and, for final frames, `effects`, as DrawLayers does.
    void Draw(const LayerList& layers, QImage& frame, bool final, int64_t time,
              const FrameEffectsStep& effects = {}, const FieldContext* fields = nullptr);

    DrawnLayer Drawn(const TLayer& layer) const override;
    // How many copies were made so far; lets tests see that an unchanged layer is kept.
    int Made() const { return m_made; }

private:
    struct Entry {
        const TLayer* Source = nullptr;
        LayerRenderer Renderer;
        DrawnLayer Last;
    };
    void Follow(const LayerList& layers);

    std::vector<Entry> m_entries;  // the bottom layer first
    int m_made = 0;
};

}  // namespace layers
