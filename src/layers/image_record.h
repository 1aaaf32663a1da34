#pragma once

#include <cstdint>

#include "layers/text_record.h"

namespace layers {

// Settings of an image layer, used both as its live settings and as each of its keys. The
// defaults are those of a new layer; the image editor adds the random part of X and Y.
struct TMyImage_LAYER {
    double X = 40;                // left edge, percent of the frame width (keyed)
    double Y = 40;                // top edge, percent of the frame height (keyed)
    int32_t WidthPercent = 100;   // keyed; above 100 the factor is (p / 100) squared
    int32_t HeightPercent = 100;  // keyed
    int32_t Opacity = 255;        // 0..255 (keyed)
    int64_t Rotation = 0;         // degrees, counter-clockwise (keyed)
    int32_t RotationDial = 0;     // the editor dial's 0..360, taken from the last key only
    int32_t BlendMode = 0;        // an imaging::BlendMode value
    bool Tile = false;
    int32_t TileGap = 0;
    bool AutoSize = false;
    double WidthRatio = 0;   // drawn width / editor preview width
    double HeightRatio = 0;  // drawn height / editor preview height; kept for the editor
    int64_t KeyTime = 0;     // keys only
    int32_t SelectedKey = 0;
    bool operator==(const TMyImage_LAYER&) const = default;
};

}  // namespace layers
