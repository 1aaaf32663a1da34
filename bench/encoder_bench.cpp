// The batch encoder against the ffmpeg tool: one 10-second 1920x1080 H.264 clip with sound,
// encoded with the same option text by both.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <iterator>
#include <optional>
#include <string>

#include "layers/text_layer.h"
#include "media/encoder.h"
#include "media/option_text.h"
#include "media/output_from_text.h"

namespace {

constexpr char kOptions[] = " -c:v mpeg4 -b:v 8000k -c:a aac -b:a 128k";

// The folder is created at the first call and deleted with its contents when the program exits, so
// paths inside it stay good for all benchmarks of the run.
QTemporaryDir& Folder() {
    static QTemporaryDir folder;
    return folder;
}

QString Clip1080p() {
    // Made once per run, at the first call. A failure is kept too, as an empty string, so later
    // benchmarks skip at once and do not run ffmpeg again.
    static const QString path = [] {
        const QString output = Folder().filePath(QStringLiteral("h264_1080p_10s.mp4"));
        QProcess ffmpeg;
        ffmpeg.start(
            QStringLiteral("ffmpeg"),
            {"-nostdin", "-v",      "error",   "-y",
             "-f",       "lavfi",   "-i",      "testsrc2=size=1920x1080:rate=25:duration=10",
             "-f",       "lavfi",   "-i",      "sine=frequency=440:sample_rate=48000:duration=10",
             "-c:v",     "libx264", "-preset", "veryfast",
             "-pix_fmt", "yuv420p", "-c:a",    "aac",
             "-ac",      "2",       output});
        // The -1 waits without a time limit. waitForFinished also returns false when ffmpeg could
        // not be started, so a machine without the tool ends up with the empty path.
        const bool made = ffmpeg.waitForFinished(-1) && ffmpeg.exitCode() == 0;
        return made ? output : QString();
    }();
    return path;
}

// The output `fileName` in the bench's folder with the settings `options` write; nothing,
// with the state told why, for a text that does not read.
std::optional<media::TOutputOptions> OutputOf(benchmark::State& state, const char* fileName,
                                              const char* options) {
    QString error;
    std::optional<media::TOutputOptions> output = media::OutputFromOptionText(
        Folder().filePath(QLatin1String(fileName)), QLatin1String(options), &error);
    if (!output) {
        const std::string why = ("the option text does not read: " + error).toStdString();
        state.SkipWithError(why.c_str());
    }
    return output;
}

using FrameHook = std::function<void(QImage& frame, int64_t time)>;
using RowsHook = std::function<std::pair<int, int>(QImage& scratch, int64_t time)>;

void EngineEncode(benchmark::State& state, const FrameHook& hook, const RowsHook& rows = {}) {
    const QString input = Clip1080p();
    if (input.isEmpty()) {
        state.SkipWithError("clip not available");
        return;
    }
    std::optional<media::TOutputOptions> output = OutputOf(state, "engine.avi", kOptions);
    if (!output) return;
    output->VideoHook = static_cast<bool>(hook);
    output->HookBitsPerPixel = 32;
    for (auto _ : state) {
        media::Encoder encoder;
        bool failed = false;
        QObject::connect(&encoder, &media::Encoder::TaskEnded,
                         [&](const media::TTerminateInfo& info) { failed = failed || info.Error; });
        if (hook)
            encoder.SetVideoInputHook(
                [&hook](QImage& frame, int64_t time, int) { hook(frame, time); });
        if (rows)
            encoder.SetVideoRowsHook(
                [&rows](QImage& scratch, int64_t time, int) { return rows(scratch, time); });
        if (encoder.AddTask({input}) < 0 || encoder.SetOutput(0, *output) < 0 || !encoder.Start()) {
            state.SkipWithError("the encoder refused the task");
            break;
        }
        while (encoder.Working()) QThread::msleep(1);
        QCoreApplication::processEvents();
        if (failed) {
            state.SkipWithError("the task failed");
            break;
        }
    }
}

void BM_EngineEncode1080p(benchmark::State& state) {
    EngineEncode(state, {});
}
// Wall-clock time is needed because this thread mostly sleeps while the encoder works, so its own
// CPU time would say little. Two fixed iterations keep the run short, as each one encodes 250
// frames.
BENCHMARK(BM_EngineEncode1080p)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

void BM_EngineEncode1080pWithHook(benchmark::State& state) {
    // Touches every pixel, as drawing layers over the whole frame would.
    EngineEncode(state, [](QImage& frame, int64_t) {
        const int width = frame.width();
        for (int y = 0; y < frame.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(frame.scanLine(y));
            // Flips one bit in each of red, green and blue and leaves the top byte alone:
            // 0xFF102030 becomes 0xFF300010.
            for (int x = 0; x < width; ++x) line[x] ^= 0x00202020;
        }
    });
}
BENCHMARK(BM_EngineEncode1080pWithHook)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2);

// The batch with no layer: frames still pass through the hook as 32-bit pictures.
void BM_EngineEncode1080pWithEmptyHook(benchmark::State& state) {
    // The lambda does nothing but is not an empty std::function, so EngineEncode still installs it
    // and sets VideoHook. The gap to BM_EngineEncode1080p is the price of the hook path itself.
    EngineEncode(state, [](QImage&, int64_t) {});
}
BENCHMARK(BM_EngineEncode1080pWithEmptyHook)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2);

void BM_EngineEncode1080pWithTurnedTiledText(benchmark::State& state) {
    // One text layer tiled over the whole frame and turned: the costliest text mode.
    layers::TTextLayer layer({"Tessalon", "watermark"});
    layer.Settings.Tile = true;
    layer.Settings.TileGap = 20;
    layer.Settings.Rotation = 30;
    layer.Settings.Opacity = 160;
    layer.Settings.FontSize = 40;
    // The layer is built once, outside the timing, and captured by reference, so it has to live
    // until EngineEncode returns.
    EngineEncode(state, [&layer](QImage& frame, int64_t time) { layer.Draw(frame, true, time); });
}
BENCHMARK(BM_EngineEncode1080pWithTurnedTiledText)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2);

// The batch's usual job: a watermark near the bottom, so only its rows go to RGB and back.
constexpr int kTop = 980;
constexpr int kBottom = 1060;

void BM_EngineEncode1080pWithRowsHook(benchmark::State& state) {
    EngineEncode(
        state,
        [](QImage& frame, int64_t) {
            for (int y = kTop; y < kBottom && y < frame.height(); ++y) {
                auto* line = reinterpret_cast<QRgb*>(frame.scanLine(y));
                for (int x = frame.width() * 7 / 10; x < frame.width(); ++x) line[x] ^= 0x00202020;
            }
        },
        [](QImage&, int64_t) { return std::pair(kTop, kBottom); });
}
BENCHMARK(BM_EngineEncode1080pWithRowsHook)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

// Setting a task's output plans it: the option text read, the encoders chosen and tried out
// with the sound and picture they will get. The batch does it on the window's thread for every
// job it queues.
struct PlannedOutput {
    const char* name;
    // Joined to the temporary folder's path when the output is set.
    const char* fileName;
    const char* options;
};

// The benchmark's argument is the index into this table, and its range is taken from the table's
// size, so a new row is measured without further changes.
constexpr PlannedOutput kPlannedOutputs[] = {
    {"avi divx mp3", "plan.avi",
     " -b:v 1200k -b:a 500k -ac 2 -c:a libmp3lame -c:v mpeg4 -tag:v DIVX -vstrict unofficial"},
    {"mkv x264 vorbis", "plan.mkv", " -b:v 1200k -b:a 500k -ac 2 -c:v libx264 -threads 8"},
    {"wmv", "plan.wmv", " -b:v 1200k -b:a 500k -ac 6 -c:v wmv2 -c:a wmav2"},
    {"rm", "plan.rm", " -b:v 20000k -b:a 500k -ac 2 -c:v rv20"},
    {"pal dvd", "plan.mpg",
     " -b:v 1200k -b:a 500k -target pal-dvd -ac 2 -aspect 1.25 -vf "
     "\"scale=720:576,pad=720:816:0:120:black,scale=720:576\""},
};

void BM_PlanOutput1080p(benchmark::State& state) {
    const PlannedOutput& planned = kPlannedOutputs[state.range(0)];
    state.SetLabel(planned.name);
    const QString input = Clip1080p();
    media::Encoder encoder;
    if (input.isEmpty() || encoder.AddTask({input}) < 0) {
        state.SkipWithError("clip not available");
        return;
    }
    const std::optional<media::TOutputOptions> output =
        OutputOf(state, planned.fileName, planned.options);
    if (!output) return;
    for (auto _ : state) {
        if (encoder.SetOutput(0, *output) < 0) {
            state.SkipWithError("the encoder refused the output");
            break;
        }
    }
}
BENCHMARK(BM_PlanOutput1080p)
    ->DenseRange(0, std::size(kPlannedOutputs) - 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The option text is split into words first, because QProcess passes a list of arguments straight
// to the program with no shell to split them.
void BM_ToolEncode1080p(benchmark::State& state) {
    const QString input = Clip1080p();
    QStringList words;
    QString error;
    if (input.isEmpty() || !media::SplitOptionText(QLatin1String(kOptions), words, error)) {
        state.SkipWithError("clip not available");
        return;
    }
    const QString output = Folder().filePath(QStringLiteral("tool.avi"));
    for (auto _ : state) {
        QProcess ffmpeg;
        // ffmpeg applies options to the file named after them, so the words must stand between the
        // input and the output. -y lets the second iteration overwrite the first one's file.
        ffmpeg.start(QStringLiteral("ffmpeg"),
                     QStringList{"-nostdin", "-v", "error", "-y", "-i", input} + words +
                         QStringList{output});
        if (!ffmpeg.waitForFinished(-1) || ffmpeg.exitCode() != 0) {
            state.SkipWithError("the ffmpeg tool failed");
            break;
        }
    }
}
BENCHMARK(BM_ToolEncode1080p)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

}  // namespace

// The colour conversions alone, beside the whole runs above.
#include <algorithm>

#include "media/picture_converter.h"

extern "C" {
#include <libavutil/pixdesc.h>
}

namespace {

// The engine's two colour conversions on one picture, by size and slice threads: what the
// converter's and the restorer's thread counts were chosen by.
media::FramePtr GreyPicture(AVPixelFormat format, int width, int height) {
    // Returns null when the buffers cannot be allocated; the callers test for that inside their
    // loops.
    media::FramePtr frame(av_frame_alloc());
    frame->format = format;
    frame->width = width;
    frame->height = height;
    frame->colorspace = AVCOL_SPC_BT709;
    // Format, width and height must be set before this call, which sizes the planes from them. The
    // 0 leaves the alignment to the library.
    if (av_frame_get_buffer(frame.get(), 0) < 0) return nullptr;
    const AVPixFmtDescriptor* desc = av_pix_fmt_desc_get(format);
    // Stops at the first missing plane: three are filled for YUV420P, one for RGB32.
    for (int plane = 0; plane < 4 && frame->data[plane]; ++plane) {
        const bool chroma = plane == 1 || plane == 2;
        // Subsampled rows are rounded up so that an odd height keeps its last chroma row: 1080
        // gives 540, 1081 would give 541.
        const int rows = chroma ? AV_CEIL_RSHIFT(height, desc->log2_chroma_h) : height;
        // Each row gets one value over its full stride, padding included. The cast wraps at 256:
        // row 0 is 128, row 9 is 245 and row 10 is 2.
        for (int y = 0; y < rows; ++y)
            std::fill_n(frame->data[plane] + y * frame->linesize[plane], frame->linesize[plane],
                        static_cast<uint8_t>(0x80 + 13 * y));
    }
    return frame;
}

void BM_PictureToRgb32(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    // Keeps the picture at 16:9: 1920 gives 1080 and 3840 gives 2160.
    const int height = width * 9 / 16;
    const media::FramePtr decoded = GreyPicture(AV_PIX_FMT_YUV420P, width, height);
    // Built outside the loop, as is the image, so anything they keep is reused and later
    // iterations show the cost of a running conversion.
    media::PictureConverter converter(static_cast<int>(state.range(1)));
    QImage image;
    for (auto _ : state) {
        if (!decoded || !converter.ToRgb32(*decoded, image)) {
            state.SkipWithError("the conversion failed");
            break;
        }
        // Makes the compiler treat the result as used, so the work cannot be dropped.
        benchmark::DoNotOptimize(image.constBits());
    }
}
// Runs six cases, each width with each thread count. Real time is what shows a gain from slicing,
// since CPU time does not fall when work is spread over threads.
BENCHMARK(BM_PictureToRgb32)
    ->ArgsProduct({{1920, 3840}, {1, 2, 4}})
    ->ArgNames({"width", "threads"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_PictureFromRgb32(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = width * 9 / 16;
    const media::FramePtr decoded = GreyPicture(AV_PIX_FMT_YUV420P, width, height);
    // The source of the conversion; `decoded` goes along as the second picture FromRgb32 takes. If
    // either is null, `back` is null too and the loop ends through the same error.
    const media::FramePtr rgb = GreyPicture(AV_PIX_FMT_RGB32, width, height);
    media::PictureRestorer restorer(static_cast<int>(state.range(1)));
    for (auto _ : state) {
        // The frame goes back to the restorer's pool at once, as the encoder's do.
        const media::FramePtr back = decoded && rgb ? restorer.FromRgb32(*rgb, *decoded) : nullptr;
        if (!back) {
            state.SkipWithError("the conversion failed");
            break;
        }
        benchmark::DoNotOptimize(back->data[0]);
    }
}
BENCHMARK(BM_PictureFromRgb32)
    ->ArgsProduct({{1920, 3840}, {1, 2, 4}})
    ->ArgNames({"width", "threads"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A decoded picture the decoder still holds, made the job's own before its drawn rows are
// written back: a fresh copy each time (av_frame_make_writable), or one from a pool of copies.
void BM_WritableCopy(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = width * 9 / 16;
    const bool pooled = state.range(1) != 0;
    const media::FramePtr decoded = GreyPicture(AV_PIX_FMT_YUV420P, width, height);
    media::PooledFrames pool;
    for (auto _ : state) {
        // A second reference, as the decoder keeps to a picture others are predicted from.
        media::FramePtr held(av_frame_clone(decoded.get()));
        bool made = false;
        if (pooled) {
            media::FramePtr copy = pool.Get(held->format, held->width, held->height);
            made = copy && av_frame_copy(copy.get(), held.get()) >= 0;
            if (made) held = std::move(copy);
        } else {
            made = av_frame_make_writable(held.get()) >= 0;
        }
        if (!made) {
            state.SkipWithError("the copy failed");
            break;
        }
        benchmark::DoNotOptimize(held->data[0]);
    }
}
BENCHMARK(BM_WritableCopy)
    ->ArgsProduct({{1920, 3840}, {0, 1}})
    ->ArgNames({"width", "pooled"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
