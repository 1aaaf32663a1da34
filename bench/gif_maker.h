// Animated GIFs for the benchmarks, made the way watermark animations are: a looping picture
// on a transparent background with a shape that moves from frame to frame. Every frame covers
// the whole picture, carries a graphic control block (its delay, colour 0 transparent) and is
// cleared to the background before the next one.

#pragma once

#include <gif_lib.h>

#include <QFile>
#include <QString>
#include <algorithm>
#include <cmath>
#include <vector>

namespace gif_maker {

struct GifLook {
    int Width = 320;
    int Height = 320;
    int Frames = 16;
    int DelayCentis = 4;  // hundredths of a second per frame
    int Variant = 0;      // shifts the colours, the path and the stripes
};

namespace detail {

// Colour 0 is the transparent one; 1..254 run through a ramp that the variant turns, and 255
// is the dark outline.
inline std::vector<GifColorType> Palette(int variant) {
    std::vector<GifColorType> colours(256);
    colours[0] = {0, 0, 0};
    for (int i = 1; i < 255; ++i) {
        const double t = 2 * M_PI * (i / 254.0 + variant * 0.13);
        colours[i] = {static_cast<GifByteType>(128 + 110 * std::cos(t)),
                      static_cast<GifByteType>(128 + 110 * std::cos(t + 2.1)),
                      static_cast<GifByteType>(128 + 110 * std::cos(t + 4.2))};
    }
    colours[255] = {24, 24, 32};
    return colours;
}

// The loop-for-ever block browsers and viewers look for.
inline void PutLoopBlock(GifFileType* gif) {
    static const GifByteType kName[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    static const GifByteType kLoop[] = {1, 0, 0};
    EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE);
    EGifPutExtensionBlock(gif, sizeof kName, kName);
    EGifPutExtensionBlock(gif, sizeof kLoop, kLoop);
    EGifPutExtensionTrailer(gif);
}

// One frame's colour indices: a shaded disc with an outline going round the middle, and a
// striped band along the bottom whose stripes slide. Everything else is transparent.
inline void DrawFrame(const GifLook& look, int frame, std::vector<GifPixelType>& pixels) {
    const int w = look.Width;
    const int h = look.Height;
    const double side = std::min(w, h);
    const double phase =
        2 * M_PI * (frame / static_cast<double>(look.Frames) + look.Variant * 0.07);
    const double cx = w / 2.0 + side * 0.22 * std::cos(phase);
    const double cy = h * 0.42 + side * 0.18 * std::sin(phase);
    const double radius = side * 0.2;
    const double outline = std::max(1.5, side * 0.02);
    const int bandTop = static_cast<int>(h * 0.78);
    const int bandBottom = static_cast<int>(h * 0.92);
    const int stripe = std::max(4, static_cast<int>(side / 16));
    const int slide = frame * stripe * 2 / look.Frames;
    pixels.assign(static_cast<size_t>(w) * h, 0);
    for (int y = 0; y < h; ++y) {
        GifPixelType* line = pixels.data() + static_cast<size_t>(y) * w;
        for (int x = 0; x < w; ++x) {
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            if (d <= radius - outline) {
                line[x] = static_cast<GifPixelType>(1 + 200 * d / radius);
            } else if (d <= radius) {
                line[x] = 255;
            } else if (y >= bandTop && y < bandBottom && x >= w / 10 && x < w - w / 10) {
                const int k = (x + y + slide + look.Variant * 3) / stripe;
                line[x] = static_cast<GifPixelType>(k % 2 ? 210 + (x * 40 / w) : 255);
            }
        }
    }
}

}  // namespace detail

// Writes the animation to `path`; false when the file cannot be written.
inline bool WriteMovingShapeGif(const QString& path, const GifLook& look) {
    std::vector<GifColorType> colours = detail::Palette(look.Variant);
    ColorMapObject* map = GifMakeMapObject(256, colours.data());
    int error = 0;
    GifFileType* gif = EGifOpenFileName(QFile::encodeName(path).constData(), false, &error);
    if (gif == nullptr) {
        GifFreeMapObject(map);
        return false;
    }
    EGifSetGifVersion(gif, true);
    bool written = EGifPutScreenDesc(gif, look.Width, look.Height, 8, 0, map) == GIF_OK;
    if (written) detail::PutLoopBlock(gif);
    std::vector<GifPixelType> pixels;
    for (int frame = 0; written && frame < look.Frames; ++frame) {
        GraphicsControlBlock control{};
        control.DelayTime = look.DelayCentis;
        control.TransparentColor = 0;
        control.DisposalMode = DISPOSE_BACKGROUND;
        GifByteType extension[4];
        EGifGCBToExtension(&control, extension);
        written = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension) == GIF_OK &&
                  EGifPutImageDesc(gif, 0, 0, look.Width, look.Height, false, nullptr) == GIF_OK;
        detail::DrawFrame(look, frame, pixels);
        for (int y = 0; written && y < look.Height; ++y)
            written = EGifPutLine(gif, pixels.data() + static_cast<size_t>(y) * look.Width,
                                  look.Width) == GIF_OK;
    }
    written = EGifCloseFile(gif, &error) == GIF_OK && written;
    GifFreeMapObject(map);
    return written;
}

}  // namespace gif_maker
