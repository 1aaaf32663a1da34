// What has to keep up with the mouse in the effect window: one step of the effect slider on a
// 1080p frame, which runs the effect chain again on the frame on show and repaints the
// right-hand preview. Every effect but the old film is on, once at moderate values and once at
// their strongest. Each reports its share of one frame's time at 25 frames a second
// ("x_frame_time"): below 1 the window redraws 25 times a second while the slider moves.
// Copying the decoder's picture again is timed alone beside them, as what a new decode of the
// same frame would add to every step.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <functional>

#include "dialogs/image_button.h"
#include "effect_window/effect_window.h"
#include "effects/frame_effects.h"
#include "media/decoder.h"
#include "platform/dialogs.h"
#include "window_bench_support.h"

namespace {

using window_bench::SilentDialogs;
using window_bench::TimeSteps;

QString Clip1080p() {
    static const QString path =
        window_bench::MakeClip(QStringLiteral("h264_1080p_2s.mp4"),
                               QStringLiteral("testsrc2=size=1920x1080:rate=25:duration=2"),
                               {"-c:v", "libx264", "-preset", "veryfast"});
    return path;
}

// The window on the 1080p clip with `settings` on, shown as the main window shows it.
struct EffectWindow {
    effects::FrameEffects effects;
    media::Decoder decoder;
    SilentDialogs dialogs;
    effect_window::EffectJob job;
    effect_window::Teffect_form window{effects, decoder, dialogs, [this] { return job; }};

    bool Open(const effects::TEffectSettings& settings) {
        const QString path = Clip1080p();
        media::Decoder probe;
        if (path.isEmpty() || !probe.Open(path)) return false;
        job = {path, probe.FileStreamInfo().Duration};
        effects.EffectSettings = settings;
        window.show();
        return QTest::qWaitForWindowExposed(&window) && window.OriginalFrame().width() == 1920;
    }
};

// Presses the effect slider's thumb and moves it one pixel a step, 40 pixels right and back,
// so every step changes the chosen effect's value; the right-hand preview is painted each step.
void SlideOnePixel(benchmark::State& state, const effects::TEffectSettings& settings) {
    EffectWindow w;
    if (!w.Open(settings)) {
        state.SkipWithError("the 1080p clip could not be made or opened");
        return;
    }
    auto* thumb = w.window.findChild<dialogs::ImageButton*>(QStringLiteral("EJD_BUTTON"));
    auto* preview = w.window.findChild<QWidget*>(QStringLiteral("Image"));
    QPoint cursor = thumb->mapToGlobal(QPoint(6, 6));
    auto send = [&](QEvent::Type type, Qt::MouseButtons buttons) {
        const QPointF local = thumb->mapFromGlobal(cursor);
        QMouseEvent event(type, local, QPointF(cursor), Qt::LeftButton, buttons, {});
        QCoreApplication::sendEvent(thumb, &event);
    };
    send(QEvent::MouseButtonPress, Qt::LeftButton);
    const int32_t startBrightness = w.effects.EffectSettings.Brightness;
    int64_t changes = 0;
    TimeSteps(state, [&](int64_t index) {
        const int32_t before = w.effects.EffectSettings.Brightness;
        cursor.rx() += (index / 40) % 2 == 0 ? 1 : -1;
        send(QEvent::MouseMove, Qt::LeftButton);
        preview->repaint();
        changes += w.effects.EffectSettings.Brightness != before ? 1 : 0;
    });
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    state.counters["value_changed_share"] =
        static_cast<double>(changes) /
        static_cast<double>(std::max<int64_t>(1, state.iterations()));
    state.counters["start_brightness"] = startBrightness;
}

effects::TEffectSettings Moderate() {
    effects::TEffectSettings s;
    s.MirrorHorizontal = 1;
    s.MirrorVertical = 1;
    s.Brightness = 40;
    s.Contrast = 30;
    s.Saturation = 60;
    s.Mosaic = 8;
    s.Blur = 3;
    s.Sharpen = 2;
    s.Emboss = 1;
    s.Noise = 30;
    return s;
}

effects::TEffectSettings Strongest() {
    effects::TEffectSettings s;
    s.MirrorHorizontal = 1;
    s.MirrorVertical = 1;
    s.Brightness = 40;  // the slider's own effect, room to move both ways
    s.Contrast = 255;
    s.Saturation = 255;
    s.Mosaic = 100;
    s.Blur = 10;
    s.Sharpen = 10;
    s.Emboss = 10;
    s.Noise = 255;
    return s;
}

void BM_EffectSliderStep1080pAllButOldFilm(benchmark::State& state) {
    SlideOnePixel(state, Moderate());
}
BENCHMARK(BM_EffectSliderStep1080pAllButOldFilm)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(2.0);

void BM_EffectSliderStep1080pAllButOldFilmStrongest(benchmark::State& state) {
    SlideOnePixel(state, Strongest());
}
BENCHMARK(BM_EffectSliderStep1080pAllButOldFilmStrongest)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(2.0);

// The effect chain alone on the same 1080p frame, written back into it as the batch does: what
// the slider step costs beyond the chain is the window's own share.
void ChainAlone(benchmark::State& state, const effects::TEffectSettings& settings) {
    EffectWindow w;
    if (!w.Open(settings)) {
        state.SkipWithError("the 1080p clip could not be made or opened");
        return;
    }
    const QImage decoded = w.window.OriginalFrame();
    QImage frame = decoded.copy();
    TimeSteps(state, [&](int64_t) { w.effects.ApplyFrameEffects(frame, true); });
}

void BM_EffectChainAlone1080pAllButOldFilm(benchmark::State& state) {
    ChainAlone(state, Moderate());
}
BENCHMARK(BM_EffectChainAlone1080pAllButOldFilm)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(2.0);

// The decoder's current 1080p picture copied out again, as a fresh decode of the frame on show
// would add to every slider step.
void BM_CopyDecodedFrame1080p(benchmark::State& state) {
    media::Decoder decoder;
    const QString path = Clip1080p();
    if (path.isEmpty() || !decoder.Open(path) || !decoder.Seek(0) || !decoder.Decode()) {
        state.SkipWithError("the 1080p clip could not be made or opened");
        return;
    }
    QImage frame;
    TimeSteps(state, [&](int64_t) { decoder.CopyFrame(frame); });
}
BENCHMARK(BM_CopyDecodedFrame1080p)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(1.0);

}  // namespace
