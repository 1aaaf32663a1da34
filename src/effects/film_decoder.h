#pragma once

#include <QImage>
#include <QString>

#include "media/decoder.h"

namespace effects {

// The old-film clip, kept open while the program runs: every processed video frame moves it on
// two of its own frames, and it starts over when it reaches its end.
class FilmDecoder {
public:
    // The clip's file name inside the program's data folder.
    static QString ClipPath(const QString& programFolder);

    bool Open(const QString& fileName);
    void Close() {
        m_decoder.Close();
        m_fileName.clear();
    }
    bool IsOpen() const { return m_decoder.IsOpen(); }
    // The clip open now, empty when none is.
    const QString& FileName() const { return m_fileName; }
    // Back to the clip's first frame.
    void Rewind();

    // Decodes two frames and hands out the second as an RGB32 picture, starting over at the
    // end of the clip. False when the clip gives no picture even from its start (a damaged
    // clip, or none open); the effect then goes without the film.
    bool NextFilmFrame(QImage& frame);

private:
    media::Decoder m_decoder;
    QString m_fileName;
};

}  // namespace effects
