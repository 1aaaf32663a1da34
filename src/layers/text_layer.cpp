/*
 * Holds a text layer's lines, settings and keys, and prepares each draw of them. Draw and
 * DrawFilled both end in DrawLines, which evaluates the keys into m_now, fills the fields if a job
 * is given, settles font size and spacing, and passes a context to the tiled or direct drawing
 * code. Settings and Lines are not changed by drawing. Keys owns the key records and LastKey
 * points at one of them, so the two have to be updated together.
 */
#include "layers/text_layer.h"

#include <algorithm>
#include <cmath>

#include "imaging/pixel_rows.h"
#include "layers/interpolation.h"
#include "layers/key_copy.h"
#include "layers/key_lookup.h"
#include "layers/text_draw.h"
#include "layers/text_fields.h"

namespace layers {

namespace {

constexpr double kFarthestSpacing = 1e6;

// False before the first key; `startTime` is the first key's time, 0 without keys.
bool EvaluateAt(const TTextLayer& layer, int64_t time, TMyTEXT_LAYER& now, int64_t& startTime) {
    // Starting from the live settings gives a value for whatever the keys do not supply.
    now = layer.Settings;
    return EvaluateKeys(layer.Keys, time, now, startTime, TakePlaceFromLastKey<TMyTEXT_LAYER>,
                        InterpolatePlace<TMyTEXT_LAYER>);
}

}  // namespace

TMyTEXT_LAYER KeyedValuesAt(const TTextLayer& layer, int64_t time, bool* shown) {
    TMyTEXT_LAYER now;
    int64_t startTime = 0;
    // The values are returned even when the layer is not shown at `time`; a caller that cares
    // passes `shown`.
    const bool drawn = EvaluateAt(layer, time, now, startTime);
    if (shown) *shown = drawn;
    return now;
}

TTextLayer::TTextLayer(QStringList lines)
    : TLayer(kText), Lines(std::move(lines)), m_cache(std::make_unique<TextDrawCache>()) {}

// Defined here, where TextDrawCache is a complete type, as the unique_ptr needs to delete it.
TTextLayer::~TTextLayer() = default;

void TTextLayer::AddKey() {
    Keys.push_back(std::make_unique<TMyTEXT_LAYER>(Settings));
    // This stays valid when the vector grows, because the vector moves the unique_ptrs and not the
    // records they own.
    LastKey = Keys.back().get();
}

void TTextLayer::AddKeyAt(int64_t time) {
    // Set first, because KeyedValuesAt starts from a copy of Settings and the new key gets its
    // time that way. The values are evaluated before the push, so the new key has no part in them.
    Settings.KeyTime = time;
    Keys.push_back(std::make_unique<TMyTEXT_LAYER>(KeyedValuesAt(*this, time)));
    LastKey = Keys.back().get();
}

std::unique_ptr<TLayer> TTextLayer::Duplicate() const {
    auto copy = std::make_unique<TTextLayer>(Lines);
    copy->Enabled = Enabled;
    copy->DrawTime = DrawTime;
    copy->Settings = Settings;
    // LastKey must point into the copy's own Keys, so it is taken from CopyKeys and not assigned
    // from this layer.
    copy->LastKey = CopyKeys(Keys, LastKey, copy->Keys);
    return copy;
}

bool TTextLayer::Follow(const TLayer& source) {
    const auto* text = dynamic_cast<const TTextLayer*>(&source);
    // A layer of another kind is refused before anything has been changed.
    if (!text) return false;
    Enabled = text->Enabled;
    Lines = text->Lines;
    Settings = text->Settings;
    LastKey = CopyKeys(text->Keys, text->LastKey, Keys);
    return true;
}

DrawnLayer TTextLayer::Drawn() const {
    return m_drawn;
}

bool TTextLayer::SameAs(const TLayer& other) const {
    const auto* text = dynamic_cast<const TTextLayer*>(&other);
    return text && text->Enabled == Enabled && text->Lines == Lines && text->Settings == Settings &&
           SameKeys(text->Keys, Keys);
}

void TTextLayer::Draw(QImage& frame, bool final, int64_t time) {
    DrawLines(frame, final, time, nullptr);
}

void TTextLayer::DrawFilled(QImage& frame, bool final, int64_t time, const FieldContext& fields) {
    DrawLines(frame, final, time, &fields);
}

void TTextLayer::DrawLines(QImage& frame, bool final, int64_t time, const FieldContext* fields) {
    if (Lines.isEmpty() || !imaging::HoldsRgb32(frame) || frame.isNull()) return;
    int64_t startTime = 0;
    if (!EvaluateAt(*this, time, m_now, startTime) || m_now.Opacity == 0) return;
    const TMyTEXT_LAYER& s = m_now;

    const QStringList* lines = &Lines;
    // Draw passes no fields, so braces then appear as written. The filled text goes to m_filled,
    // leaving the placeholders in Lines to be filled again for the next frame's time.
    if (fields && MayHoldFields(Lines)) {
        m_filled.resize(Lines.size());
        for (qsizetype k = 0; k < Lines.size(); ++k)
            m_filled[k] = FillFields(Lines[k], *fields, time);
        lines = &m_filled;
    }
    TextDrawContext context{s, m_drawn, *lines, *m_cache};
    // Sizes are kept where their sums over many lines still fit int; the text object draws
    // no cell above 4000 pixels anyway.
    const auto bounded = [](double value) {
        // std::clamp lets NaN through, and converting NaN to int is undefined.
        if (std::isnan(value)) return 0;
        return static_cast<int>(
            std::nearbyint(std::clamp(value, -kFarthestSpacing, kFarthestSpacing)));
    };
    if (s.AutoSize) {
        // The font follows the frame's width and the spacing its height: a ratio of 0.05 at width
        // 1920 gives 96, and 0.01 at height 1080 gives 10.8, rounded to 11.
        context.FontSize = bounded(frame.width() * s.FontSizeRatio);
        context.Spacing = bounded(frame.height() * s.LineSpacingRatio);
    } else {
        context.FontSize = s.FontSize;
        context.Spacing = bounded(s.LineSpacing);
    }
    DrawTime = time;
    context.Final = final;
    context.StartTime = startTime;
    context.DrawTime = time;
    if (s.Tile)
        DrawTiledText(context, frame);
    else
        DrawDirectText(context, frame);
}

}  // namespace layers
