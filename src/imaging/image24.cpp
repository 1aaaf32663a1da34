/*
 * Stores and edits 24-bit pictures in one padded byte buffer, with conversion to and from QImage,
 * cropping, tiling and bilinear resizing. Create sets the size and stride, and the operations that
 * fill a picture call it only when the size differs. Since it can leave the picture empty when the
 * size is too large, they look at the resulting size, and not the requested one, before touching
 * pixels. The larger per-pixel loops are split into row bands that write separate rows.
 */
#include "imaging/image24.h"

#include <algorithm>
#include <cstring>

#include "imaging/parallel_rows.h"

namespace imaging {

Image24::Image24(int width, int height, QRgb fill) {
    Create(width, height, fill);
}

QRgb Image24::PixelRgb(int x, int y) const {
    // Pixel does no range check, so the position must lie inside the picture. The same holds for
    // SetPixelRgb.
    const uint8_t* p = Pixel(x, y);
    return qRgb(p[2], p[1], p[0]);
}

void Image24::SetPixelRgb(int x, int y, QRgb rgb) {
    uint8_t* p = Pixel(x, y);
    p[0] = static_cast<uint8_t>(qBlue(rgb));
    p[1] = static_cast<uint8_t>(qGreen(rgb));
    p[2] = static_cast<uint8_t>(qRed(rgb));
}

void Image24::Create(int width, int height, QRgb fill) {
    width = std::max(0, width);
    height = std::max(0, height);
    // In 64 bits, so a wide row is checked before it could wrap the int stride.
    int64_t stride = (3 * static_cast<int64_t>(width) + 3) & ~int64_t{3};
    const bool tooLarge = width > kLargestSide || height > kLargestSide ||
                          stride * height > static_cast<int64_t>(m_bytes.max_size());
    // Too large a picture becomes an empty one, which every drawing step skips; a frame is
    // better missing a watermark than the whole program stopping.
    if (tooLarge) {
        width = 0;
        height = 0;
        stride = 0;
    }
    m_width = width;
    m_height = height;
    m_stride = static_cast<int>(stride);
    // Bytes kept from an earlier size now sit at the wrong positions, so the Fill that follows is
    // needed to give the picture defined contents.
    m_bytes.resize(static_cast<std::size_t>(stride) * static_cast<std::size_t>(height));
    Fill(fill);
}

void Image24::Fill(QRgb fill) {
    if (IsEmpty()) return;
    const uint8_t b = static_cast<uint8_t>(qBlue(fill));
    const uint8_t g = static_cast<uint8_t>(qGreen(fill));
    const uint8_t r = static_cast<uint8_t>(qRed(fill));
    uint8_t* first = Row(0);
    // Clears the padding as well, since the loop below writes only the pixels. The first row is
    // then copied whole, which gives all rows the same padding.
    std::memset(first, 0, static_cast<std::size_t>(m_stride));
    for (int x = 0; x < m_width; ++x) {
        first[3 * x] = b;
        first[3 * x + 1] = g;
        first[3 * x + 2] = r;
    }
    for (int y = 1; y < m_height; ++y)
        std::memcpy(Row(y), first, static_cast<std::size_t>(m_stride));
}

void Image24::CopyFrom(const QImage& source) {
    const QImage::Format format = source.format();
    const bool direct = format == QImage::Format_RGB32 || format == QImage::Format_ARGB32;
    // Premultiplied formats are converted too, so the bytes copied are the plain colours and not
    // colours scaled by alpha.
    const QImage converted = direct ? source : source.convertToFormat(QImage::Format_ARGB32);
    if (m_width != converted.width() || m_height != converted.height())
        Create(converted.width(), converted.height());
    // Read after Create: if the source was too large, both sides are now 0 and no row is copied.
    const int width = m_width;
    ForRowBands(m_height, static_cast<int64_t>(m_width) * m_height, [&](int begin, int end) {
        for (int y = begin; y < end; ++y) {
            const uint8_t* in = converted.constScanLine(y);  // B, G, R, A in memory
            uint8_t* out = Row(y);
            for (int x = 0; x < width; ++x, in += 4, out += 3) {
                out[0] = in[0];
                out[1] = in[1];
                out[2] = in[2];
            }
        }
    });
}

Image24 Image24::FromImage(const QImage& source) {
    Image24 image;
    image.CopyFrom(source);
    return image;
}

void Image24::WriteTo(QImage& target) const {
    const QImage::Format format = target.format();
    const bool opaque = format == QImage::Format_RGB32;
    if (!opaque && format != QImage::Format_ARGB32 && format != QImage::Format_ARGB32_Premultiplied)
        return;
    const int width = std::min(m_width, target.width());
    const int height = std::min(m_height, target.height());
    // Fetched once, before the bands start. bits() detaches a shared QImage, so all bands must
    // write through this one pointer.
    uchar* bits = target.bits();
    const qsizetype stride = target.bytesPerLine();
    ForRowBands(height, static_cast<int64_t>(width) * height, [&](int begin, int end) {
        for (int y = begin; y < end; ++y) {
            const uint8_t* in = Row(y);
            uint8_t* out = bits + y * stride;  // B, G, R, A in memory
            for (int x = 0; x < width; ++x, in += 3, out += 4) {
                out[0] = in[0];
                out[1] = in[1];
                out[2] = in[2];
                if (opaque) out[3] = 255;
            }
        }
    });
}

QImage Image24::ToImage() const {
    QImage image(m_width, m_height, QImage::Format_RGB32);
    // The new QImage has undefined pixels, but its size equals this picture's, so WriteTo sets all
    // of them, alpha included.
    WriteTo(image);
    return image;
}

void Image24::CopyRect(const Image24& source, const QRect& rect) {
    if (m_width != rect.width() || m_height != rect.height())
        Create(rect.width(), rect.height());
    else
        Fill(qRgb(0, 0, 0));
    if (IsEmpty()) return;
    const QRect inside = rect & QRect(0, 0, source.m_width, source.m_height);
    if (inside.isEmpty()) return;
    // QRect::bottom() is the last row inside, hence <=. For a rectangle starting at x = -2, source
    // column 0 lands in column 2 and the two columns before it stay black.
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        std::memcpy(Pixel(inside.left() - rect.left(), y - rect.top()),
                    source.Pixel(inside.left(), y), static_cast<std::size_t>(3 * inside.width()));
}

void Image24::Tile(const Image24& tile, int gap) {
    if (IsEmpty() || tile.IsEmpty()) return;
    gap = std::max(0, gap);
    const int tileWidth = std::min(tile.m_width, m_width);
    const int tileHeight = std::min(tile.m_height, m_height);
    for (int y = 0; y < tileHeight; ++y)
        std::memcpy(Row(y), tile.Row(y), static_cast<std::size_t>(3 * tileWidth));
    // Double the filled cell across, then the filled band down.
    int filledWidth = static_cast<int>(std::min<int64_t>(int64_t{tile.m_width} + gap, m_width));
    const int filledHeight =
        static_cast<int>(std::min<int64_t>(int64_t{tile.m_height} + gap, m_height));
    while (filledWidth < m_width) {
        // Never more than what is already filled, so source and destination do not overlap, as
        // memcpy requires. A 10 wide tile with gap 2 in a 50 wide picture grows through 12, 24, 48
        // and 50, and the period stays 12 throughout.
        const int count = std::min(filledWidth, m_width - filledWidth);
        for (int y = 0; y < filledHeight; ++y)
            std::memcpy(Pixel(filledWidth, y), Row(y), static_cast<std::size_t>(3 * count));
        filledWidth += count;
    }
    int filledRows = filledHeight;
    while (filledRows < m_height) {
        const int count = std::min(filledRows, m_height - filledRows);
        // Whole rows are copied, padding included, so the band must already be complete across.
        std::memcpy(Row(filledRows), Row(0), static_cast<std::size_t>(m_stride) * count);
        filledRows += count;
    }
}

void Image24::ResizeFrom(const Image24& source, int width, int height) {
    if (m_width != width || m_height != height) Create(width, height);
    // Also catches a requested size that Create refused, before the width is used for the tables
    // or as a divisor.
    if (IsEmpty()) return;
    if (source.IsEmpty()) {
        Fill(qRgb(0, 0, 0));
        return;
    }
    // Source coordinate of a target pixel centre, 16.16: (x + 0.5) * sw / w - 0.5, clamped.
    auto position = [](int i, int sourceSize, int targetSize) -> int64_t {
        // From 4 to 2 pixels, target 0 gives 65536 - 32768 = 32768, or 0.5: halfway between source
        // pixels 0 and 1. Near the edges the formula can leave the source, and the clamp then
        // repeats the edge pixel.
        const int64_t p =
            ((2 * static_cast<int64_t>(i) + 1) * sourceSize * 65536) / (2 * targetSize) - 32768;
        return std::clamp<int64_t>(p, 0, static_cast<int64_t>(sourceSize - 1) * 65536);
    };
    // Column tables, kept per thread so repeated resizes do not allocate.
    thread_local std::vector<int> x0, x1, fx;
    x0.resize(static_cast<std::size_t>(width));
    x1.resize(static_cast<std::size_t>(width));
    fx.resize(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x) {
        const int64_t p = position(x, source.m_width, width);
        x0[x] = static_cast<int>(p >> 16);
        // On the last column there is no right-hand neighbour, so the pixel is blended with
        // itself.
        x1[x] = std::min(x0[x] + 1, source.m_width - 1);
        fx[x] = static_cast<int>(p & 0xFFFF) >> 8;  // 0..255
    }
    // Plain pointers are captured because a lambda does not capture thread_local variables. A band
    // running on another thread would otherwise look at that thread's own tables instead of the
    // ones filled here.
    const int* columns0 = x0.data();
    const int* columns1 = x1.data();
    const int* weights = fx.data();
    ForRowBands(height, static_cast<int64_t>(width) * height, [&](int begin, int end) {
        for (int y = begin; y < end; ++y) {
            const int64_t p = position(y, source.m_height, height);
            const int y0 = static_cast<int>(p >> 16);
            const int y1 = std::min(y0 + 1, source.m_height - 1);
            const int fy = static_cast<int>(p & 0xFFFF) >> 8;
            const uint8_t* top = source.Row(y0);
            const uint8_t* bottom = source.Row(y1);
            uint8_t* out = Row(y);
            for (int x = 0; x < width; ++x) {
                const int a = 3 * columns0[x];
                const int b = 3 * columns1[x];
                const int wx = weights[x];
                for (int c = 0; c < 3; ++c) {
                    const int upper = top[a + c] * (256 - wx) + top[b + c] * wx;
                    const int lower = bottom[a + c] * (256 - wx) + bottom[b + c] * wx;
                    // The weights of each direction add up to 256, so the total is scaled by
                    // 65536; adding 32768 rounds to nearest. Four values of 255 give exactly 255,
                    // so no clamp is needed.
                    out[3 * x + c] =
                        static_cast<uint8_t>((upper * (256 - fy) + lower * fy + 32768) >> 16);
                }
            }
        }
    });
}

}  // namespace imaging
