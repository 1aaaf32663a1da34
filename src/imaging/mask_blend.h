#pragma once

#include <QImage>
#include <cstdint>

#include "imaging/image24.h"
#include "imaging/mask_spans.h"

namespace imaging {

// Blends `colour` through `mask` onto `frame` with their top-left corner at (px, py); pixels
// outside the frame are skipped. Per pixel and channel: a = max(0, mask + opacity - 255),
// frame := frame + floor(a * (colour - frame) / 256), looked up in BlendTable. A white mask
// gives `opacity`, 0x80 gives opacity - 127, black leaves the frame as it is. Colour and mask
// are expected to be the same size; only their common part is used.
void MaskBlend(Image24& frame, const Image24& colour, const Image24& mask, int px, int py,
               uint8_t opacity);
// The same on a 32-bit frame (RGB32 or ARGB32), in place; its alpha is left alone.
void MaskBlend(QImage& frame, const Image24& colour, const Image24& mask, int px, int py,
               uint8_t opacity);

// MaskBlend with rotation about the frame point (cx, cy). For each frame pixel (x, y), with
// dx = 2(x - cx) + 1, dy = 2(y - cy) + 1, s = sin(-angle), c = cos(-angle):
//   source x = (dx c - dy s - 1) / 2 + cx - gx,  source y = (dx s + dy c - 1) / 2 + cy - gy,
// where gx = (frame width - source width) / 2 and gy likewise (integer halves, truncated), so
// the source's centre sits on (cx, cy). The source position rounds to the nearest pixel
// (x0, y0); when that lies inside the source, colour and mask are sampled bilinearly from it
// and its right, lower and lower-right neighbours (clamped to the image) with the weights
// source x - x0 and source y - y0, each channel rounded and clamped to 0..255, then blended as
// in MaskBlend. A positive angle (degrees) turns the image clockwise on the screen.
// MaskBlend at (0, 0) of images the frame's size, only inside `spans` (made from `mask`):
// the same pixels, with the black parts of the mask skipped.
void MaskBlend(QImage& frame, const Image24& colour, const Image24& mask, const MaskSpans& spans,
               uint8_t opacity);

void RotateMaskBlend(Image24& frame, const Image24& colour, const Image24& mask, int cx, int cy,
                     double angle, uint8_t opacity);
void RotateMaskBlend(QImage& frame, const Image24& colour, const Image24& mask, int cx, int cy,
                     double angle, uint8_t opacity);

}  // namespace imaging
