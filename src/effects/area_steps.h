#pragma once

#include "imaging/image24.h"

namespace effects {

// The frame effects that move pixels or mix neighbours, on 24-bit images in place. Where the
// rule reads pixels that the same pass has already changed (blur, sharpen), the result is
// exactly that of the pass row by row from the top, left to right; rows that do not depend on
// each other are worked on side by side.

// Every row reversed left to right.
void MirrorHorizontally(imaging::Image24& image);
// The rows reversed top to bottom.
void MirrorVertically(imaging::Image24& image);

// Blocks of size x size from the top-left corner, each filled with the colour of its pixel at
// (block x + (size + 1) / 2, block y + (size + 1) / 2), clamped to the last column and row.
// `scratch` is work space kept between frames.
void Mosaic(imaging::Image24& image, int size, imaging::Image24& scratch);

// `passes` passes with radius passes, passes - 1, ..., 1: each pixel := the average (sum >> 2)
// of the pixels at (x -/+ a, y -/+ a), coordinates clamped into the image.
void Blur(imaging::Image24& image, int passes);

// Radius a: each pixel := clamp((256 centre - 16 * the 8 pixels at offsets -a, 0, +a) / 128),
// the division truncating toward zero.
void Sharpen(imaging::Image24& image, int radius);

// Each pixel := ((255 - q) + p) >> 1 with q the unchanged pixel one row down and one column
// right (clamped; the last row reads itself). `scratch` is work space kept between frames.
void Emboss(imaging::Image24& image, imaging::Image24& scratch);

}  // namespace effects
