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

    // Draws into `frame` (32-bit) at `time` from Settings with the keys evaluated for `time`
    // (KeyedValuesAt); Settings and Keys stay as they are. What it measured and covered is kept
    // for Drawn().
    void Draw(QImage& frame, bool final, int64_t time) override;
    // Draw with the lines' fields filled for the job and the frame at `time`.
    void DrawFilled(QImage& frame, bool final, int64_t time, const FieldContext& fields) override;
    // Appends a copy of Settings to Keys; the caller then sets its KeyTime.
    void AddKey() override;
    // Appends the values a draw at `time` takes (KeyedValuesAt), keyed at `time`; the live
    // KeyTime becomes `time` too.
    void AddKeyAt(int64_t time) override;
    // A copy with its own caches (see TLayer).
    std::unique_ptr<TLayer> Duplicate() const override;
    DrawnLayer Drawn() const override;

    QStringList Lines;
    TMyTEXT_LAYER Settings;
    std::vector<std::unique_ptr<TMyTEXT_LAYER>> Keys;
    TMyTEXT_LAYER* LastKey = nullptr;

    // Whether a copy holds the same lines, settings and keys, so that it draws as this one does.
    bool SameAs(const TLayer& other) const override;
    bool Follow(const TLayer& source) override;

private:
    void DrawLines(QImage& frame, bool final, int64_t time, const FieldContext* fields);

    // Outlines and tile images kept between frames; none of it changes a pixel.
    std::unique_ptr<TextDrawCache> m_cache;
    // The lines as filled for the last frame; a line whose text did not change is the same
    // string again, so its outline and coverage come from the caches.
    QStringList m_filled;
    // The settings of the draw in progress, the keys evaluated; kept to reuse its storage.
    TMyTEXT_LAYER m_now;
    DrawnLayer m_drawn;
};

// Settings as a draw at `time` takes them: X, Y, opacity, rotation and the dial from the keys,
// the rest as they stand. Before the first key (when nothing is drawn) and without keys, the
// live settings. `shown` is set false before the first key.
TMyTEXT_LAYER KeyedValuesAt(const TTextLayer& layer, int64_t time, bool* shown = nullptr);

}  // namespace layers
