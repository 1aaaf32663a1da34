#pragma once

#include <QImage>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

#include "effects/frame_effects.h"
#include "layers/draw_layers.h"
#include "layers/layer_renderers.h"

// The preview player's per-frame work: the layers and the frame effects exactly as the batch
// draws them, except that a frame arriving while the effect pipeline is busy elsewhere is shown
// without effects rather than waiting. Called on the player's video thread with the frame
// borrowed for the call; it keeps nothing of the frame.
//
// The frames are drawn by renderers made from a snapshot of the layers, never from the layers
// the user edits on the user-interface thread: LayersChanged takes a new snapshot there, and the
// next frame swaps it in.
class PreviewHook {
public:
    explicit PreviewHook(const layers::LayerList& layers) : m_layers(layers) {}
    PreviewHook(const PreviewHook&) = delete;
    PreviewHook& operator=(const PreviewHook&) = delete;

    // Null draws the layers only.
    void SetFrameEffects(effects::FrameEffects* effects) { m_effects.store(effects); }

    // The job whose fields text layers fill; null draws every line as written.
    void SetFields(std::shared_ptr<const layers::FieldContext> fields) {
        const std::lock_guard lock(m_fieldsMutex);
        m_fields = std::move(fields);
    }

    // On the thread that edits the layers, after they changed: the frames from the next on
    // draw the layers as they are now. Reads the layers only.
    void LayersChanged() {
        auto next =
            std::make_unique<layers::LayerRenderers>(layers::LayerSnapshot(m_layers).Renderers());
        std::unique_ptr<layers::LayerRenderers> replaced;
        const std::lock_guard lock(m_nextMutex);
        replaced = std::move(m_next);
        m_next = std::move(next);
    }

    void operator()(QImage& frame, int64_t timeUs) {
        std::shared_ptr<const layers::FieldContext> fields;
        {
            const std::lock_guard lock(m_fieldsMutex);
            fields = m_fields;
        }
        // The still picture is drawn on the user-interface thread, a played one on the video
        // thread; one at a time uses the renderers.
        const std::lock_guard draw(m_drawMutex);
        std::unique_ptr<layers::LayerRenderers> replaced;
        {
            const std::lock_guard lock(m_nextMutex);
            if (m_next) {
                replaced = std::move(m_renderers);
                m_renderers = std::move(m_next);
            }
        }
        if (m_renderers)
            m_renderers->Draw(frame, true, timeUs, m_effectsStep, fields.get());
        else
            m_effectsStep(frame, true);
    }

private:
    const layers::LayerList& m_layers;
    std::atomic<effects::FrameEffects*> m_effects{nullptr};
    std::mutex m_fieldsMutex;
    std::shared_ptr<const layers::FieldContext> m_fields;
    // Made on the user-interface thread, waiting for the next frame.
    std::mutex m_nextMutex;
    std::unique_ptr<layers::LayerRenderers> m_next;
    // The ones frames are drawn with.
    std::mutex m_drawMutex;
    std::unique_ptr<layers::LayerRenderers> m_renderers;
    // Made once so that a frame allocates nothing here.
    const layers::FrameEffectsStep m_effectsStep = [this](QImage& frame, bool final) {
        effects::FrameEffects* effects = m_effects.load();
        if (effects && !effects->EffectsBusy.load()) effects->ApplyFrameEffects(frame, final);
    };
};
