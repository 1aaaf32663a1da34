#include "imaging/mask_blend.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "imaging/blend_table.h"

namespace imaging {

namespace {

// One channel: a = max(0, mask + opacity - 255), then the table blend.
inline void BlendOne(const BlendTable& table, uint8_t& frame, int colour, int mask, int opacity) {
    const int alpha = mask + opacity - 255;
    if (alpha <= 0) return;
    frame = static_cast<uint8_t>(frame + table.Lookup(alpha, colour - frame));
}

// Bilinear value of one channel at offset `channel` of the four neighbours, with the
// weights wx, wy; rounded to nearest (ties to even) and clamped to 0..255.
inline int Sample(const uint8_t* p00, const uint8_t* p10, const uint8_t* p01, const uint8_t* p11,
                  int channel, double wx, double wy) {
    const double top = p00[channel] + wx * (p10[channel] - p00[channel]);
    const double bottom = p01[channel] + wx * (p11[channel] - p01[channel]);
    const double value = std::nearbyint(top + wy * (bottom - top));
    return static_cast<int>(std::clamp(value, 0.0, 255.0));
}

}  // namespace

void MaskBlend(Image24& frame, const Image24& colour, const Image24& mask, int px, int py,
               uint8_t opacity) {
    const int width = std::min(colour.Width(), mask.Width());
    const int height = std::min(colour.Height(), mask.Height());
    const int left = std::max(0, -px);
    const int top = std::max(0, -py);
    const int right = std::min(width, frame.Width() - px);
    const int bottom = std::min(height, frame.Height() - py);
    if (left >= right || top >= bottom || opacity == 0) return;
    const BlendTable& table = BlendTable::Instance();
    for (int y = top; y < bottom; ++y) {
        const uint8_t* c = colour.Pixel(left, y);
        const uint8_t* m = mask.Pixel(left, y);
        uint8_t* f = frame.Pixel(px + left, py + y);
        for (int n = 3 * (right - left); n > 0; --n, ++c, ++m, ++f)
            BlendOne(table, *f, *c, *m, opacity);
    }
}

void RotateMaskBlend(Image24& frame, const Image24& colour, const Image24& mask, int cx, int cy,
                     double angle, uint8_t opacity) {
    const int width = std::min(colour.Width(), mask.Width());
    const int height = std::min(colour.Height(), mask.Height());
    if (width <= 0 || height <= 0 || frame.IsEmpty() || opacity == 0) return;
    const double radians = -angle * std::numbers::pi / 180.0;
    const double s = std::sin(radians);
    const double c = std::cos(radians);
    const int gx = (frame.Width() - width) / 2;
    const int gy = (frame.Height() - height) / 2;
    const BlendTable& table = BlendTable::Instance();
    for (int y = 0; y < frame.Height(); ++y) {
        const double dy = 2.0 * (y - cy) + 1.0;
        uint8_t* f = frame.Pixel(0, y);
        for (int x = 0; x < frame.Width(); ++x, f += 3) {
            const double dx = 2.0 * (x - cx) + 1.0;
            const double sx = (dx * c - dy * s - 1.0) / 2.0 + cx - gx;
            const double sy = (dx * s + dy * c - 1.0) / 2.0 + cy - gy;
            const double rx = std::nearbyint(sx);
            const double ry = std::nearbyint(sy);
            if (rx < 0.0 || ry < 0.0 || rx >= width || ry >= height) continue;
            const int x0 = static_cast<int>(rx);
            const int y0 = static_cast<int>(ry);
            const int x1 = std::min(x0 + 1, width - 1);
            const int y1 = std::min(y0 + 1, height - 1);
            const double wx = sx - rx;
            const double wy = sy - ry;
            const uint8_t* c00 = colour.Pixel(x0, y0);
            const uint8_t* c10 = colour.Pixel(x1, y0);
            const uint8_t* c01 = colour.Pixel(x0, y1);
            const uint8_t* c11 = colour.Pixel(x1, y1);
            const uint8_t* m00 = mask.Pixel(x0, y0);
            const uint8_t* m10 = mask.Pixel(x1, y0);
            const uint8_t* m01 = mask.Pixel(x0, y1);
            const uint8_t* m11 = mask.Pixel(x1, y1);
            for (int channel = 0; channel < 3; ++channel) {
                const int colourValue = Sample(c00, c10, c01, c11, channel, wx, wy);
                const int maskValue = Sample(m00, m10, m01, m11, channel, wx, wy);
                BlendOne(table, f[channel], colourValue, maskValue, opacity);
            }
        }
    }
}

}  // namespace imaging
