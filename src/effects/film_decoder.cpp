#include "effects/film_decoder.h"

namespace effects {

QString FilmDecoder::ClipPath(const QString& programFolder) {
    return programFolder + QStringLiteral("Data/OldFilm.Dat");
}

bool FilmDecoder::Open(const QString& fileName) {
    m_fileName.clear();
    if (!m_decoder.Open(fileName) || !m_decoder.Seek(m_decoder.StartTime())) return false;
    m_fileName = fileName;
    return true;
}

void FilmDecoder::Rewind() {
    if (m_decoder.IsOpen()) m_decoder.Seek(m_decoder.StartTime());
}

bool FilmDecoder::NextFilmFrame(QImage& frame) {
    if (!m_decoder.IsOpen()) return false;
    // The first decode is passed over; the second must give a frame. A clip that can not give
    // one even right after starting over is given up on rather than tried for ever.
    m_decoder.Decode();
    if (m_decoder.Decode()) return m_decoder.CopyFrame(frame);
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (m_decoder.Eof()) Rewind();
        m_decoder.Decode();
        if (m_decoder.Decode()) return m_decoder.CopyFrame(frame);
    }
    return false;
}

}  // namespace effects
