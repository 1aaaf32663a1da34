/*
 * Blends a picture onto a frame through a mask, working out which pixels meet and leaving the
 * arithmetic to the RowBlender passed in. BlendPlaced and BlendInSpans clip first, note the rows
 * they are about to change, then give ForRowBands a callback that blends run by run. BlendTurned
 * samples picture and mask at the frame's size and sends them through BlendPlaced.
 */
#include "imaging/blend_rows.h"

#include <algorithm>

#include "imaging/parallel_rows.h"
#include "imaging/rotate_sample.h"
#include "imaging/sampled_sources.h"
#include "imaging/touched_rows.h"

namespace imaging {
namespace {

// The rows of the first `height` that hold a span.
void NoteSpanRows(const MaskSpans& spans, int height) {
    // Empty rows between the two ends still count: spans in rows 1 and 3 of 5 note rows 1 up to,
    // not including, 4. Without a span `first` reaches `height` and nothing is noted.
    int first = 0;
    while (first < height && spans.RowBegin(first) == spans.RowEnd(first)) ++first;
    int last = height - 1;
    while (last > first && spans.RowBegin(last) == spans.RowEnd(last)) --last;
    if (first < height) NoteTouchedRows(first, last + 1);
}

}  // namespace

void BlendPlaced(const PixelRows& frame, const Image24& colour, const Image24& mask, int px, int py,
                 uint8_t opacity, RowBlender blend) {
    const int width = std::min(colour.Width(), mask.Width());
    const int height = std::min(colour.Height(), mask.Height());
    // Clipped in 64 bits, so a picture placed at any int position is clipped, never wrapped.
    const auto clip = [](int64_t value, int size) {
        return static_cast<int>(std::clamp<int64_t>(value, 0, std::max(0, size)));
    };
    // These bounds are in picture coordinates: a picture 100 wide at px = -30 on a frame 50 wide
    // gives left 30 and right 80, so 50 pixels land from column 0 on.
    const int left = clip(-int64_t{px}, width);
    const int top = clip(-int64_t{py}, height);
    const int right = clip(int64_t{frame.Width} - px, width);
    const int bottom = clip(int64_t{frame.Height} - py, height);
    if (left >= right || top >= bottom || opacity == 0) return;
    // Some pixel lands on the frame, so px + left and py + top lie on it.
    NoteTouchedRows(py + top, py + bottom);
    // Opacity 128 gives 127, so a mask value of 255 weighs 128 and values up to 127 change
    // nothing.
    const int threshold = 255 - opacity;
    auto rows = [&](int begin, int end) {
        for (int y = top + begin; y < top + end; ++y)
            blend(frame.Pixel(px + left, py + y), colour.Pixel(left, y), mask.Pixel(left, y),
                  right - left, threshold);
    };
    ForRowBands(bottom - top, static_cast<int64_t>(right - left) * (bottom - top), rows);
}

void BlendInSpans(const PixelRows& frame, const Image24& colour, const Image24& mask,
                  const MaskSpans& spans, uint8_t opacity, RowBlender blend) {
    // The spans' row count limits the height too, as RowBegin and RowEnd index by row unchecked;
    // default-made spans have 0 rows and blend nothing.
    const int height = std::min({frame.Height, colour.Height(), mask.Height(), spans.Rows()});
    const int width = std::min({frame.Width, colour.Width(), mask.Width()});
    if (height <= 0 || width <= 0 || opacity == 0) return;
    NoteSpanRows(spans, height);
    const int threshold = 255 - opacity;
    auto band = [&](int begin, int end) {
        for (int y = begin; y < end; ++y) {
            for (const MaskSpans::Span* span = spans.RowBegin(y); span != spans.RowEnd(y); ++span) {
                const int from = span->Begin;
                // Spans reach as far as their mask, which may be wider than the frame or the
                // colour picture, so the end is cut here and a span wholly beyond is skipped.
                const int to = std::min(span->End, width);
                if (from >= to) continue;
                blend(frame.Pixel(from, y), colour.Pixel(from, y), mask.Pixel(from, y), to - from,
                      threshold);
            }
        }
    };
    ForRowBands(height, spans.Covered(), band);
}

void BlendTurned(const PixelRows& frame, const Image24& colour, const Image24& mask, int cx, int cy,
                 double angle, uint8_t opacity, RowBlender blend) {
    if (frame.Width <= 0 || frame.Height <= 0 || opacity == 0) return;
    Image24 sampledColour;
    Image24 sampledMask;
    RotateSample(ImagePairSource(colour, mask), frame.Width, frame.Height, cx, cy, angle,
                 sampledColour, sampledMask);
    BlendPlaced(frame, sampledColour, sampledMask, 0, 0, opacity, blend);
}

}  // namespace imaging
