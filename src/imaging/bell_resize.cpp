/*
 * Resizes pictures with a separable filter and fits them into a box on a black ground. Each axis
 * gets its own table of source positions and weights, so the pixel loops only multiply and add.
 * The horizontal pass must come first, because the vertical pass reads its float rows and not the
 * source. FitOnBlack goes through the resize only when the picture is larger than the box.
 */
#include "imaging/bell_resize.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

namespace imaging {

namespace {

constexpr double kBellSupport = 1.5;

// The two pieces meet at 0.5, where both give 0.5. At whole-pixel spacing the values add up to 1
// (0.125 + 0.75 + 0.125), so even a resize to the same size blends in the neighbours and softens
// the picture.
double Bell(double x) {
    x = std::fabs(x);
    if (x < 0.5) return 0.75 - x * x;
    if (x < 1.5) return 0.5 * (x - 1.5) * (x - 1.5);
    return 0.0;
}

// Source taps and their normalised weights for each destination position along one axis.
struct Taps {
    std::vector<int> first;
    std::vector<int> count;
    std::vector<float> weights;  // `count[i]` weights from `offset[i]`
    std::vector<size_t> offset;
};

Taps MakeTaps(int sourceLength, int targetLength) {
    Taps taps;
    const double scale = static_cast<double>(targetLength) / sourceLength;
    const double stretch = scale < 1.0 ? 1.0 / scale : 1.0;  // widen the filter to shrink
    const double radius = kBellSupport * stretch;
    for (int i = 0; i < targetLength; ++i) {
        // Pixel centres are aligned. From 8 to 4 pixels, scale is 0.5 and radius 3, so target 0 is
        // centred at 0.5 and its taps run from 0 (clamped from -3) to 4.
        const double centre = (i + 0.5) / scale - 0.5;
        const int lo = std::max(0, static_cast<int>(std::floor(centre - radius)));
        const int hi = std::min(sourceLength - 1, static_cast<int>(std::ceil(centre + radius)));
        taps.first.push_back(lo);
        taps.offset.push_back(taps.weights.size());
        double sum = 0.0;
        // The sum differs near the edges, where taps are cut off: in the 8 to 4 case it is 1.6875
        // for target 0 but 2 for target 1. Dividing by it keeps a flat area at its brightness
        // right up to the border.
        for (int s = lo; s <= hi; ++s) sum += Bell((s - centre) / stretch);
        int count = 0;
        for (int s = lo; s <= hi; ++s) {
            const double w = sum > 0.0 ? Bell((s - centre) / stretch) / sum : (s == lo ? 1.0 : 0);
            taps.weights.push_back(static_cast<float>(w));
            ++count;
        }
        taps.count.push_back(count);
    }
    return taps;
}

uint8_t ToByte(float value) {
    return static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

}  // namespace

QImage BellResize(const QImage& source, QSize size) {
    const QImage input = source.convertToFormat(QImage::Format_RGB32);
    const int sw = input.width();
    const int sh = input.height();
    const int tw = size.width();
    const int th = size.height();
    QImage output(size, QImage::Format_RGB32);
    if (sw <= 0 || sh <= 0 || tw <= 0 || th <= 0) return output;

    // Horizontal pass into floats, then vertical pass into bytes.
    const Taps across = MakeTaps(sw, tw);
    // Source height by target width, three floats per pixel in r, g, b order. Keeping floats here
    // means that values are rounded once, after the second pass.
    std::vector<float> rows(static_cast<size_t>(sh) * tw * 3);
    for (int y = 0; y < sh; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(input.constScanLine(y));
        float* out = rows.data() + static_cast<size_t>(y) * tw * 3;
        for (int x = 0; x < tw; ++x) {
            float r = 0, g = 0, b = 0;
            const float* w = across.weights.data() + across.offset[x];
            for (int k = 0; k < across.count[x]; ++k) {
                const QRgb p = line[across.first[x] + k];
                r += w[k] * qRed(p);
                g += w[k] * qGreen(p);
                b += w[k] * qBlue(p);
            }
            out[x * 3] = r;
            out[x * 3 + 1] = g;
            out[x * 3 + 2] = b;
        }
    }
    const Taps down = MakeTaps(sh, th);
    for (int y = 0; y < th; ++y) {
        auto* line = reinterpret_cast<QRgb*>(output.scanLine(y));
        const float* w = down.weights.data() + down.offset[y];
        for (int x = 0; x < tw; ++x) {
            float r = 0, g = 0, b = 0;
            for (int k = 0; k < down.count[y]; ++k) {
                const float* p =
                    rows.data() + (static_cast<size_t>(down.first[y] + k) * tw + x) * 3;
                r += w[k] * p[0];
                g += w[k] * p[1];
                b += w[k] * p[2];
            }
            line[x] = qRgb(ToByte(r), ToByte(g), ToByte(b));
        }
    }
    return output;
}

QImage FitOnBlack(const QImage& source, QSize box) {
    QImage result(box, QImage::Format_RGB32);
    result.fill(Qt::black);
    if (source.isNull()) return result;
    QImage picture = source.convertToFormat(QImage::Format_RGB32);
    if (picture.width() > box.width() || picture.height() > box.height()) {
        const double factor = std::min(static_cast<double>(box.width()) / picture.width(),
                                       static_cast<double>(box.height()) / picture.height());
        // The smaller factor makes both sides fit: 400 x 100 in a 100 x 100 box becomes 100 x 25.
        // The lower limit of 1 keeps a very thin picture from rounding away to nothing.
        const QSize fitted(std::max(1, static_cast<int>(std::lround(picture.width() * factor))),
                           std::max(1, static_cast<int>(std::lround(picture.height() * factor))));
        picture = BellResize(picture, fitted.boundedTo(box));
    }
    QPainter painter(&result);
    painter.drawImage((box.width() - picture.width()) / 2, (box.height() - picture.height()) / 2,
                      picture);
    return result;
}

}  // namespace imaging
