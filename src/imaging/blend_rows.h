#pragma once

#include <cstdint>

#include "imaging/image24.h"
#include "imaging/mask_spans.h"
#include "imaging/pixel_rows.h"

namespace imaging {

// The placing, clipping and sharing out of the table blends; what happens to each pixel is
// the caller's RowBlender.

// Blends `count` pixels of one row: frame pixels a frame pixel apart, colour and mask pixels
// three bytes apart. A channel changes only where its mask is above `threshold`
// (255 - opacity).
using RowBlender = void (*)(uint8_t* frame, const uint8_t* colour, const uint8_t* mask, int count,
                            int threshold);

// `colour` and `mask` with their top-left corner at (px, py), clipped to the frame.
void BlendPlaced(const PixelRows& frame, const Image24& colour, const Image24& mask, int px, int py,
                 uint8_t opacity, RowBlender blend);

// Pictures the frame's size, at (0, 0), only inside `spans` (made from `mask`).
void BlendInSpans(const PixelRows& frame, const Image24& colour, const Image24& mask,
                  const MaskSpans& spans, uint8_t opacity, RowBlender blend);

// Turned about (cx, cy) by `angle` degrees, sampled as RotateSample does.
void BlendTurned(const PixelRows& frame, const Image24& colour, const Image24& mask, int cx, int cy,
                 double angle, uint8_t opacity, RowBlender blend);

}  // namespace imaging
