#include "imaging/mask_blend.h"

#include <algorithm>

#include "imaging/blend_table.h"
#include "imaging/parallel_rows.h"
#include "imaging/pixel_rows.h"
#include "imaging/rotate_sample.h"

namespace imaging {

namespace {

// One run of pixels: per channel, a = max(0, mask + opacity - 255), then
// frame + floor(a * (colour - frame) / 256), which is exactly the BlendTable entry; computed
// rather than looked up so the compiler can keep it in vector registers.
template <int Step>
inline void BlendRun(uint8_t* f, const uint8_t* c, const uint8_t* m, int count, int threshold) {
    for (; count > 0; --count, c += 3, m += 3, f += Step) {
        for (int channel = 0; channel < 3; ++channel) {
            const int alpha = std::max(0, m[channel] - threshold);
            f[channel] =
                static_cast<uint8_t>(f[channel] + ((alpha * (c[channel] - f[channel])) >> 8));
        }
    }
}

inline void BlendRun(uint8_t* f, int step, const uint8_t* c, const uint8_t* m, int count,
                     int threshold) {
    if (step == 4)
        BlendRun<4>(f, c, m, count, threshold);
    else
        BlendRun<3>(f, c, m, count, threshold);
}

void BlendRows(const PixelRows& frame, const Image24& colour, const Image24& mask, int px, int py,
               uint8_t opacity) {
    const int width = std::min(colour.Width(), mask.Width());
    const int height = std::min(colour.Height(), mask.Height());
    const int left = std::max(0, -px);
    const int top = std::max(0, -py);
    const int right = std::min(width, frame.Width - px);
    const int bottom = std::min(height, frame.Height - py);
    if (left >= right || top >= bottom || opacity == 0) return;
    // A channel changes only where mask + opacity > 255.
    const int threshold = 255 - opacity;
    auto rows = [&](int begin, int end) {
        for (int y = top + begin; y < top + end; ++y)
            BlendRun(frame.Pixel(px + left, py + y), frame.PixelBytes, colour.Pixel(left, y),
                     mask.Pixel(left, y), right - left, threshold);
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

void MaskBlend(QImage& frame, const Image24& colour, const Image24& mask, const MaskSpans& spans,
               uint8_t opacity) {
    const PixelRows rows = RowsOf(frame);
    const int height = std::min({rows.Height, colour.Height(), mask.Height(), spans.Rows()});
    const int width = std::min({rows.Width, colour.Width(), mask.Width()});
    if (height <= 0 || width <= 0 || opacity == 0) return;
    const int threshold = 255 - opacity;
    auto band = [&](int begin, int end) {
        for (int y = begin; y < end; ++y) {
            for (const MaskSpans::Span* span = spans.RowBegin(y); span != spans.RowEnd(y); ++span) {
                const int from = span->Begin;
                const int to = std::min(span->End, width);
                if (from >= to) continue;
                BlendRun(rows.Pixel(from, y), rows.PixelBytes, colour.Pixel(from, y),
                         mask.Pixel(from, y), to - from, threshold);
            }
        }
    };
    ForRowBands(height, spans.Covered(), band);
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
