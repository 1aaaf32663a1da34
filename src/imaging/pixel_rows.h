#pragma once

#include <QImage>
#include <cstddef>
#include <cstdint>

#include "imaging/image24.h"

namespace imaging {

// A view of B, G, R pixels in rows, three bytes apart (Image24) or four (32-bit QImage, whose
// bytes in memory are B, G, R, A). The table blends work on either through it, so a video
// frame is blended in place without a 24-bit copy. It borrows the pixels of its image.
struct PixelRows {
    uint8_t* Bits = nullptr;
    qsizetype Stride = 0;
    int Width = 0;
    int Height = 0;
    int PixelBytes = 3;

    uint8_t* Pixel(int x, int y) const { return Bits + y * Stride + x * PixelBytes; }
};

PixelRows RowsOf(Image24& image);
// `frame` must hold 32-bit pixels (RGB32 or ARGB32, premultiplied or not); it is detached.
PixelRows RowsOf(QImage& frame);

bool HoldsRgb32(const QImage& frame);

}  // namespace imaging
