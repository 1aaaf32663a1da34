// The shape layer's cost per 1920x1080 frame for each kind of shape, each also given as a
// multiple of copying the frame once (the "x_copy" counter).

#include <benchmark/benchmark.h>

#include <QImage>
#include <functional>
#include <vector>

#include "frame_support.h"
#include "layers/sign_layer.h"

namespace {

using namespace frame_support;
using layers::TFixedPoint;
using layers::TMySign_LAYER;

using Style = std::function<void(TMySign_LAYER&)>;

// Lets the cases below give corners and bends in plain frame pixels, while the layer's points are
// held in fixed point.
TFixedPoint Fixed(double x, double y) {
    return {layers::RealToFixed(x), layers::RealToFixed(y)};
}

// Draws the shape into successive frames (time advancing each frame), timing only the draw.
void DrawShape(benchmark::State& state, int32_t kind, std::vector<TFixedPoint> points,
               const Style& style) {
    // One layer serves the whole run and is set up before the timed loop, so building it and
    // moving the points in cost the figure nothing.
    layers::TSignLayer layer(kind);
    layer.Settings.Points = std::move(points);
    layer.Settings.Color = 0x000000FF;
    layer.Settings.FillColor = 0x0000FFFF;
    layer.Settings.LineWidth = 6;
    layer.Settings.Opacity = 200;
    // Runs after the shared values are set, so a case can override any of them as well as add its
    // own.
    style(layer.Settings);
    TimePerFrame(state, [&](QImage& frame, int64_t time) { layer.Draw(frame, true, time); });
}

void BM_ShapeEllipseFilledTurned(benchmark::State& state) {
    // The two points span 800 by 600 pixels around the frame's centre, (960, 540).
    DrawShape(state, layers::kShapeEllipse, {Fixed(560, 240), Fixed(1360, 840)},
              [](TMySign_LAYER& s) {
                  s.Fill = true;
                  s.Rotation = 30;
              });
}

void BM_ShapeRectangleTurned(benchmark::State& state) {
    DrawShape(state, layers::kShapeRectangle, {Fixed(400, 300), Fixed(1500, 800)},
              [](TMySign_LAYER& s) { s.Rotation = 20; });
}

void BM_ShapeLineArrow(benchmark::State& state) {
    DrawShape(state, layers::kShapeLines,
              {Fixed(200, 900), Fixed(700, 300), Fixed(1200, 700), Fixed(1700, 200)},
              [](TMySign_LAYER& s) {
                  s.Arrow = true;
                  s.ArrowSize = 20;
              });
}

void BM_ShapeCurve(benchmark::State& state) {
    // The points swing between y 900 and y 100, so the curve bends strongly across 1500 pixels of
    // width.
    DrawShape(
        state, layers::kShapeCurve,
        {Fixed(200, 900), Fixed(500, 100), Fixed(900, 900), Fixed(1300, 100), Fixed(1700, 900)},
        [](TMySign_LAYER& s) {
            s.Arrow = true;
            s.ArrowSize = 20;
        });
}

// Keyed to turn every frame, so the ellipse is rasterised anew each time.
void BM_ShapeEllipseTurning(benchmark::State& state) {
    // Built here and not through DrawShape, whose style function sees only the settings, while
    // keys are added on the layer itself.
    layers::TSignLayer layer(layers::kShapeEllipse);
    layer.Settings.Points = {Fixed(560, 240), Fixed(1360, 840)};
    layer.Settings.FillColor = 0x0000FFFF;
    layer.Settings.Fill = true;
    layer.Settings.LineWidth = 6;
    layer.AddKey();
    // LastKey is read again after each AddKey, so each time goes to the key just added.
    layer.LastKey->KeyTime = 0;
    layer.Settings.Rotation = 3600;
    layer.AddKey();
    // The rotation grows by 3600 over 3600 frame times, on average 1 a frame, so neighbouring
    // frames have different angles.
    layer.LastKey->KeyTime = 3600 * kFrameTime;
    TimePerFrame(state, [&](QImage& frame, int64_t time) { layer.Draw(frame, true, time); });
}

// Manual time makes the library count the time the loop reports per iteration instead of the whole
// iteration, for at least one second per case.
#define SHAPE_BENCHMARK(name) \
    BENCHMARK(name)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(1.0)

SHAPE_BENCHMARK(BM_ShapeEllipseFilledTurned);
SHAPE_BENCHMARK(BM_ShapeRectangleTurned);
SHAPE_BENCHMARK(BM_ShapeLineArrow);
SHAPE_BENCHMARK(BM_ShapeCurve);
SHAPE_BENCHMARK(BM_ShapeEllipseTurning);

}  // namespace
