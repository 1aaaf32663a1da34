// The preview player's hook on a 1920x1080 frame with one text and one image layer, given as a
// share of one frame's display time at 25 frames a second (the "x_frame_time" counter): the
// hook has to stay well below 1 for playback to keep up.

#include <benchmark/benchmark.h>

#include <QImage>
#include <chrono>
#include <memory>

#include "app/preview_hook.h"
#include "frame_support.h"
#include "layers/image_layer.h"
#include "layers/layer_list.h"
#include "layers/text_layer.h"

namespace {

using namespace frame_support;

constexpr double kFrameSeconds = 0.040;

enum class Effects { None, On, Busy };

void RunHook(benchmark::State& state, Effects mode) {
    layers::LayerList list;
    auto text = std::make_unique<layers::TTextLayer>(QStringList{"Tessalon watermark", "(c) 2026"});
    text->Settings.FontSize = 48;
    text->Settings.X = 20;
    text->Settings.Y = 40;
    const layers::TDefaultPictures pictures = layers::DefaultWatermarkPictures();
    // No picture file: the built-in watermark is drawn.
    auto image = std::make_unique<layers::TImageLayer>(QString(), pictures.Colour, pictures.Mask);
    image->Settings.X = 60;
    image->Settings.Y = 60;
    list.Insert(0, std::move(image));
    list.Insert(0, std::move(text));

    effects::FrameEffects frameEffects;
    frameEffects.EffectSettings.Brightness = 40;
    frameEffects.EffectSettings.Contrast = 30;
    frameEffects.EffectsBusy = mode == Effects::Busy;
    PreviewHook hook(list);
    hook.LayersChanged();
    if (mode != Effects::None) hook.SetFrameEffects(&frameEffects);

    // How much of the picture the layers cover, so the figure is seen to draw something.
    const QImage source = SourceFrame();
    QImage drawn = source;
    hook(drawn, 0);
    int64_t changed = 0;
    for (int y = 0; y < kHeight; ++y) {
        const auto* before = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        const auto* after = reinterpret_cast<const QRgb*>(drawn.constScanLine(y));
        for (int x = 0; x < kWidth; ++x) changed += before[x] != after[x];
    }
    state.counters["changed_px"] = static_cast<double>(changed);

    double total = 0;
    int64_t frames = 0;
    TimePerFrame(state, [&](QImage& frame, int64_t time) {
        const auto start = std::chrono::steady_clock::now();
        hook(frame, time);
        total += Seconds(start);
        ++frames;
    });
    state.counters["x_frame_time"] =
        frames > 0 ? total / static_cast<double>(frames) / kFrameSeconds : 0;
}

void BM_HookTextAndImage(benchmark::State& state) {
    RunHook(state, Effects::None);
}
void BM_HookTextImageAndEffects(benchmark::State& state) {
    RunHook(state, Effects::On);
}
// The effect pipeline is busy elsewhere: the frame goes by with the layers only.
void BM_HookEffectsBusy(benchmark::State& state) {
    RunHook(state, Effects::Busy);
}

#define HOOK_BENCHMARK(name) \
    BENCHMARK(name)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(1.0)

HOOK_BENCHMARK(BM_HookTextAndImage);
HOOK_BENCHMARK(BM_HookTextImageAndEffects);
HOOK_BENCHMARK(BM_HookEffectsBusy);

}  // namespace
