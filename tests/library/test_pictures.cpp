/*
 * Makes the small pictures and folders that the library tests work on, so that their sizes and
 * colours are known. The GIF writer drives giflib in the order the format needs: version and
 * screen with the shared palette, then for each frame an optional control block, the image
 * descriptor and its lines. The writers report failure as false; the folder helper returns only
 * the path.
 */
#include "test_pictures.h"

#include <gif_lib.h>

#include <QDir>
#include <QFile>
#include <QImage>

#include "library/library_categories.h"

namespace test_pictures {

bool WriteGif(const QString& path, QSize screen, const std::vector<GifFrame>& frames,
              bool withControlBlocks) {
    int error = 0;
    GifFileType* gif = EGifOpenFileName(QFile::encodeName(path).constData(), false, &error);
    if (!gif) return false;
    GifColorType colours[4];
    for (int i = 0; i < 4; ++i)
        colours[i] = {static_cast<GifByteType>(qRed(kPalette[i])),
                      static_cast<GifByteType>(qGreen(kPalette[i])),
                      static_cast<GifByteType>(qBlue(kPalette[i]))};
    // giflib accepts only power-of-two colour counts here; four entries fit two-bit indices.
    ColorMapObject* map = GifMakeMapObject(4, colours);
    // Has to come before the screen descriptor, because that call writes the header with the
    // version in it.
    EGifSetGifVersion(gif, true);
    bool ok = EGifPutScreenDesc(gif, screen.width(), screen.height(), 2, 0, map) == GIF_OK;
    for (const GifFrame& frame : frames) {
        if (!ok) break;
        if (withControlBlocks) {
            GraphicsControlBlock control{};
            control.DisposalMode = frame.disposal;
            // The unit is a hundredth of a second, so 10 shows the frame for 100 ms.
            control.DelayTime = 10;
            control.TransparentColor = frame.transparent;
            GifByteType extension[4];
            const size_t length = EGifGCBToExtension(&control, extension);
            ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length),
                                  extension) == GIF_OK;
        }
        const QRect a = frame.area;
        ok = ok && EGifPutImageDesc(gif, a.left(), a.top(), a.width(), a.height(), false,
                                    nullptr) == GIF_OK;
        std::vector<GifPixelType> line(static_cast<size_t>(a.width()),
                                       static_cast<GifPixelType>(frame.colourIndex));
        for (int y = 0; ok && y < a.height(); ++y)
            ok = EGifPutLine(gif, line.data(), a.width()) == GIF_OK;
    }
    GifFreeMapObject(map);
    // The close stands before `ok` so that it runs even after a failed frame; the other way round,
    // && would skip it and leave the file open.
    return EGifCloseFile(gif, &error) == GIF_OK && ok;
}

bool WriteFlat(const QString& path, QSize size, QColor colour) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    return image.save(path);
}

bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QString MakeCategoryFolder(const QString& programFolder, int category) {
    const QString folder = library::CategoryFolder(programFolder, category);
    QDir().mkpath(folder);
    return folder;
}

}  // namespace test_pictures
