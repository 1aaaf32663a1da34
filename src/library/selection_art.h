#pragma once

#include "imaging/image24.h"

namespace library {

// The look of the selected cell: a rounded frame in the accent colour with a soft glow
// inwards. The mask says how much of the picture covers each pixel (black: none).
struct SelectionArt {
    imaging::Image24 Mask;
    imaging::Image24 Picture;
};

// Both 66 x 66.
SelectionArt MakeSelectionArt();

}  // namespace library
