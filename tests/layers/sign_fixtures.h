#pragma once

#include <QImage>
#include <functional>
#include <memory>
#include <vector>

#include "layers/fixed_point.h"
#include "layers/sign_layer.h"

// Small frames and shape layers for the shape layer tests: a grey frame, so both the line
// and the fill colours and untouched pixels are told apart.
namespace sign_fixtures {

inline constexpr int64_t kSecond = 1000000;
inline constexpr uint32_t kBlue = 0x00FF0000;    // 0x00BBGGRR
inline constexpr uint32_t kYellow = 0x0000FFFF;  // 0x00BBGGRR
inline const QRgb kGrey = qRgb(90, 90, 90);
inline const QRgb kBlueRgb = qRgb(0, 0, 255);
inline const QRgb kYellowRgb = qRgb(255, 255, 0);

inline layers::TFixedPoint Fixed(double x, double y) {
    return {layers::RealToFixed(x), layers::RealToFixed(y)};
}

inline QImage Frame(int width = 320, int height = 200, QRgb fill = kGrey) {
    QImage frame(width, height, QImage::Format_RGB32);
    frame.fill(fill);
    return frame;
}

using ShapeSetup = std::function<void(layers::TMySign_LAYER&)>;

// An opaque blue shape, two pixels wide, filled yellow when filling is asked for.
inline std::unique_ptr<layers::TSignLayer> Shape(int32_t kind,
                                                 std::vector<layers::TFixedPoint> points,
                                                 const ShapeSetup& setup = {}) {
    auto layer = std::make_unique<layers::TSignLayer>(kind);
    layer->Settings.Points = std::move(points);
    layer->Settings.Color = kBlue;
    layer->Settings.FillColor = kYellow;
    layer->Settings.LineWidth = 2;
    if (setup) setup(layer->Settings);
    return layer;
}

inline QImage Drawn(layers::TSignLayer& layer, int width = 320, int height = 200, int64_t time = 0,
                    bool final = true) {
    QImage frame = Frame(width, height);
    layer.Draw(frame, final, time);
    return frame;
}

inline QImage Drawn(int32_t kind, std::vector<layers::TFixedPoint> points,
                    const ShapeSetup& setup = {}) {
    return Drawn(*Shape(kind, std::move(points), setup));
}

inline double Px(int32_t fixed) {
    return layers::FixedToReal(fixed);
}

}  // namespace sign_fixtures
