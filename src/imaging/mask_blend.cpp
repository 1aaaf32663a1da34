#include "imaging/mask_blend.h"

#include <algorithm>

#include "imaging/blend_table.h"
#include "imaging/parallel_rows.h"
#include "imaging/pixel_rows.h"
#include "imaging/rotate_sample.h"

namespace imaging {

namespace {

void BlendRows(const PixelRows& frame, const Image24& colour, const Image24& mask, int px, int py,
               uint8_t opacity) {
    const int width = std::min(colour.Width(), mask.Width());
    const int height = std::min(colour.Height(), mask.Height());
    const int left = std::max(0, -px);
    const int top = std::max(0, -py);
    const int right = std::min(width, frame.Width - px);
    const int bottom = std::min(height, frame.Height - py);
    if (left >= right || top >= bottom || opacity == 0) return;
    const BlendTable& table = BlendTable::Instance();
    // A channel changes only where mask + opacity > 255.
    const int threshold = 255 - opacity;
    const int step = frame.PixelBytes;
    auto rows = [&](int begin, int end) {
        for (int y = top + begin; y < top + end; ++y) {
            const uint8_t* c = colour.Pixel(left, y);
            const uint8_t* m = mask.Pixel(left, y);
            uint8_t* f = frame.Pixel(px + left, py + y);
            for (int x = left; x < right; ++x, c += 3, m += 3, f += step) {
                for (int channel = 0; channel < 3; ++channel) {
                    if (m[channel] <= threshold) continue;
                    const int alpha = m[channel] - threshold;
                    f[channel] = static_cast<uint8_t>(f[channel] +
                                                      table.Lookup(alpha, c[channel] - f[channel]));
                }
            }
        }
    };
    ForRowBands(bottom - top, static_cast<int64_t>(right - left) * (bottom - top), rows);
}

void RotateBlendRows(const PixelRows& frame, const Image24& colour, const Image24& mask, int cx,
                     int cy, double angle, uint8_t opacity) {
    if (frame.Width <= 0 || frame.Height <= 0 || opacity == 0) return;
    Image24 sampledColour;
    Image24 sampledMask;
    RotateSample(ImagePairSource(colour, mask), frame.Width, frame.Height, cx, cy, angle,
                 sampledColour, sampledMask);
    BlendRows(frame, sampledColour, sampledMask, 0, 0, opacity);
}

}  // namespace

void MaskBlend(Image24& frame, const Image24& colour, const Image24& mask, int px, int py,
               uint8_t opacity) {
    BlendRows(RowsOf(frame), colour, mask, px, py, opacity);
}

void MaskBlend(QImage& frame, const Image24& colour, const Image24& mask, int px, int py,
               uint8_t opacity) {
    BlendRows(RowsOf(frame), colour, mask, px, py, opacity);
}

void RotateMaskBlend(Image24& frame, const Image24& colour, const Image24& mask, int cx, int cy,
                     double angle, uint8_t opacity) {
    RotateBlendRows(RowsOf(frame), colour, mask, cx, cy, angle, opacity);
}

void RotateMaskBlend(QImage& frame, const Image24& colour, const Image24& mask, int cx, int cy,
                     double angle, uint8_t opacity) {
    RotateBlendRows(RowsOf(frame), colour, mask, cx, cy, angle, opacity);
}

}  // namespace imaging
