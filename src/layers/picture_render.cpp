#include "layers/picture_render.h"

namespace layers {

void RenderOverWhite(const QImage& picture, imaging::Image24& colour, imaging::Image24& mask) {
    const bool alpha = picture.hasAlphaChannel();
    constexpr int kLargest = imaging::kLargestSide;
    // A picture beyond the largest work picture is shrunk to fit, keeping its shape, so it
    // still shows. Scaled first, as scaling may hand back another pixel format.
    const QImage fitting =
        picture.width() > kLargest || picture.height() > kLargest
            ? picture.scaled(kLargest, kLargest, Qt::KeepAspectRatio, Qt::SmoothTransformation)
            : picture;
    const QImage source =
        fitting.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    const int width = source.width();
    const int height = source.height();
    colour.Create(width, height);
    mask.Create(width, height, qRgb(255, 255, 255));
    if (colour.IsEmpty() || mask.IsEmpty()) return;
    for (int y = 0; y < height; ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        uint8_t* c = colour.Row(y);
        uint8_t* m = mask.Row(y);
        for (int x = 0; x < width; ++x, c += 3, m += 3) {
            const QRgb pixel = in[x];
            const int a = alpha ? qAlpha(pixel) : 255;
            const int white = 255 * (255 - a) + 127;
            c[0] = static_cast<uint8_t>((qBlue(pixel) * a + white) / 255);
            c[1] = static_cast<uint8_t>((qGreen(pixel) * a + white) / 255);
            c[2] = static_cast<uint8_t>((qRed(pixel) * a + white) / 255);
            m[0] = m[1] = m[2] = static_cast<uint8_t>(a);
        }
    }
}

}  // namespace layers
