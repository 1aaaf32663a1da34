// The image layer's cost per 1920x1080 frame: a placed 400 x 200 picture in each blend mode,
// turned, tiled and turned, and an animated GIF, side by side, each also given as a multiple
// of copying the frame once (the "x_copy" counter).

#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <functional>
#include <vector>

#include "frame_support.h"
#include "imaging/mode_blend.h"
#include "layers/image_layer.h"

namespace {

using namespace frame_support;

constexpr int kPictureWidth = 400;
constexpr int kPictureHeight = 200;

// A 400 x 200 picture with colour gradients and a soft-edged alpha.
QImage Picture() {
    QImage picture(kPictureWidth, kPictureHeight, QImage::Format_ARGB32);
    for (int y = 0; y < kPictureHeight; ++y)
        for (int x = 0; x < kPictureWidth; ++x) {
            // Pixels to the nearest border, so 0 on the outermost ring. Alpha starts at 60 there
            // and climbs 8 per pixel: 24 pixels in it is 252, and from 25 pixels in it is capped
            // at 255, which leaves the inside opaque.
            const int edge = std::min({x, y, kPictureWidth - 1 - x, kPictureHeight - 1 - y});
            picture.setPixel(x, y,
                             qRgba(x * 255 / kPictureWidth, y * 255 / kPictureHeight, 160,
                                   std::min(255, 60 + edge * 8)));
        }
    return picture;
}

// The picture's file, written once per run.
const QString& PicturePath() {
    // Declared before the path because the initialiser below writes into it. Being static, it
    // keeps the folder on disk until the program exits; a local one would delete the picture on
    // return.
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString name = dir.filePath("picture.png");
        Picture().save(name);
        return name;
    }();
    return path;
}

// A 400 x 200 GIF of 20 frames at 5 hundredths each, every frame a moving bar over the last.
const QString& GifPath() {
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString name = dir.filePath("moving.gif");
        std::vector<GifColorType> colours(256);
        for (int i = 0; i < 256; ++i)
            colours[i] = {static_cast<GifByteType>(i), static_cast<GifByteType>(255 - i),
                          static_cast<GifByteType>(i / 2)};
        ColorMapObject* map = GifMakeMapObject(256, colours.data());
        int error = 0;
        GifFileType* gif = EGifOpenFileName(QFile::encodeName(name).constData(), false, &error);
        // Must come before the screen descriptor, which writes the version stamp. The graphic
        // control blocks below belong to GIF89a.
        EGifSetGifVersion(gif, true);
        EGifPutScreenDesc(gif, kPictureWidth, kPictureHeight, 8, 0, map);
        std::vector<GifPixelType> line(kPictureWidth);
        for (int frame = 0; frame < 20; ++frame) {
            GraphicsControlBlock control{};
            control.DelayTime = 5;
            control.TransparentColor = 0;
            // The finished frame stays on the canvas, so the next frame's transparent pixels show
            // what was there before.
            control.DisposalMode = DISPOSE_DO_NOT;
            GifByteType extension[4];
            EGifGCBToExtension(&control, extension);
            EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension);
            EGifPutImageDesc(gif, 0, 0, kPictureWidth, kPictureHeight, false, nullptr);
            for (int y = 0; y < kPictureHeight; ++y) {
                // Each frame leaves one 20-pixel column transparent, and 20 frames cover the 400
                // pixels: frame 3 clears x 60 to 79. The other pixels get 1 to 255, never the
                // transparent 0, and the frame * 7 term shifts the pattern so that they change as
                // well.
                for (int x = 0; x < kPictureWidth; ++x)
                    line[x] = (x / 20 == frame)
                                  ? 0
                                  : static_cast<GifPixelType>(1 + (x + y + frame * 7) % 255);
                EGifPutLine(gif, line.data(), kPictureWidth);
            }
        }
        // Closing writes the trailer and flushes the file, so it has to happen before the path is
        // handed out. The library keeps its own copy of the colour map, hence the separate free.
        EGifCloseFile(gif, &error);
        GifFreeMapObject(map);
        return name;
    }();
    return path;
}

using Style = std::function<void(layers::TImageLayer&)>;

// Builds and styles one layer before timing begins, then draws that same layer for every frame.
// The style runs after the position is set, so it may override X and Y too.
void DrawImage(benchmark::State& state, const QString& path, const Style& style) {
    layers::TImageLayer layer(path, imaging::Image24(), imaging::Image24());
    layer.Settings.X = 20;
    layer.Settings.Y = 30;
    style(layer);
    TimePerFrame(state, [&](QImage& frame, int64_t time) { layer.Draw(frame, true, time); });
}

void BM_FrameCopy(benchmark::State& state) {
    const QImage source = SourceFrame();
    QImage target(kWidth, kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        CopyFrame(source, target);
        // Keeps the compiler from dropping a copy whose result is never read.
        benchmark::DoNotOptimize(target.bits());
    }
    // The copy is the unit of the ratio, so its own value is 1 by definition.
    state.counters["x_copy"] = 1;
}
BENCHMARK(BM_FrameCopy)->Unit(benchmark::kMillisecond);

void BM_ImagePlaced(benchmark::State& state) {
    // The mode number comes from the DenseRange in the registration below.
    const auto mode = static_cast<int32_t>(state.range(0));
    DrawImage(state, PicturePath(), [mode](layers::TImageLayer& layer) {
        layer.Settings.BlendMode = mode;
        layer.Settings.Opacity = 200;
    });
}

void BM_ImageTurned(benchmark::State& state) {
    DrawImage(state, PicturePath(), [](layers::TImageLayer& layer) {
        layer.Settings.Rotation = 30;
        layer.Settings.BlendMode = static_cast<int32_t>(imaging::BlendMode::Screen);
    });
}

void BM_ImageTiledTurned(benchmark::State& state) {
    DrawImage(state, PicturePath(), [](layers::TImageLayer& layer) {
        layer.Settings.Tile = true;
        layer.Settings.TileGap = 40;
        layer.Settings.Rotation = 30;
        layer.Settings.Opacity = 160;
    });
}

void BM_ImageAnimatedGif(benchmark::State& state) {
    DrawImage(state, GifPath(), [](layers::TImageLayer& layer) { layer.Settings.Opacity = 220; });
}

// Manual time means the library counts only what is reported through SetIterationTime, and the
// one-second minimum is measured on that. The macro ends without a semicolon so that more options
// can be chained on.
#define IMAGE_BENCHMARK(name) \
    BENCHMARK(name)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(1.0)

// DenseRange includes both ends, hence the - 1.
IMAGE_BENCHMARK(BM_ImagePlaced)->DenseRange(0, imaging::kBlendModes - 1)->ArgName("mode");
IMAGE_BENCHMARK(BM_ImageTurned);
IMAGE_BENCHMARK(BM_ImageTiledTurned);
IMAGE_BENCHMARK(BM_ImageAnimatedGif);

}  // namespace
