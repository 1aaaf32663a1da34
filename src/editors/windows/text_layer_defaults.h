#pragma once

#include <QSize>
#include <QStringList>
#include <cstdint>
#include <memory>

#include "editors/windows/text_style_values.h"
#include "layers/text_layer.h"

namespace editors {

// A new text layer as "Add" makes it: the lines of `Memo1`, the face, size, spacing and
// colours the font window shows, and a place X 10 + `randomX`, Y 30 + `randomY` (each 0 .. 39)
// so that layers added in a row do not cover each other.
std::unique_ptr<layers::TTextLayer> NewTextLayer(const QStringList& lines,
                                                 const TextStyleValues& style, int randomX,
                                                 int randomY);

// The size box's text as a new layer's font size: 18 when it holds no integer.
int32_t NewLayerFontSize(const QString& sizeText);

// The nine position presets, `PicButton1` (top left) to `PicButton9` (bottom right).
struct PresetPlace {
    double X;  // percent
    double Y;
};

// Where preset `index` (0 .. 8, rows top to bottom) puts a text of `settings`' font size and
// of the block the preview drew (`drawn`: its width, height and first line's height), as whole
// percentages of a `frame` sized picture.
PresetPlace PresetPosition(int index, const layers::TMyTEXT_LAYER& settings,
                           const layers::DrawnLayer& drawn, QSize frame);

// The tile gap knob `TITLE_JD` travels 72 pixels from left 639; the gap runs 0 .. 100.
inline constexpr int32_t kGapKnobLeft = 639;
inline constexpr int32_t kGapKnobTravel = 72;
int32_t TileGapOfKnob(int32_t knobLeft);
int32_t GapKnobLeft(int32_t tileGap);

}  // namespace editors
