#pragma once

#include <QImage>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

#include "effects/frame_effects.h"
#include "layers/draw_layers.h"

// The preview player's per-frame work: the layers and the frame effects exactly as the batch
// draws them, except that a frame arriving while the effect pipeline is busy elsewhere is shown
// without effects rather than waiting. Called on the player's video thread with the frame
// borrowed for the call; it keeps nothing of the frame.
class PreviewHook {
public:
    explicit PreviewHook(layers::LayerList& layers) : m_layers(layers) {}
    PreviewHook(const PreviewHook&) = delete;
    PreviewHook& operator=(const PreviewHook&) = delete;

    // Null draws the layers only.
    void SetFrameEffects(effects::FrameEffects* effects) { m_effects.store(effects); }

    // The job whose fields text layers fill; null draws every line as written.
    void SetFields(std::shared_ptr<const layers::FieldContext> fields) {
        const std::lock_guard lock(m_fieldsMutex);
        m_fields = std::move(fields);
    }

    void operator()(QImage& frame, int64_t timeUs) {
        std::shared_ptr<const layers::FieldContext> fields;
        {
            const std::lock_guard lock(m_fieldsMutex);
            fields = m_fields;
        }
        layers::DrawLayers(m_layers, frame, true, timeUs, m_effectsStep, fields.get());
    }

private:
    layers::LayerList& m_layers;
    std::atomic<effects::FrameEffects*> m_effects{nullptr};
    std::mutex m_fieldsMutex;
    std::shared_ptr<const layers::FieldContext> m_fields;
    // Made once so that a frame allocates nothing here.
    const layers::FrameEffectsStep m_effectsStep = [this](QImage& frame, bool final) {
        effects::FrameEffects* effects = m_effects.load();
        if (effects && !effects->EffectsBusy.load()) effects->ApplyFrameEffects(frame, final);
    };
};
