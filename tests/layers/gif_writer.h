#pragma once

// Writes small GIF files for the image layer's tests with giflib's encoder.

#include <gif_lib.h>

#include <QFile>
#include <QRgb>
#include <QString>
#include <cstdint>
#include <vector>

namespace gif_writer {

struct GifFrame {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Indices;  // Width x Height palette indices, row by row
    int Delay = 10;                // hundredths of a second
    int Disposal = DISPOSAL_UNSPECIFIED;
    int Transparent = NO_TRANSPARENT_COLOR;
};

// `palette` is padded to a power of two. Returns false when giflib refuses.
inline bool WriteGif(const QString& path, int width, int height, std::vector<QRgb> palette,
                     const std::vector<GifFrame>& frames) {
    int size = 2;
    while (size < static_cast<int>(palette.size())) size *= 2;
    palette.resize(static_cast<std::size_t>(size), qRgb(0, 0, 0));
    std::vector<GifColorType> colours;
    for (QRgb c : palette)
        colours.push_back({static_cast<GifByteType>(qRed(c)), static_cast<GifByteType>(qGreen(c)),
                           static_cast<GifByteType>(qBlue(c))});
    ColorMapObject* map = GifMakeMapObject(size, colours.data());
    int error = 0;
    GifFileType* gif = EGifOpenFileName(QFile::encodeName(path).constData(), false, &error);
    if (!gif) {
        GifFreeMapObject(map);
        return false;
    }
    EGifSetGifVersion(gif, true);
    bool ok = EGifPutScreenDesc(gif, width, height, 8, 0, map) == GIF_OK;
    for (const GifFrame& frame : frames) {
        GraphicsControlBlock control{};
        control.DisposalMode = frame.Disposal;
        control.DelayTime = frame.Delay;
        control.TransparentColor = frame.Transparent;
        GifByteType extension[4];
        EGifGCBToExtension(&control, extension);
        ok = ok && EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension) == GIF_OK;
        ok = ok && EGifPutImageDesc(gif, frame.Left, frame.Top, frame.Width, frame.Height, false,
                                    nullptr) == GIF_OK;
        std::vector<GifPixelType> line(static_cast<std::size_t>(frame.Width));
        for (int y = 0; ok && y < frame.Height; ++y) {
            for (int x = 0; x < frame.Width; ++x)
                line[x] = frame.Indices[static_cast<std::size_t>(y * frame.Width + x)];
            ok = EGifPutLine(gif, line.data(), frame.Width) == GIF_OK;
        }
    }
    ok = EGifCloseFile(gif, &error) == GIF_OK && ok;
    GifFreeMapObject(map);
    return ok;
}

// A frame covering the whole width x height picture in one palette colour.
inline GifFrame Solid(int width, int height, uint8_t index, int delay = 10) {
    GifFrame frame;
    frame.Width = width;
    frame.Height = height;
    frame.Indices.assign(static_cast<std::size_t>(width * height), index);
    frame.Delay = delay;
    return frame;
}

}  // namespace gif_writer
