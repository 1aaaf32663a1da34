// The text layer's cost per 1920x1080 frame in each of its modes, side by side, each also
// given as a multiple of copying the frame once (the "x_copy" counter).

#include <benchmark/benchmark.h>

#include <QImage>
#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

#include "layers/text_layer.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int64_t kFrameTime = 40000;  // 25 frames a second

QImage SourceFrame() {
    QImage frame(kWidth, kHeight, QImage::Format_RGB32);
    for (int y = 0; y < kHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(frame.scanLine(y));
        for (int x = 0; x < kWidth; ++x) line[x] = qRgb(x & 0xFF, y & 0xFF, (x + y) & 0xFF);
    }
    return frame;
}

double Seconds(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The median time of copying one frame's pixels into another frame.
double FrameCopySeconds() {
    static const double seconds = [] {
        const QImage source = SourceFrame();
        QImage target(kWidth, kHeight, QImage::Format_RGB32);
        std::vector<double> times;
        for (int i = 0; i < 51; ++i) {
            const auto start = std::chrono::steady_clock::now();
            std::copy_n(source.constBits(), source.sizeInBytes(), target.bits());
            benchmark::DoNotOptimize(target.bits());
            times.push_back(Seconds(start));
        }
        std::nth_element(times.begin(), times.begin() + 25, times.end());
        return times[25];
    }();
    return seconds;
}

using Style = std::function<void(layers::TMyTEXT_LAYER&)>;
using Keying = std::function<void(layers::TTextLayer&)>;

// Draws the layer into successive frames of a moving clip (time advancing each frame), timing
// only the draw.
void DrawText(benchmark::State& state, QStringList lines, const Style& style,
              const Keying& keying = {}) {
    layers::TTextLayer layer(std::move(lines));
    layer.Settings.FontSize = 48;
    layer.Settings.X = 20;
    layer.Settings.Y = 40;
    style(layer.Settings);
    if (keying) keying(layer);
    const QImage source = SourceFrame();
    QImage frame = source;
    int64_t time = 0;
    double total = 0;
    for (auto _ : state) {
        std::copy_n(source.constBits(), source.sizeInBytes(), frame.bits());
        const auto start = std::chrono::steady_clock::now();
        layer.Draw(frame, true, time);
        const double seconds = Seconds(start);
        state.SetIterationTime(seconds);
        total += seconds;
        time += kFrameTime;
    }
    state.counters["x_copy"] = total / static_cast<double>(state.iterations()) / FrameCopySeconds();
}

void BM_FrameCopy(benchmark::State& state) {
    const QImage source = SourceFrame();
    QImage target(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        std::copy_n(source.constBits(), source.sizeInBytes(), target.bits());
        benchmark::DoNotOptimize(target.bits());
    }
    state.counters["x_copy"] = 1;
}
BENCHMARK(BM_FrameCopy)->Unit(benchmark::kMillisecond);

const QStringList kTwoLines = {"Tessalon watermark", "(c) 2026"};

void BM_TextPlain(benchmark::State& state) {
    DrawText(state, kTwoLines, [](layers::TMyTEXT_LAYER&) {});
}

void BM_TextShadowStroke(benchmark::State& state) {
    DrawText(state, kTwoLines, [](layers::TMyTEXT_LAYER& s) {
        s.Shadow = true;
        s.Stroke = true;
        s.StrokeWidth = 2;
        s.StrokeFill = true;
    });
}

void BM_TextArc(benchmark::State& state) {
    DrawText(state, {"Around the arc, line one", "and line two"}, [](layers::TMyTEXT_LAYER& s) {
        s.Circle = true;
        s.RadiusX = 300;
        s.RadiusY = 200;
        s.Shadow = true;
        s.X = 50;
        s.Y = 50;
    });
}

void BM_TextScrollFades(benchmark::State& state) {
    DrawText(state, kTwoLines, [](layers::TMyTEXT_LAYER& s) {
        s.Scroll = true;
        s.ScrollBoxSize = 1400;
        s.ScrollSpeed = 10;
        s.ScrollLoop = true;
        s.FadeStart = true;
        s.FadeEnd = true;
        s.Shadow = true;
    });
}

void BM_TextTile(benchmark::State& state) {
    DrawText(state, kTwoLines, [](layers::TMyTEXT_LAYER& s) {
        s.Tile = true;
        s.TileGap = 20;
        s.Opacity = 160;
    });
}

void BM_TextTileTurned(benchmark::State& state) {
    DrawText(state, kTwoLines, [](layers::TMyTEXT_LAYER& s) {
        s.Tile = true;
        s.TileGap = 20;
        s.Opacity = 160;
        s.Rotation = 30;
    });
}

// A turn keyed to change every frame: the turned canvas is laid out anew each time.
void BM_TextTileTurning(benchmark::State& state) {
    const auto style = [](layers::TMyTEXT_LAYER& s) {
        s.Tile = true;
        s.TileGap = 20;
        s.Opacity = 160;
    };
    const auto keying = [](layers::TTextLayer& layer) {
        layer.Settings.Rotation = 1;
        layer.AddKey();
        layer.LastKey->KeyTime = 0;
        layer.Settings.Rotation = 3601;
        layer.AddKey();
        layer.LastKey->KeyTime = 100 * 1000000LL;
    };
    DrawText(state, kTwoLines, style, keying);
}

#define TEXT_BENCHMARK(name) \
    BENCHMARK(name)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(1.0)

TEXT_BENCHMARK(BM_TextPlain);
TEXT_BENCHMARK(BM_TextShadowStroke);
TEXT_BENCHMARK(BM_TextArc);
TEXT_BENCHMARK(BM_TextScrollFades);
TEXT_BENCHMARK(BM_TextTile);
TEXT_BENCHMARK(BM_TextTileTurned);
TEXT_BENCHMARK(BM_TextTileTurning);

}  // namespace
