// The frame effects' cost per 1920x1080 frame, each at its strongest alone and all of them
// together, side by side, each also given as a multiple of copying the frame once ("x_copy").

#include <benchmark/benchmark.h>

#include <QImage>
#include <functional>

#include "effects/frame_effects.h"
#include "frame_support.h"

namespace {

using namespace frame_support;
using Settings = effects::TEffectSettings;

// `set` edits the settings of a newly built FrameEffects, so no setting carries over from one
// benchmark to the next.
void RunEffects(benchmark::State& state, const std::function<void(Settings&)>& set) {
    effects::FrameEffects effects;
    // The fixed seed starts the random sequence at the same point in each run, which keeps timings
    // comparable between runs.
    effects.Random.Seed(1);
    set(effects.EffectSettings);
    // This must come after `set`, because it reads the OldFilm value chosen there. The clip is
    // opened before timing starts, so loading it is not part of the cost per frame.
    if (effects.EffectSettings.OldFilm != 0) {
        effects.SetOldFilmLevel(effects.EffectSettings.OldFilm, kWidth);
        if (!effects.Film.Open(QStringLiteral(TESSALON_BUILD_DIR "/Data/OldFilm.Dat"))) {
            state.SkipWithError("the old-film clip is not built");
            return;
        }
    }
    TimePerFrame(state, [&](QImage& frame, int64_t) { effects.ApplyFrameEffects(frame, true); });
}

// Variadic because the preprocessor splits arguments at commas inside braces too: the list in
// Everything arrives as eleven pieces, and __VA_ARGS__ joins them again.
#define EFFECT_BENCHMARK(name, ...)                                                      \
    void BM_##name(benchmark::State& state) {                                            \
        RunEffects(state, [](Settings& s) { __VA_ARGS__; });                             \
    }                                                                                    \
    BENCHMARK(BM_##name)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(1.0)

EFFECT_BENCHMARK(MirrorBoth, s.MirrorHorizontal = 1; s.MirrorVertical = 1);
EFFECT_BENCHMARK(BrightnessContrast, s.Brightness = 255; s.Contrast = 255);
EFFECT_BENCHMARK(Saturation, s.Saturation = 255);
EFFECT_BENCHMARK(Mosaic100, s.Mosaic = 100);
EFFECT_BENCHMARK(Blur10, s.Blur = 10);
EFFECT_BENCHMARK(Sharpen10, s.Sharpen = 10);
EFFECT_BENCHMARK(Emboss, s.Emboss = 10);
EFFECT_BENCHMARK(Noise255, s.Noise = 255);
EFFECT_BENCHMARK(OldFilm10, s.OldFilm = 10);
// The values are assigned by position, so reordering the fields of TEffectSettings would change
// what this line switches on.
EFFECT_BENCHMARK(Everything, s = {1, 1, 255, 255, 255, 100, 10, 10, 10, 255, 10});

}  // namespace
