/*
 * Works out the starting values of a new text layer, the percentages of the nine position presets,
 * and the conversion between the tile gap and its knob's pixel position. These are plain functions
 * that share no state.
 */
#include "editors/windows/text_layer_defaults.h"

#include <cmath>

namespace editors {

int32_t NewLayerFontSize(const QString& sizeText) {
    bool ok = false;
    // Text such as "12.5" fails to parse and gives 18; zero and negative integers pass unchanged.
    const int size = sizeText.toInt(&ok);
    return ok ? size : 18;
}

std::unique_ptr<layers::TTextLayer> NewTextLayer(const QStringList& lines,
                                                 const TextStyleValues& style, int randomX,
                                                 int randomY) {
    auto layer = std::make_unique<layers::TTextLayer>(lines);
    layers::TMyTEXT_LAYER fresh;
    fresh.X = 10 + randomX;
    fresh.Y = 30 + randomY;
    fresh.Color = style.colour;
    fresh.FontName = style.fontName;
    fresh.FontSize = NewLayerFontSize(style.sizeText);
    fresh.LineSpacing = style.lineSpacing;
    fresh.FillColor = style.fillColour;
    // Everything else starts at the record's own defaults: opaque, upright, untiled, left
    // aligned, no shadow, stroke or scrolling.
    layer->Settings = fresh;
    return layer;
}

PresetPlace PresetPosition(int index, const layers::TMyTEXT_LAYER& settings,
                           const layers::DrawnLayer& drawn, QSize frame) {
    const double w = frame.width();
    const double h = frame.height();
    const double fs = settings.FontSize;
    const double lw = drawn.Width;
    const double bh = drawn.Height;
    const double lh = drawn.LineHeight;
    // The remainder picks the column, the quotient the row: index 5 is right, middle. A text 320
    // wide in a frame of 1280 centres at 37.5, stored as 38.
    const double xs[] = {fs / w * 100 / 2, (w - lw) / 2 / w * 100, (w - lw - fs / 2) / w * 100};
    const double ys[] = {fs / h * 100, ((h - bh) / 2 + lh) / h * 100, (h - bh + lh / 2) / h * 100};
    // Whole percentages, ties to even.
    return {std::nearbyint(xs[index % 3]), std::nearbyint(ys[index / 3])};
}

int32_t TileGapOfKnob(int32_t knobLeft) {
    return static_cast<int32_t>(std::nearbyint((knobLeft - kGapKnobLeft) * 100.0 / kGapKnobTravel));
}

int32_t GapKnobLeft(int32_t tileGap) {
    // 0.72 is kGapKnobTravel / 100, so change them together. Gap 2 lands on pixel 1, which reads
    // back as 1.
    return static_cast<int32_t>(std::nearbyint(tileGap * 0.72)) + kGapKnobLeft;
}

}  // namespace editors
