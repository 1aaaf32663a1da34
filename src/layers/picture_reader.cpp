#include "layers/picture_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <algorithm>
#include <cstring>

#include "imaging/size_limit.h"
#include "layers/gif_file.h"

namespace layers {

namespace {

// What one decoded picture may take: the largest work picture at 8 bytes a pixel, as readers
// of 16-bit formats decode.
constexpr int kMostPictureMegabytes =
    static_cast<int>(int64_t{imaging::kLargestSide} * imaging::kLargestSide * 8 / (1024 * 1024));

bool IsRegular(const QByteArray& name, struct stat& info) {
    return ::stat(name.constData(), &info) == 0 && S_ISREG(info.st_mode);
}

// Opens `path` into `file` when it is a regular file. Anything else is refused before it is
// opened: opening a FIFO waits for a writer, and reading a device may never end.
bool OpenRegular(const QString& path, QFile& file) {
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (!IsRegular(name, info)) return false;
    // The name may be swapped for a FIFO after the check: O_NONBLOCK keeps that open from
    // waiting, and fstat tells what was opened. Reading a regular file ignores the flag.
    const int handle = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (handle < 0) return false;
    if (::fstat(handle, &info) != 0 || !S_ISREG(info.st_mode) ||
        !file.open(handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(handle);
        return false;
    }
    return true;
}

// Pictures are judged by the size their header declares, before any pixel is allocated. One
// beyond the largest work picture (in pixels) is read scaled down by readers that can, as
// RenderOverWhite would shrink it, and refused by the others; any other is allowed the memory
// its pixels need (Qt's own default of 256 MB stops at about 8000 x 8000). An undeclared size
// keeps Qt's default.
bool FitReader(QImageReader& reader) {
    constexpr int64_t kLargest = imaging::kLargestSide;
    const QSize declared = reader.size();
    if (!declared.isValid()) return true;
    if (declared.isEmpty()) return false;
    const int64_t pixels = int64_t{declared.width()} * declared.height();
    if (pixels > kLargest * kLargest) {
        if (!reader.supportsOption(QImageIOHandler::ScaledSize)) return false;
        reader.setScaledSize(
            declared.scaled(imaging::kLargestSide, imaging::kLargestSide, Qt::KeepAspectRatio)
                .expandedTo(QSize(1, 1)));
    }
    reader.setAllocationLimit(kMostPictureMegabytes);
    return true;
}

bool StartsAsGif(QFile& file) {
    return file.peek(4) == "GIF8";
}

// Identifies one version of a file, so a changed file is decoded afresh.
struct FileStamp {
    QString Path;
    qint64 Size = -1;
    QDateTime Modified;
    bool operator==(const FileStamp&) const = default;
};

FileStamp StampOf(const QString& path) {
    const QFileInfo info(path);
    return {info.absoluteFilePath(), info.size(), info.lastModified()};
}

GraphicsControlBlock ControlOf(GifFileType* gif, int index) {
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSAL_UNSPECIFIED;
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    if (DGifSavedExtensionToGCB(gif, index, &control) != GIF_OK) {
        control = {};
        control.DisposalMode = DISPOSAL_UNSPECIFIED;
        control.TransparentColor = NO_TRANSPARENT_COLOR;
    }
    return control;
}

// The frame's rectangle clipped to the canvas.
QRect FrameRect(const SavedImage& image, const QImage& canvas) {
    const GifImageDesc& d = image.ImageDesc;
    return QRect(d.Left, d.Top, d.Width, d.Height).intersected(canvas.rect());
}

// Paints the opaque pixels of one frame onto the canvas.
void DrawFrame(GifFileType* gif, int index, QImage& canvas) {
    const SavedImage& image = gif->SavedImages[index];
    const ColorMapObject* map =
        image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
    if (!map || !image.RasterBits) return;
    const int transparent = ControlOf(gif, index).TransparentColor;
    const GifImageDesc& d = image.ImageDesc;
    const QRect area = FrameRect(image, canvas);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const GifByteType* source = image.RasterBits +
                                    static_cast<std::size_t>(y - d.Top) * d.Width +
                                    (area.left() - d.Left);
        auto* target = reinterpret_cast<QRgb*>(canvas.scanLine(y));
        for (int x = area.left(); x <= area.right(); ++x, ++source) {
            const int colourIndex = *source;
            if (colourIndex == transparent || colourIndex >= map->ColorCount) continue;
            const GifColorType& c = map->Colors[colourIndex];
            target[x] = qRgba(c.Red, c.Green, c.Blue, 255);
        }
    }
}

}  // namespace

// The decoded file and the canvas as it stands after drawing frame `Composed`.
struct PictureReader::GifState {
    FileStamp Stamp;
    GifHandle Gif;
    QImage Canvas;
    QImage Saved;  // the canvas before the composed frame, when it restores to previous
    int Composed = -1;

    void Restart() {
        Canvas.fill(Qt::transparent);
        Composed = -1;
    }

    // Undoes the composed frame as its disposal method says, then draws the next one.
    void Step() {
        GifFileType* gif = Gif.get();
        if (Composed >= 0) {
            const int disposal = ControlOf(gif, Composed).DisposalMode;
            if (disposal == DISPOSE_BACKGROUND) {
                const QRect area = FrameRect(gif->SavedImages[Composed], Canvas);
                for (int y = area.top(); y <= area.bottom(); ++y) {
                    auto* line = reinterpret_cast<QRgb*>(Canvas.scanLine(y));
                    std::fill(line + area.left(), line + area.right() + 1, qRgba(0, 0, 0, 0));
                }
            } else if (disposal == DISPOSE_PREVIOUS && !Saved.isNull()) {
                std::memcpy(Canvas.bits(), Saved.constBits(), Canvas.sizeInBytes());
            }
        }
        ++Composed;
        if (ControlOf(gif, Composed).DisposalMode == DISPOSE_PREVIOUS) {
            if (Saved.size() != Canvas.size()) Saved = QImage(Canvas.size(), Canvas.format());
            std::memcpy(Saved.bits(), Canvas.constBits(), Canvas.sizeInBytes());
        }
        DrawFrame(gif, Composed, Canvas);
    }
};

PictureReader::PictureReader() = default;
PictureReader::~PictureReader() = default;

bool IsRegularFile(const QString& path) {
    struct stat info {};
    return IsRegular(QFile::encodeName(path), info);
}

bool IsGifFile(const QString& path) {
    QFile file;
    return OpenRegular(path, file) && StartsAsGif(file);
}

bool PictureReader::Read(const QString& path, int index, TPictureFrame& frame) {
    QFile file;
    if (!OpenRegular(path, file)) return false;
    if (StartsAsGif(file)) return ReadGif(path, file, index, frame);
    return ReadWithQt(file, index, frame);
}

bool PictureReader::ReadGif(const QString& path, QFile& file, int index, TPictureFrame& frame) {
    const FileStamp stamp = StampOf(path);
    if (!m_gif || !(m_gif->Stamp == stamp)) {
        m_gif.reset();
        // giflib reads from the file opened and checked here, never by name.
        GifHandle gif = ReadWholeGif(file);
        if (!gif) return false;
        int width = gif->SWidth;
        int height = gif->SHeight;
        // A zero screen size: take the frames' extent instead.
        if (width <= 0 || height <= 0) {
            for (int i = 0; i < gif->ImageCount; ++i) {
                const GifImageDesc& d = gif->SavedImages[i].ImageDesc;
                width = std::max(width, d.Left + d.Width);
                height = std::max(height, d.Top + d.Height);
            }
        }
        if (width <= 0 || height <= 0 || width > imaging::kLargestSide ||
            height > imaging::kLargestSide)
            return false;
        auto state = std::make_unique<GifState>();
        state->Stamp = stamp;
        state->Gif = std::move(gif);
        state->Canvas = QImage(width, height, QImage::Format_ARGB32);
        state->Restart();
        m_gif = std::move(state);
    }
    GifFileType* gif = m_gif->Gif.get();
    if (index < 0 || index >= gif->ImageCount) index = 0;
    if (index < m_gif->Composed) m_gif->Restart();
    while (m_gif->Composed < index) m_gif->Step();
    frame.Image = m_gif->Canvas.copy();
    frame.FrameCount = gif->ImageCount;
    frame.DelayCentis = ControlOf(gif, index).DelayTime;
    return true;
}

bool PictureReader::ReadWithQt(QFile& file, int index, TPictureFrame& frame) {
    // Qt picks the format by the file's content, as it does for a file named by path.
    QImageReader reader(&file);
    if (!FitReader(reader)) return false;
    const int count = std::max(1, reader.imageCount());
    if (index < 0 || index >= count) index = 0;
    // Readers that cannot jump are stepped through the frames before it.
    if (index > 0 && !reader.jumpToImage(index)) {
        for (int i = 0; i < index; ++i)
            if (reader.read().isNull()) return false;
    }
    QImage image = reader.read();
    if (image.isNull()) return false;
    frame.Image = image.hasAlphaChannel() ? image.convertToFormat(QImage::Format_ARGB32)
                                          : image.convertToFormat(QImage::Format_RGB32);
    frame.FrameCount = count;
    frame.DelayCentis = std::max(0, reader.nextImageDelay()) / 10;
    return true;
}

}  // namespace layers
