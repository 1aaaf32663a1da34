#pragma once

#include <QImage>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

#include "layers/layer.h"
#include "layers/text_record.h"

namespace layers {

struct TextDrawCache;

// Lines of text drawn into frames: plain, with a shadow, outlined, along an elliptical arc,
// tiled over the whole frame, or scrolling through a box. X, Y, opacity and rotation are
// keyed; every other setting holds for the whole layer.
class TTextLayer : public TLayer {
public:
    explicit TTextLayer(QStringList lines);
    ~TTextLayer() override;

    // Draws into `frame` (32-bit) at `time`. Evaluates the keys into Settings first and writes
    // back what it measured and covered (TextWidth, TextHeight, LineHeight, Bounds).
    void Draw(QImage& frame, bool final, int64_t time) override;
    // Draw with the lines' fields filled for the job and the frame at `time`.
    void DrawFilled(QImage& frame, bool final, int64_t time, const FieldContext& fields) override;
    // Appends a copy of Settings to Keys; the caller then sets its KeyTime.
    void AddKey() override;
    // A copy with its own caches (see TLayer).
    std::unique_ptr<TLayer> Duplicate() const override;
    DrawnLayer Drawn() const override;

    QStringList Lines;
    TMyTEXT_LAYER Settings;
    std::vector<std::unique_ptr<TMyTEXT_LAYER>> Keys;
    TMyTEXT_LAYER* LastKey = nullptr;

private:
    // Takes X, Y, opacity and rotation for `time` from the keys. False when the layer is not
    // shown yet (before its first key); `startTime` is the first key's time, 0 without keys.
    bool EvaluateKeys(int64_t time, int64_t& startTime);
    void DrawLines(QImage& frame, bool final, int64_t time, const FieldContext* fields);

    // Outlines and tile images kept between frames; none of it changes a pixel.
    std::unique_ptr<TextDrawCache> m_cache;
    // The lines as filled for the last frame; a line whose text did not change is the same
    // string again, so its outline and coverage come from the caches.
    QStringList m_filled;
};

}  // namespace layers
