#pragma once

#include <QImage>

#include "imaging/image24.h"

namespace layers {

// A picture as the image layer keeps it: its colours over white in `colour`, its alpha as grey
// in `mask` (white for a picture without alpha). Each channel is
// (c * a + 255 * (255 - a) + 127) / 255, so opaque pixels keep their colour exactly and fully
// transparent ones become white. A picture with a side above imaging::kLargestSide is first
// shrunk to fit within it, keeping its aspect ratio.
void RenderOverWhite(const QImage& picture, imaging::Image24& colour, imaging::Image24& mask);

}  // namespace layers
