#pragma once

#include <cstdint>
#include <vector>

#include "layers/fixed_point.h"
#include "layers/text_record.h"

namespace layers {

// What a shape layer draws; fixed when the layer is made.
inline constexpr int32_t kShapeLines = 0;
inline constexpr int32_t kShapeCurve = 1;
inline constexpr int32_t kShapeRectangle = 2;
inline constexpr int32_t kShapeEllipse = 3;

// Settings of a shape layer, used both as its live settings and as each of its keys. The
// defaults are those the shape editor gives a new shape.
struct TMySign_LAYER {
    double X = 50.0;  // the editor's position boxes; never drawn from
    double Y = 50.0;
    int32_t Opacity = 255;  // keyed
    int64_t Rotation = 0;   // degrees, counter-clockwise (keyed)
    // How far the live points of a layer without keys are already turned, so that a change of
    // Rotation turns them only by the difference.
    int64_t AppliedRotation = 0;
    int32_t RotationDial = 0;
    int32_t LineWidth = 2;
    // Frame pixels. Live points of lines and curves are stored turned; keys hold them unturned.
    // Rectangles and ellipses keep two opposite corners of the unturned box.
    std::vector<TFixedPoint> Points = {TFixedPoint{}};
    uint32_t Color = kRed;
    uint32_t FillColor = kYellow;
    bool Arrow = false;
    int32_t ArrowSize = 8;
    bool Closed = false;
    bool Fill = false;
    int64_t KeyTime = 0;  // keys only
    int32_t SelectedKey = -1;
    bool operator==(const TMySign_LAYER&) const = default;
};

}  // namespace layers
