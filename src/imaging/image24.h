#pragma once

#include <QImage>
#include <QRect>
#include <QRgb>
#include <cstdint>
#include <vector>

#include "imaging/size_limit.h"

namespace imaging {

// A top-down 24-bit work image: rows of B, G, R bytes, each row padded to a multiple of four
// bytes, the layout of the system's 24-bit bitmaps. Operations that fill an image of a given
// size reuse its buffer when the size already matches, so per-frame work does not allocate.
class Image24 {
public:
    Image24() = default;
    // A blank image filled with `fill` (alpha ignored).
    Image24(int width, int height, QRgb fill = qRgb(0, 0, 0));

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int Stride() const { return m_stride; }
    bool IsEmpty() const { return m_width <= 0 || m_height <= 0; }

    uint8_t* Row(int y) { return m_bytes.data() + static_cast<std::size_t>(y) * m_stride; }
    const uint8_t* Row(int y) const {
        return m_bytes.data() + static_cast<std::size_t>(y) * m_stride;
    }
    uint8_t* Pixel(int x, int y) { return Row(y) + 3 * x; }
    const uint8_t* Pixel(int x, int y) const { return Row(y) + 3 * x; }

    // The pixel as an opaque QRgb, and setting one from a QRgb (alpha ignored).
    QRgb PixelRgb(int x, int y) const;
    void SetPixelRgb(int x, int y, QRgb rgb);

    // Makes this a width x height image filled with `fill`; an empty one (0 x 0) when either
    // side is above kLargestSide, so an absurd size never takes all the memory.
    void Create(int width, int height, QRgb fill = qRgb(0, 0, 0));
    // Fills the whole image with one colour.
    void Fill(QRgb fill);

    // Copies the red, green and blue of a picture of any format, its alpha ignored.
    void CopyFrom(const QImage& source);
    static Image24 FromImage(const QImage& source);
    // Writes the image into `target` (RGB32 or ARGB32, premultiplied or not) at (0, 0),
    // clipped to both sizes. RGB32 targets get alpha 255; ARGB32 targets keep their alpha.
    void WriteTo(QImage& target) const;
    // An RGB32 picture of the image.
    QImage ToImage() const;

    // Makes this a copy of `rect` of `source` (another image); parts of the rectangle outside
    // the source are black. Too large a rectangle gives an empty image.
    void CopyRect(const Image24& source, const QRect& rect);

    // Covers this image with copies of `tile` at a period of (tile width + gap, tile height +
    // gap), the first at the top-left corner: the tile is copied there, then the filled
    // region, gap included, is doubled across and down until the image is full. The gaps keep
    // what the first cell's gap held (black on a blank image).
    void Tile(const Image24& tile, int gap);

    // Makes this a smooth (bilinear) resize of `source` to width x height, pixel centres
    // aligned, in 16.16 fixed point. `source` must be another image.
    void ResizeFrom(const Image24& source, int width, int height);

private:
    int m_width = 0;
    int m_height = 0;
    int m_stride = 0;
    std::vector<uint8_t> m_bytes;
};

}  // namespace imaging
