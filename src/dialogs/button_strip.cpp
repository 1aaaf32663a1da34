#include "dialogs/button_strip.h"

#include <QLinearGradient>
#include <QPainter>
#include <algorithm>
#include <vector>

#include "dialogs/artwork_theme.h"

namespace dialogs {
namespace {

enum class Tone { Lighter, Darker, Grey };

// Per-pixel change of a premultiplied layer; alpha stays as painted.
QImage Toned(const QImage& layer, Tone tone) {
    QImage out = layer.copy();
    for (int y = 0; y < out.height(); ++y) {
        auto* px = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const int a = qAlpha(px[x]);
            int r = qRed(px[x]), g = qGreen(px[x]), b = qBlue(px[x]);
            switch (tone) {
                case Tone::Lighter:  // a fifth of the way to white
                    // White in premultiplied form equals alpha, so moving towards `a` cannot push
                    // a channel above it: with a = 128, a red of 28 becomes 48.
                    r += (a - r) / 5, g += (a - g) / 5, b += (a - b) / 5;
                    break;
                case Tone::Darker:
                    r = r * 3 / 4, g = g * 3 / 4, b = b * 3 / 4;
                    break;
                case Tone::Grey:
                    // The weights add up to 32, so white stays white and the grey cannot exceed
                    // alpha.
                    r = g = b = (r * 11 + g * 16 + b * 5) / 32;
                    break;
            }
            px[x] = qRgba(r, g, b, a);
        }
    }
    return out;
}

// Box blur of one channel, horizontal then vertical, edges clamped.
void BoxBlur(std::vector<int>& v, int width, int height, int radius) {
    // The second pass reads the first one's result from here, so neither pass averages values it
    // has already written. With radius 1 the row 0, 0, 90 becomes 0, 30, 60, the last pixel
    // counting its edge twice.
    std::vector<int> tmp(v.size());
    const int span = 2 * radius + 1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int sum = 0;
            for (int k = -radius; k <= radius; ++k)
                sum += v[y * width + std::clamp(x + k, 0, width - 1)];
            tmp[y * width + x] = sum / span;
        }
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int sum = 0;
            for (int k = -radius; k <= radius; ++k)
                sum += tmp[std::clamp(y + k, 0, height - 1) * width + x];
            v[y * width + x] = sum / span;
        }
    }
}

// A soft accent halo following the glyph's outline.
QImage Glow(const QImage& layer) {
    const int w = layer.width(), h = layer.height();
    std::vector<int> alpha(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        const auto* px = reinterpret_cast<const QRgb*>(layer.constScanLine(y));
        for (int x = 0; x < w; ++x) alpha[y * w + x] = qAlpha(px[x]);
    }
    // The radius is 1 while the shorter side is below 32 pixels and 2 from there on.
    const int radius = std::clamp(std::min(w, h) / 16, 1, 2);
    BoxBlur(alpha, w, h, radius);
    // A second blur turns the straight falloff of the first into a softer one.
    BoxBlur(alpha, w, h, radius);
    QImage glow(layer.size(), QImage::Format_ARGB32_Premultiplied);
    const QColor accent = QColor::fromRgb(theme::kAccent);
    for (int y = 0; y < h; ++y) {
        auto* px = reinterpret_cast<QRgb*>(glow.scanLine(y));
        for (int x = 0; x < w; ++x) {
            // Makes up for the strength lost in blurring: 100 becomes 150, and from 170 up the
            // halo is fully opaque.
            const int a = std::min(255, alpha[y * w + x] * 3 / 2);
            px[x] = qPremultiply(qRgba(accent.red(), accent.green(), accent.blue(), a));
        }
    }
    return glow;
}

}  // namespace

QImage MakeFourStateStrip(QSize stateSize, const GlyphPainter& paintGlyph) {
    const int w = std::max(0, stateSize.width()), h = std::max(0, stateSize.height());
    QImage strip(4 * w, h, QImage::Format_ARGB32_Premultiplied);
    strip.fill(QColor::fromRgb(theme::kWindow));
    // An empty state leaves nothing to paint on, so no painter is opened.
    if (w == 0 || h == 0) return strip.convertToFormat(QImage::Format_RGB888);

    QImage layer(w, h, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        // The block ends this painter before the layer's pixels are read below.
        QPainter p(&layer);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        // One pixel spare on each side leaves room for the pressed shift.
        paintGlyph(p, QRectF(1, 1, w - 2, h - 2));
    }

    QPainter p(&strip);
    p.drawImage(0, 0, layer);
    // The halo goes under the lighter glyph, so it shows only around and through it.
    p.drawImage(w, 0, Glow(layer));
    p.drawImage(w, 0, Toned(layer, Tone::Lighter));
    // Shifted by one pixel, the layer is a column wider than its cell; the clip keeps that column
    // out of the fourth state.
    p.setClipRect(2 * w, 0, w, h);
    p.drawImage(2 * w + 1, 1, Toned(layer, Tone::Darker));
    p.setClipping(false);
    p.setOpacity(0.45);
    p.drawImage(3 * w, 0, Toned(layer, Tone::Grey));
    // Painting has to be finished before the strip is converted.
    p.end();
    return strip.convertToFormat(QImage::Format_RGB888);
}

QImage CaptionButtonStrip(QSize stateSize, const QString& caption, int pointSize) {
    return MakeFourStateStrip(stateSize, [caption, pointSize](QPainter& p, const QRectF& box) {
        // A raised plate with an edge that stands out from the window: it reads as a button.
        const QRectF plate = box.adjusted(0.75, 0.75, -0.75, -0.75);
        QLinearGradient fill(plate.topLeft(), plate.bottomLeft());
        fill.setColorAt(0, QColor(theme::kPlateTop));
        fill.setColorAt(1, QColor(theme::kPlateBottom));
        p.setPen(QPen(QColor(theme::kControlEdge), 1.5));
        p.setBrush(fill);
        p.drawRoundedRect(plate, 4, 4);
        p.setFont(QFont(QStringLiteral("DejaVu Sans"), pointSize, QFont::Bold));
        p.setPen(QColor(theme::kInk));
        p.drawText(box, Qt::AlignCenter, caption);
    });
}

}  // namespace dialogs
