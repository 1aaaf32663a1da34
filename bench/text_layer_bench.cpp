// The text layer's cost per 1920x1080 frame in each of its modes, side by side, each also
// given as a multiple of copying the frame once (the "x_copy" counter).

#include <benchmark/benchmark.h>

#include <QImage>
#include <functional>

#include "frame_support.h"
#include "layers/text_fields.h"
#include "layers/text_layer.h"

namespace {

using namespace frame_support;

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
    TimePerFrame(state, [&](QImage& frame, int64_t time) { layer.Draw(frame, true, time); });
}

void BM_FrameCopy(benchmark::State& state) {
    const QImage source = SourceFrame();
    QImage target(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        CopyFrame(source, target);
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

// A line of fields filled for a job, drawn frame after frame as the batch does: the
// {timecode} line changes every frame and is rasterised anew, the {file} line is filled to the
// same text and reuses its coverage. Compare with BM_TextPlain, the same two lines as fixed text.
void DrawFilledText(benchmark::State& state, QStringList lines) {
    layers::TTextLayer layer(std::move(lines));
    layer.Settings.FontSize = 48;
    layer.Settings.X = 20;
    layer.Settings.Y = 40;
    layers::FieldContext fields;
    fields.InputPath = QStringLiteral("/videos/Tessalon watermark.mp4");
    fields.FrameRateNum = 25;
    fields.FrameRateDen = 1;
    TimePerFrame(state,
                 [&](QImage& frame, int64_t time) { layer.DrawFilled(frame, true, time, fields); });
}

void BM_TextTimecode(benchmark::State& state) {
    DrawFilledText(state, {"{file}", "{timecode}"});
}

// Fields whose filled text stays the same: the cost of filling alone over BM_TextPlain.
void BM_TextFieldsUnchanged(benchmark::State& state) {
    DrawFilledText(state, {"{file}", "(c) {jobs}"});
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
TEXT_BENCHMARK(BM_TextTimecode);
TEXT_BENCHMARK(BM_TextFieldsUnchanged);

}  // namespace
