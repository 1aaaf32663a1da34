#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>

#include "layers/text_layer.h"

// Small frames and layers for the text layer tests: white text on black, so a blend's
// arithmetic shows directly in the pixel values.
namespace text_fixtures {

inline constexpr uint32_t kWhite = 0x00FFFFFF;
inline constexpr int64_t kSecond = 1000000;

inline QImage Frame(int width, int height, QRgb fill = qRgb(0, 0, 0)) {
    QImage frame(width, height, QImage::Format_RGB32);
    frame.fill(fill);
    return frame;
}

using Style = std::function<void(layers::TMyTEXT_LAYER&)>;

// A white text layer at 24 px with `setup` applied on top.
inline std::unique_ptr<layers::TTextLayer> Layer(QStringList lines, const Style& setup = {}) {
    auto layer = std::make_unique<layers::TTextLayer>(std::move(lines));
    layer->Settings.Color = kWhite;
    layer->Settings.FontSize = 24;
    if (setup) setup(layer->Settings);
    return layer;
}

// The frame after one draw of a fresh layer.
inline QImage Drawn(QStringList lines, const Style& setup, int width, int height, int64_t time = 0,
                    bool final = true) {
    QImage frame = Frame(width, height);
    Layer(std::move(lines), setup)->Draw(frame, final, time);
    return frame;
}

// The smallest rectangle holding every pixel that differs between the two frames (empty when
// none does), optionally only within `rows`.
inline QRect ChangedArea(const QImage& before, const QImage& after, QRect within = {}) {
    if (within.isNull()) within = before.rect();
    within &= before.rect();
    QRect area;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y)) area |= QRect(x, y, 1, 1);
    return area;
}

// The largest value of any colour channel in the frame.
inline int BrightestChannel(const QImage& frame) {
    int brightest = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) {
            const QRgb pixel = frame.pixel(x, y);
            brightest = std::max({brightest, qRed(pixel), qGreen(pixel), qBlue(pixel)});
        }
    return brightest;
}

// The largest difference of any channel between two frames of one size.
inline int LargestDifference(const QImage& a, const QImage& b) {
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)),
                                std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    return largest;
}

}  // namespace text_fixtures
