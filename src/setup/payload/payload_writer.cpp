/*
 * Streams each record to the device as it is added and remembers only its offset. Records and
 * index go through Write(), which keeps the running hash and byte count in step with the output.
 * Finish() turns the offsets into the index and closes with the trailer, so it comes once, after
 * the last Add().
 */
#include "setup/payload/payload_writer.h"

#include <QIODevice>

#include "setup/payload/payload_format.h"

namespace setup {

namespace fmt = payload_format;

PayloadWriter::PayloadWriter(QIODevice& out) : m_out(out) {}

bool PayloadWriter::Fail(const QString& error) {
    m_error = error;
    return false;
}

bool PayloadWriter::Write(const QByteArray& bytes) {
    if (m_out.write(bytes) != bytes.size())
        return Fail(QStringLiteral("Can not write the payload: %1").arg(m_out.errorString()));
    m_hash.addData(bytes);
    m_written += static_cast<quint64>(bytes.size());
    return true;
}

bool PayloadWriter::Add(const QString& relativePath, const QByteArray& bytes, bool executable) {
    if (m_finished) return Fail(QStringLiteral("The payload is already finished"));
    if (!fmt::IsSafeRelativePath(relativePath))
        return Fail(QStringLiteral("Unsafe payload path \"%1\"").arg(relativePath));
    const QByteArray path = relativePath.toUtf8();
    if (path.size() > fmt::kMaxPathBytes)
        return Fail(QStringLiteral("Payload path too long: \"%1\"").arg(relativePath));

    QByteArray header;
    // The kMaxPathBytes check above keeps the length within 16 bits, so the cast loses nothing.
    fmt::Put<quint16>(header, static_cast<quint16>(path.size()));
    header.append(path);
    header.append(static_cast<char>(executable ? fmt::kFlagExecutable : 0));
    fmt::Put<quint64>(header, static_cast<quint64>(bytes.size()));

    // Taken before the header is written. A first entry "Pictor" of 10 bytes takes 2 + 6 + 1 + 8 +
    // 10 = 27 bytes, so the next offset is 27.
    const quint64 offset = m_written;
    if (!Write(header) || !Write(bytes)) return false;
    m_offsets.push_back(offset);
    return true;
}

bool PayloadWriter::Finish() {
    if (m_finished) return Fail(QStringLiteral("The payload is already finished"));
    m_finished = true;
    const quint64 indexOffset = m_written;
    QByteArray index;
    for (quint64 offset : m_offsets) fmt::Put<quint64>(index, offset);
    if (!Write(index)) return false;

    QByteArray trailer(fmt::kMagic, sizeof fmt::kMagic);
    fmt::Put<quint32>(trailer, fmt::kVersion);
    fmt::Put<quint32>(trailer, static_cast<quint32>(m_offsets.size()));
    fmt::Put<quint64>(trailer, indexOffset);
    fmt::Put<quint64>(trailer, m_written);  // records + index
    // The digest covers the trailer's fields but not itself, so they are hashed before it is
    // appended. The trailer then bypasses Write(), which would hash it a second time.
    m_hash.addData(trailer);
    trailer.append(m_hash.result());
    if (m_out.write(trailer) != trailer.size())
        return Fail(QStringLiteral("Can not write the payload: %1").arg(m_out.errorString()));
    return true;
}

}  // namespace setup
