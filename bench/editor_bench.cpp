// What has to keep up with the mouse in the layer editors, measured on the editor windows
// themselves: showing the frame found by a seek with three text layers drawn on it (scrubbing),
// redrawing the layers on the frame already decoded (dragging a layer), dragging one point of a
// shape in the shape editor, playing over an animated picture (placed and tiled), and painting
// the visible part of the timeline of a two-hour video in both scales. Each reports its share of
// one frame's time at 25 frames a second ("x_frame_time"): below 1 the editor can redraw 25
// times a second.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <optional>

#include "editors/model/editor_state.h"
#include "editors/model/keyed_layer.h"
#include "editors/model/shape_layer_defaults.h"
#include "editors/model/timeline_geometry.h"
#include "editors/windows/editor_window.h"
#include "editors/windows/layer_list_panel.h"
#include "editors/windows/preview_view.h"
#include "editors/windows/shape_editor.h"
#include "editors/windows/timeline_view.h"
#include "gif_maker.h"
#include "layers/image_layer.h"
#include "layers/layer_list.h"
#include "layers/sign_layer.h"
#include "layers/text_layer.h"
#include "media/decoder.h"
#include "platform/dialogs.h"
#include "window_bench_support.h"

namespace {

using window_bench::Folder;
using window_bench::kFrameSeconds;
using window_bench::MakeClip;
using window_bench::SilentDialogs;
using window_bench::TimeSteps;

constexpr int64_t kSecond = 1000000;
constexpr int64_t kMinute = 60 * kSecond;
// Ten seconds of 1080p with a keyframe every 2 seconds, as cameras and most downloads have it:
// a seek decodes up to 49 frames past its keyframe.
QString Clip1080p() {
    static const QString path =
        MakeClip(QStringLiteral("h264_1080p_10s.mp4"),
                 QStringLiteral("testsrc2=size=1920x1080:rate=25:duration=10"),
                 {"-c:v", "libx264", "-preset", "veryfast", "-g", "50", "-keyint_min", "50"});
    return path;
}

// Only its duration matters to the timeline, so the picture is small and slow to make it fast.
QString TwoHourClip() {
    static const QString path = MakeClip(QStringLiteral("h264_2h.mp4"),
                                         QStringLiteral("color=size=160x90:rate=1:duration=7200"),
                                         {"-c:v", "libx264", "-preset", "ultrafast", "-g", "60"});
    return path;
}

QString RealClip() {
    return QStringLiteral(TESSALON_SHARED_MEDIA_DIR "/bbb-480p-30s.mp4");
}

// The shared editor window with what the main window lends it, opened on a clip as the text
// editor would open it.
struct Editor {
    layers::LayerList layers;
    editors::EditorState state;
    media::Decoder decoder;
    QImage frame;
    SilentDialogs dialogs;
    editors::EditorWindow window{layers::TLayer::kText, {layers, state, decoder, frame, dialogs}};

    layers::TTextLayer& AddText(QStringList lines, const QString& font, int size, double x,
                                double y) {
        auto layer = std::make_unique<layers::TTextLayer>(std::move(lines));
        layer->Settings.FontName = font;
        layer->Settings.FontSize = size;
        layer->Settings.X = x;
        layer->Settings.Y = y;
        return static_cast<layers::TTextLayer&>(layers.Insert(0, std::move(layer)));
    }

    // Three layers of different fonts and sizes, one with a shadow and one with a stroke.
    void AddThreeTexts() {
        AddText({"tessalon.example"}, QStringLiteral("Liberation Mono"), 28, 70, 92);
        layers::TTextLayer& middle =
            AddText({"PREVIEW COPY"}, QStringLiteral("DejaVu Serif"), 96, 30, 55);
        middle.Settings.Italic = true;
        middle.Settings.Stroke = true;
        middle.Settings.StrokeWidth = 2;
        middle.Settings.Opacity = 160;
        layers::TTextLayer& top = AddText({"Tessalon watermark", "(c) 2026"},
                                          QStringLiteral("Liberation Sans"), 48, 3, 8);
        top.Settings.Bold = true;
        top.Settings.Shadow = true;
    }

    // Showing the window activates it, which opens the clip at its duration as the job list
    // measured it.
    bool Open(const QString& path) {
        if (path.isEmpty() || !QFileInfo::exists(path)) return false;
        media::Decoder probe;
        if (!probe.Open(path)) return false;
        window.SetJob({path, probe.FileStreamInfo().Duration});
        window.show();
        return QTest::qWaitForWindowActive(&window) && decoder.FrameTime() >= 0 &&
               state.VideoDuration > 0;
    }
};

// Scrubbing: each step seeks to another time and shows the frame with the layers drawn, as a
// timeline press or a drag of the cursor does. Steps of 3.7 % of the clip wrap around it about
// once in 27 steps, each landing at another distance from its keyframe.
void ScrubPreview(benchmark::State& state, const QString& path) {
    Editor editor;
    editor.AddThreeTexts();
    if (!editor.Open(path)) {
        state.SkipWithError("clip not available");
        return;
    }
    const int64_t duration = editor.state.VideoDuration;
    const int64_t stride = duration * 37 / 1000;
    TimeSteps(state, [&](int64_t index) {
        const int64_t time = (index * stride) % duration;
        editor.state.TimelinePos = editors::TimelinePosOfFrameTime(time, duration);
        editor.window.SeekAndShow(time);
        editor.window.Preview()->repaint();
    });
    state.counters["frame_w"] = editor.frame.width();
    state.counters["frame_h"] = editor.frame.height();
}

void BM_PreviewSeekAndShow1080p(benchmark::State& state) {
    ScrubPreview(state, Clip1080p());
}
BENCHMARK(BM_PreviewSeekAndShow1080p)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(54);

// Real footage: 854x480 at 24 frames a second, as a smaller job would be.
void BM_PreviewSeekAndShowRealFootage(benchmark::State& state) {
    ScrubPreview(state, RealClip());
}
BENCHMARK(BM_PreviewSeekAndShowRealFootage)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(54);

// Dragging a layer: no seek, the decoded frame is copied again and the layers drawn on it with
// the dragged one a little further each step.
void BM_PreviewRedrawLayers1080p(benchmark::State& state) {
    Editor editor;
    editor.AddThreeTexts();
    if (!editor.Open(Clip1080p())) {
        state.SkipWithError("clip not available");
        return;
    }
    editor.window.SeekAndShow(5 * kSecond);
    layers::TTextLayer& dragged = static_cast<layers::TTextLayer&>(editor.layers.At(0));
    const double startX = dragged.Settings.X;
    TimeSteps(state, [&](int64_t index) {
        dragged.Settings.X = startX + static_cast<double>(index % 40) * 0.25;
        editor.window.RenderPreview();
        editor.window.Preview()->repaint();
    });
}
BENCHMARK(BM_PreviewRedrawLayers1080p)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(1.0);

// The timeline of a two-hour video scrolled to its middle, the cursor there and five keys on
// the selected layer (three in view in the second scale, all of them in the minute scale):
// each step paints the 896 visible pixels of the paint box, as every cursor move and scroll
// step does. The paint box is 6,020 pixels wide in the minute scale and 360,020 in the second.
void PaintTimeline(benchmark::State& state, bool minuteScale) {
    Editor editor;
    editor.state.MinuteScale = minuteScale;
    layers::TTextLayer& layer =
        editor.AddText({"Tessalon watermark"}, QStringLiteral("Liberation Sans"), 48, 3, 8);
    if (!editor.Open(TwoHourClip())) {
        state.SkipWithError("clip not available");
        return;
    }
    const int64_t duration = editor.state.VideoDuration;
    const int64_t middle = duration / 2;
    std::optional<editors::KeyedLayer> keyed = editors::KeyedLayer::Of(layer);
    for (const int64_t offset : {-5 * kMinute, -8 * kSecond, 0 * kSecond, 4 * kSecond, 5 * kMinute})
        keyed->AddKeyAt(middle + offset);

    const int32_t width = editors::TimelineWidth(duration, minuteScale);
    editor.state.MoveCursor(editors::CursorXOfFrameTime(middle, width, duration));
    editor.state.TimelinePos = editors::TimelinePosOfFrameTime(middle, duration);
    editor.window.PaintTimeline();
    // The cursor in the middle of the view: the keys on both sides of it are in view.
    QScrollBar* bar = editor.window.TimelineScroll()->horizontalScrollBar();
    bar->setValue(editor.state.CursorX - editors::kTimelineViewWidth / 2);
    QCoreApplication::processEvents();

    editors::TimelineView* timeline = editor.window.Timeline();
    const QRect visible(-timeline->x(), 0, editors::kTimelineViewWidth, editors::kTimelineHeight);
    QImage painted(visible.size(), QImage::Format_RGB32);
    TimeSteps(state, [&](int64_t) { timeline->render(&painted, QPoint(), QRegion(visible)); });
    state.counters["box_px"] = timeline->width();
    state.counters["scroll_px"] = visible.left();
    state.counters["keys"] = static_cast<double>(timeline->Marks().size());
}

void BM_TimelinePaint2hMinuteScale(benchmark::State& state) {
    PaintTimeline(state, true);
}
BENCHMARK(BM_TimelinePaint2hMinuteScale)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(1.0);

void BM_TimelinePaint2hSecondScale(benchmark::State& state) {
    PaintTimeline(state, false);
}
BENCHMARK(BM_TimelinePaint2hSecondScale)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(1.0);

// Dragging one point of a shape in the shape editor on a 1080p frame: each step is one mouse
// move on the preview with the button held over a handle, which moves the point, copies the
// decoded frame again and draws three shapes on it (an arrow, a curve with an arrow and a
// filled closed outline, the dragged one with its handles) and paints the preview.
void BM_ShapeEditorDragPoint1080p(benchmark::State& state) {
    layers::LayerList layers;
    editors::EditorState editorState;
    media::Decoder decoder;
    QImage frame;
    SilentDialogs dialogs;
    editors::TADD_SIGN_FORM window({layers, editorState, decoder, frame, dialogs});
    auto add = [&](int32_t kind, std::initializer_list<QPoint> points, bool arrow, bool fill) {
        editors::ShapeOptions options;
        options.ShapeKind = kind;
        options.LineWidth = 6;
        options.Arrow = arrow;
        options.ArrowSize = 30;
        options.Closed = fill;
        options.Fill = fill;
        auto shape = editors::NewSignLayer(options);
        shape->Drawing = false;
        shape->Settings.Points.clear();
        for (const QPoint& p : points)
            shape->Settings.Points.push_back({p.x() * 65536, p.y() * 65536});
        layers.Insert(0, std::move(shape));
    };
    add(layers::kShapeLines, {{200, 900}, {600, 760}, {800, 500}}, true, false);
    add(layers::kShapeCurve, {{1000, 900}, {1300, 600}, {1500, 950}, {1800, 700}}, true, false);
    add(layers::kShapeLines, {{1100, 150}, {1600, 200}, {1750, 480}, {1200, 430}}, false, true);
    const QString path = Clip1080p();
    media::Decoder probe;
    if (path.isEmpty() || !probe.Open(path)) {
        state.SkipWithError("clip not available");
        return;
    }
    window.SetJob({path, probe.FileStreamInfo().Duration});
    window.show();
    if (!QTest::qWaitForWindowActive(&window) || frame.isNull()) {
        state.SkipWithError("the editor did not open the clip");
        return;
    }
    window.SeekAndShow(5 * kSecond);
    window.Panel().SelectRow(0);

    editors::PreviewView* preview = window.Preview();
    const QRect place = preview->FrameRect();
    auto onPreview = [&](QPoint p) {
        return QPointF(place.x() + p.x() * place.width() / 1920.0,
                       place.y() + p.y() * place.height() / 1080.0);
    };
    auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, preview->mapToGlobal(at), Qt::LeftButton, buttons, {});
        QCoreApplication::sendEvent(preview, &event);
    };
    const QPoint handle(1600, 200);
    send(QEvent::MouseMove, onPreview(handle), Qt::NoButton);
    send(QEvent::MouseButtonPress, onPreview(handle), Qt::LeftButton);
    TimeSteps(state, [&](int64_t index) {
        const int step = static_cast<int>(index % 40) - 20;
        send(QEvent::MouseMove, onPreview(handle + QPoint(3 * step, 2 * step)), Qt::LeftButton);
        preview->repaint();
    });
    send(QEvent::MouseButtonRelease, onPreview(handle), Qt::NoButton);
    state.counters["moved_point"] = static_cast<layers::TSignLayer&>(layers.At(0)).SelectedPoint;
}
BENCHMARK(BM_ShapeEditorDragPoint1080p)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(1.0);

// Playing over an animated watermark: a 1080p frame redrawn with one GIF image layer while the
// play cursor moves on by one frame time (40 ms) per step. The GIF's frames last 4 hundredths,
// so nearly every step shows the next GIF frame: its decode, resize and blend are in each
// step's time. "new_picture_share" is the share of steps whose picture differs from the step
// before's.
void RedrawAnimatedGif(benchmark::State& state, const gif_maker::GifLook& look, bool tile) {
    const QString path =
        Folder().filePath(QStringLiteral("animated_%1x%2.gif").arg(look.Width).arg(look.Height));
    if (!QFileInfo::exists(path) && !gif_maker::WriteMovingShapeGif(path, look)) {
        state.SkipWithError("the GIF could not be written");
        return;
    }
    Editor editor;
    const layers::TDefaultPictures fallback = layers::DefaultWatermarkPictures();
    auto added = std::make_unique<layers::TImageLayer>(path, fallback.Colour, fallback.Mask);
    added->Settings.X = 20;
    added->Settings.Y = 15;
    added->Settings.Tile = tile;
    auto& gif = static_cast<layers::TImageLayer&>(editor.layers.Insert(0, std::move(added)));
    if (!editor.Open(Clip1080p())) {
        state.SkipWithError("clip not available");
        return;
    }
    editor.window.SeekAndShow(kSecond);
    const double startPos = editors::TimelinePosOfFrameTime(kSecond, editor.state.VideoDuration);
    const double stepPos = kFrameSeconds * kSecond / editors::kMicrosecondsPerTimelineUnit;
    // Steps in one pass of the GIF's loop, and as many whole passes as fit in 8 s: the cursor
    // goes back after them, so it stays on the clip and the GIF runs on without a jump.
    const int64_t loopSteps =
        std::max<int64_t>(1, std::llround(look.Frames * look.DelayCentis / (kFrameSeconds * 100)));
    const int64_t wrap =
        std::max<int64_t>(1, std::llround(8 / (kFrameSeconds * loopSteps))) * loopSteps;
    // The preview animates its own copy of the layer: a new GIF frame shows as a new picture.
    QImage shownPicture = editor.frame.copy();
    int64_t changes = 0;
    int64_t steps = 0;
    TimeSteps(state, [&](int64_t index) {
        editor.state.TimelinePos = startPos + static_cast<double>(index % wrap) * stepPos;
        editor.window.RenderPreview();
        editor.window.Preview()->repaint();
        changes += editor.frame != shownPicture ? 1 : 0;
        shownPicture = editor.frame.copy();
        ++steps;
    });
    state.counters["gif_frames"] = gif.FrameCount;
    state.counters["drawn_w"] = editor.window.PreviewDrawing().Drawn(gif).Width;
    state.counters["new_picture_share"] =
        steps > 0 ? static_cast<double>(changes) / static_cast<double>(steps) : 0;
}

// A 320 x 320 animation of 16 frames placed once.
void BM_PreviewPlayAnimatedGif1080p(benchmark::State& state) {
    RedrawAnimatedGif(
        state, {.Width = 320, .Height = 320, .Frames = 16, .DelayCentis = 4, .Variant = 0}, false);
}
BENCHMARK(BM_PreviewPlayAnimatedGif1080p)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(1.0);

// A 512 x 512 animation of 16 frames tiled over the whole frame.
void BM_PreviewPlayAnimatedGifTiled1080p(benchmark::State& state) {
    RedrawAnimatedGif(
        state, {.Width = 512, .Height = 512, .Frames = 16, .DelayCentis = 4, .Variant = 0}, true);
}
BENCHMARK(BM_PreviewPlayAnimatedGifTiled1080p)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(1.0);

}  // namespace
