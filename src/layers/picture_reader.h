#pragma once

#include <QDateTime>
#include <QImage>
#include <QString>
#include <cstdint>
#include <memory>

class QFile;

namespace layers {

// One frame of a picture file as a viewer shows it.
struct TPictureFrame {
    QImage Image;             // ARGB32, not premultiplied
    int32_t FrameCount = 1;   // frames in the file
    int32_t DelayCentis = 0;  // this frame's delay in hundredths of a second, as stored
};

// Reads frames of picture files: GIF through giflib, with each frame composed over the ones
// before it by their disposal methods and transparency; every other format through Qt's
// image readers. A GIF stays decoded between calls while the file is unchanged, so stepping
// from one frame to the next composes a single frame. Only regular files are read (symbolic
// links to them too); a FIFO, a device or a folder reads as nothing and is never opened.
class PictureReader {
public:
    PictureReader();
    ~PictureReader();
    PictureReader(const PictureReader&) = delete;
    PictureReader& operator=(const PictureReader&) = delete;

    // Frame `index` of the file (the first one when `index` is out of range). False when the
    // file cannot be read.
    bool Read(const QString& path, int index, TPictureFrame& frame);

private:
    struct GifState;
    bool ReadGif(const QString& path, QFile& file, int index, TPictureFrame& frame);
    static bool ReadWithQt(QFile& file, int index, TPictureFrame& frame);

    std::unique_ptr<GifState> m_gif;
};

// Whether `path` names a regular file or a symbolic link to one; found without opening it.
bool IsRegularFile(const QString& path);

// Whether the file is a regular file that starts with a GIF signature.
bool IsGifFile(const QString& path);

}  // namespace layers
