#pragma once

#include <QImage>
#include <cstdint>
#include <memory>
#include <vector>

#include "imaging/touched_rows.h"
#include "layers/draw_layers.h"
#include "layers/layer.h"
#include "layers/layer_list.h"
#include "layers/text_fields.h"

namespace layers {

// One layer as one job draws it: a copy of the user's layer (TLayer::Duplicate) whose evaluated
// keys, caches, animation and measurements are its own, so that drawing it changes nothing the
// editors or another job see. A kind that makes no copy is drawn as it is.
class LayerRenderer {
public:
    explicit LayerRenderer(TLayer& layer);

    // Draws into `frame` at `time`, with the lines' fields filled when `fields` is given, and
    // returns what the draw computed.
    DrawnLayer Draw(QImage& frame, bool final, int64_t time, const FieldContext* fields = nullptr);

    // The layer it draws: its own copy, or the user's layer of a kind that makes none.
    const TLayer& Layer() const { return *m_layer; }
    bool Copied() const { return m_own != nullptr; }
    // Makes its copy draw as `source`, the layer it was made from, now does (TLayer::Follow).
    bool Follow(const TLayer& source) { return m_own && m_own->Follow(source); }

private:
    std::unique_ptr<TLayer> m_own;
    TLayer* m_layer;
};

// The renderers of one job: every enabled layer of a snapshot, drawn by DrawLayers' protocol.
// Used by one thread at a time; another job has renderers of its own.
class LayerRenderers {
public:
    LayerRenderers() = default;
    LayerRenderers(LayerRenderers&&) = default;
    LayerRenderers& operator=(LayerRenderers&&) = default;

    void Add(TLayer& layer) { m_renderers.emplace_back(layer); }
    int Count() const { return static_cast<int>(m_renderers.size()); }

    // Every layer from the bottom up, then for final frames `effects` when one is given.
    void Draw(QImage& frame, bool final, int64_t time, const FrameEffectsStep& effects = {},
              const FieldContext* fields = nullptr);
    // The rows Draw would change at `time` (without effects), found by drawing into `frame`,
    // whose pixels are spoilt.
    imaging::RowRange Rows(QImage& frame, int64_t time, const FieldContext* fields = nullptr);

private:
    std::vector<LayerRenderer> m_renderers;  // the bottom layer first
};

// The user's layers as they stood when it was made (the enabled ones, copied), from which each
// job of a batch makes its own renderers while the layers themselves may be edited again.
class LayerSnapshot {
public:
    LayerSnapshot() = default;
    explicit LayerSnapshot(const LayerList& layers);

    bool Empty() const { return m_layers.empty(); }
    // Renderers of their own for one job. Reads the snapshot only, so jobs may call it at the
    // same time.
    LayerRenderers Renderers() const;

private:
    std::vector<std::unique_ptr<TLayer>> m_copies;
    std::vector<TLayer*>
        m_layers;  // the bottom layer first: copies, or the kinds drawn as they are
};

}  // namespace layers
