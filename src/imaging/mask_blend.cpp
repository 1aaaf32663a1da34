/*
 * Blends a colour picture through a mask onto a frame, either upright, inside known spans or
 * turned. The entry points turn the frame into a PixelRows view, pick the BlendRun that matches
 * its pixel size, and hand both to BlendPlaced, BlendInSpans or BlendTurned, which take the run as
 * an argument. The pixel arithmetic is thus the same for 24-bit and 32-bit frames.
 */
#include "imaging/mask_blend.h"

#include <algorithm>

#include "imaging/blend_rows.h"
#include "imaging/pixel_rows.h"

namespace imaging {

namespace {

// One run of pixels: per channel, a = max(0, mask + opacity - 255), then
// frame + floor(a * (colour - frame) / 256), which is exactly the BlendTable entry; computed
// rather than looked up so the compiler can keep it in vector registers.
template <int Step>
inline void BlendRun(uint8_t* f, const uint8_t* c, const uint8_t* m, int count, int threshold) {
    for (; count > 0; --count, c += 3, m += 3, f += Step) {
        for (int channel = 0; channel < 3; ++channel) {
            // With threshold 55, a mask of 0x80 gives alpha 73, and a mask of 55 or less gives 0,
            // which keeps the frame's value.
            const int alpha = std::max(0, m[channel] - threshold);
            // The shift rounds down for negative products too: frame 100, colour 50 and alpha 73
            // give -3650 >> 8 = -15, so 85.
            f[channel] =
                static_cast<uint8_t>(f[channel] + ((alpha * (c[channel] - f[channel])) >> 8));
        }
    }
}

// An empty view has PixelBytes 3 by default and so gets the three-byte run.
RowBlender MaskRun(int step) {
    return step == 4 ? BlendRun<4> : BlendRun<3>;
}

}  // namespace

void MaskBlend(Image24& frame, const Image24& colour, const Image24& mask, int px, int py,
               uint8_t opacity) {
    const PixelRows rows = RowsOf(frame);
    BlendPlaced(rows, colour, mask, px, py, opacity, MaskRun(rows.PixelBytes));
}

void MaskBlend(QImage& frame, const Image24& colour, const Image24& mask, int px, int py,
               uint8_t opacity) {
    const PixelRows rows = RowsOf(frame);
    BlendPlaced(rows, colour, mask, px, py, opacity, MaskRun(rows.PixelBytes));
}

void MaskBlend(QImage& frame, const Image24& colour, const Image24& mask, const MaskSpans& spans,
               uint8_t opacity) {
    const PixelRows rows = RowsOf(frame);
    BlendInSpans(rows, colour, mask, spans, opacity, MaskRun(rows.PixelBytes));
}

void RotateMaskBlend(Image24& frame, const Image24& colour, const Image24& mask, int cx, int cy,
                     double angle, uint8_t opacity) {
    const PixelRows rows = RowsOf(frame);
    BlendTurned(rows, colour, mask, cx, cy, angle, opacity, MaskRun(rows.PixelBytes));
}

void RotateMaskBlend(QImage& frame, const Image24& colour, const Image24& mask, int cx, int cy,
                     double angle, uint8_t opacity) {
    const PixelRows rows = RowsOf(frame);
    BlendTurned(rows, colour, mask, cx, cy, angle, opacity, MaskRun(rows.PixelBytes));
}

}  // namespace imaging
