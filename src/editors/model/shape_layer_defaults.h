#pragma once

#include <cstdint>
#include <memory>

#include "layers/sign_layer.h"

namespace editors {

// What the shape controls hold when "Add" starts a new shape: the options of the chosen
// type, the others left at their defaults.
struct ShapeOptions {
    int32_t ShapeKind = layers::kShapeLines;
    uint32_t Color = layers::kRed;
    int32_t LineWidth = 2;
    bool Arrow = false;
    int32_t ArrowSize = 8;
    bool Closed = false;
    bool Fill = false;
    uint32_t FillColor = layers::kYellow;
};

// A new shape with its single starting point, at full opacity and unturned, marked as being
// drawn.
std::unique_ptr<layers::TSignLayer> NewSignLayer(const ShapeOptions& options);

}  // namespace editors
