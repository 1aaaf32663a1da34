/*
 * Opens the selected file in a decoder it does not own, collects the values for display, and
 * leaves the file open until Close is called.
 */
#include "app/decoder_info_source.h"

#include <QFileInfo>

#include "app/info_fields.h"
#include "media/decoder.h"

DecoderInfoSource::DecoderInfoSource(media::Decoder& decoder, std::function<QString()> selectedFile)
    : m_decoder(decoder), m_selectedFile(std::move(selectedFile)) {}

std::optional<dialogs::InfoFields> DecoderInfoSource::Open() {
    const QString path = m_selectedFile ? m_selectedFile() : QString();
    // Without a callback the path is empty and still goes to the decoder; when that refuses, the
    // caller gets no fields.
    if (!m_decoder.Open(path)) return std::nullopt;
    const QFileInfo file(path);
    // The creation time where the file system keeps one, else the last change.
    const QDateTime date = file.birthTime().isValid() ? file.birthTime() : file.lastModified();
    return ReadInfoFields(m_decoder.FileInfoText(), m_decoder.VideoStreamInfo(),
                          m_decoder.AudioStreamInfo(), date.toLocalTime());
}

void DecoderInfoSource::Close() {
    m_decoder.Close();
}
