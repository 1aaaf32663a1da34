/*
 * Fills target-sized colour and mask images by visiting the target pixels and looking up where
 * each one lies in the source. RotateSample only works out the centring offset and hands over to
 * RotateSampleWindow, while SampleWindow copies pixels unturned. Both workers create the outputs
 * first, then share the rows out through ForRowBands. Pixels the source does not reach are never
 * written, so they rely on Create leaving them black.
 */
#include "imaging/rotate_sample.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>

#include "imaging/parallel_rows.h"

namespace imaging {

namespace {

// Bilinear value of one channel of the four neighbours with the weights wx, wy; rounded to
// nearest (ties to even) and clamped to 0..255.
inline uint8_t Bilinear(const uint8_t* p00, const uint8_t* p10, const uint8_t* p01,
                        const uint8_t* p11, int channel, double wx, double wy) {
    // The caller measures the weights from the nearest pixel, so they run from -0.5 to 0.5 and a
    // negative one carries the value past p00: 10 and 250 with wx = -0.5 give 10 - 120 = -110,
    // which the clamp below makes 0.
    const double top = p00[channel] + wx * (p10[channel] - p00[channel]);
    const double bottom = p01[channel] + wx * (p11[channel] - p01[channel]);
    const double value = std::nearbyint(top + wy * (bottom - top));
    return static_cast<uint8_t>(std::clamp(value, 0.0, 255.0));
}

inline void SampleFour(const uint8_t* p00, const uint8_t* p10, const uint8_t* p01,
                       const uint8_t* p11, double wx, double wy, uint8_t* out) {
    for (int channel = 0; channel < 3; ++channel)
        out[channel] = Bilinear(p00, p10, p01, p11, channel, wx, wy);
}

inline bool Black(const uint8_t* pixel) {
    return (pixel[0] | pixel[1] | pixel[2]) == 0;
}

}  // namespace

template <typename Source>
void RotateSample(const Source& source, int targetWidth, int targetHeight, int cx, int cy,
                  double angle, Image24& colour, Image24& mask) {
    RotateSampleWindow(source, 0, 0, targetWidth, targetHeight, cx, cy,
                       (targetWidth - source.Width()) / 2, (targetHeight - source.Height()) / 2,
                       angle, colour, mask);
}

template <typename Source>
void RotateSampleWindow(const Source& source, int left, int top, int targetWidth, int targetHeight,
                        int cx, int cy, int gx, int gy, double angle, Image24& colour,
                        Image24& mask) {
    // The outputs are remade before the source is read, so they must not be the images the source
    // refers to.
    colour.Create(targetWidth, targetHeight);
    mask.Create(targetWidth, targetHeight);
    const int width = source.Width();
    const int height = source.Height();
    if (width <= 0 || height <= 0 || colour.IsEmpty()) return;
    // Negated because the loop goes backwards, from a target pixel to its place in the unturned
    // source.
    const double radians = -angle * std::numbers::pi / 180.0;
    const double s = std::sin(radians);
    const double c = std::cos(radians);

    auto rows = [&](int begin, int end) {
        for (int y = begin; y < end; ++y) {
            // In reals: a centre far off the frame must not wrap an int.
            const double dy = 2.0 * (static_cast<double>(top) + y - cy) + 1.0;
            uint8_t* colourOut = colour.Row(y);
            uint8_t* maskOut = mask.Row(y);
            for (int x = 0; x < targetWidth; ++x, colourOut += 3, maskOut += 3) {
                // Twice the distance from cx to the pixel's centre; the lookup takes the 1 off
                // again and halves. At angle 0 with left = 0, x = 10, cx = 8 and gx = 3, dx is 5
                // and sx is (5 - 1) / 2 + 8 - 3 = 7.
                const double dx = 2.0 * (static_cast<double>(left) + x - cx) + 1.0;
                const double sx = (dx * c - dy * s - 1.0) / 2.0 + cx - gx;
                const double sy = (dx * s + dy * c - 1.0) / 2.0 + cy - gy;
                const double rx = std::nearbyint(sx);
                const double ry = std::nearbyint(sy);
                // Tested while still real, because converting a double that int cannot hold is
                // undefined.
                if (rx < 0.0 || ry < 0.0 || rx >= width || ry >= height) continue;
                const int x0 = static_cast<int>(rx);
                const int y0 = static_cast<int>(ry);
                // In the last column or row the neighbour is the pixel itself, which keeps Cell
                // inside its bounds.
                const int x1 = std::min(x0 + 1, width - 1);
                const int y1 = std::min(y0 + 1, height - 1);
                const double wx = sx - rx;
                const double wy = sy - ry;
                const SourceCell c00 = source.Cell(x0, y0);
                const SourceCell c10 = source.Cell(x1, y0);
                const SourceCell c01 = source.Cell(x0, y1);
                const SourceCell c11 = source.Cell(x1, y1);
                // Where the mask is black all round, so is the sample, and no blend reads the
                // colour there.
                if (Black(c00.Mask) && Black(c10.Mask) && Black(c01.Mask) && Black(c11.Mask))
                    continue;
                SampleFour(c00.Colour, c10.Colour, c01.Colour, c11.Colour, wx, wy, colourOut);
                SampleFour(c00.Mask, c10.Mask, c01.Mask, c11.Mask, wx, wy, maskOut);
            }
        }
    };
    ForRowBands(targetHeight, static_cast<int64_t>(targetWidth) * targetHeight, rows);
}

template <typename Source>
void SampleWindow(const Source& source, int left, int top, int width, int height, Image24& colour,
                  Image24& mask) {
    colour.Create(width, height);
    mask.Create(width, height);
    if (colour.IsEmpty() || mask.IsEmpty()) return;
    // The target columns that fall inside the source, worked out in 64 bits so that negating left
    // cannot overflow. With left = -3, width = 10 and a source 5 wide, firstX is 3 and endX is 8:
    // columns 3 to 7 take source columns 0 to 4.
    const auto firstX = static_cast<int>(std::clamp<int64_t>(-int64_t{left}, 0, width));
    const auto endX =
        static_cast<int>(std::clamp<int64_t>(int64_t{source.Width()} - left, 0, width));
    if (firstX >= endX) return;
    auto rows = [&](int begin, int end) {
        for (int y = begin; y < end; ++y) {
            const int64_t sy = int64_t{top} + y;
            if (sy < 0 || sy >= source.Height()) continue;
            for (int x = firstX; x < endX; ++x) {
                const SourceCell cell = source.Cell(left + x, static_cast<int>(sy));
                std::memcpy(colour.Pixel(x, y), cell.Colour, 3);
                std::memcpy(mask.Pixel(x, y), cell.Mask, 3);
            }
        }
    };
    ForRowBands(height, static_cast<int64_t>(width) * height, rows);
}

// The templates are defined here and not in the header, so a new source type needs its own
// instantiations in this list to link.
template void RotateSample(const ImagePairSource&, int, int, int, int, double, Image24&, Image24&);
template void RotateSample(const TiledPairSource&, int, int, int, int, double, Image24&, Image24&);
template void RotateSampleWindow(const ImagePairSource&, int, int, int, int, int, int, int, int,
                                 double, Image24&, Image24&);
template void RotateSampleWindow(const TiledPairSource&, int, int, int, int, int, int, int, int,
                                 double, Image24&, Image24&);
template void SampleWindow(const ImagePairSource&, int, int, int, int, Image24&, Image24&);
template void SampleWindow(const TiledPairSource&, int, int, int, int, Image24&, Image24&);

}  // namespace imaging
