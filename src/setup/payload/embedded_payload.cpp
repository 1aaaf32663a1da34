/*
 * Opens a file that carries packed files at its end and hands them out by number. Open works
 * backwards: the fixed-size trailer gives the payload's length and the place of its index, the
 * checksum is verified, and then the index leads through the records to fill m_entries. Only
 * names, flags, positions and sizes are kept; Bytes reads contents later through the same open
 * file.
 */
#include "setup/payload/embedded_payload.h"

#include <QCryptographicHash>
#include <algorithm>
#include <cstring>

#include "setup/payload/payload_format.h"

namespace setup {

namespace fmt = payload_format;

namespace {

const QString kDamaged = QStringLiteral("The installation files inside Setup are damaged (%1).");
// No trailer at the end: nothing was appended, or the download stopped short.
const QString kMissing =
    QStringLiteral("The installation files inside Setup are missing or incomplete.");

// Hashes [offset, offset + length) of the file in blocks.
bool HashRange(QFile& file, qint64 offset, qint64 length, QCryptographicHash& hash) {
    if (!file.seek(offset)) return false;
    QByteArray block;
    while (length > 0) {
        block = file.read(std::min<qint64>(length, 1 << 20));
        // An empty read means an error or an early end of the file; without this test the loop
        // would never finish.
        if (block.isEmpty()) return false;
        hash.addData(block);
        length -= block.size();
    }
    return true;
}

}  // namespace

// Returns null on failure and puts the reason in `error` when that is given; on success `error` is
// left untouched. The partly filled object is destroyed on each failure, which closes the file.
std::unique_ptr<EmbeddedPayload> EmbeddedPayload::Open(const QString& path, QString* error) {
    auto fail = [error](const QString& message) {
        if (error) *error = message;
        return nullptr;
    };
    std::unique_ptr<EmbeddedPayload> payload(new EmbeddedPayload);
    QFile& file = payload->m_file;
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("Can not read \"%1\": %2").arg(path, file.errorString()));

    const qint64 fileSize = file.size();
    if (fileSize < fmt::kTrailerSize) return fail(kMissing);
    if (!file.seek(fileSize - fmt::kTrailerSize))
        return fail(kDamaged.arg(QStringLiteral("unreadable")));
    const QByteArray trailer = file.read(fmt::kTrailerSize);
    if (trailer.size() != fmt::kTrailerSize)
        return fail(kDamaged.arg(QStringLiteral("unreadable")));
    if (std::memcmp(trailer.constData(), fmt::kMagic, sizeof fmt::kMagic) != 0)
        return fail(kMissing);

    const char* p = trailer.constData() + sizeof fmt::kMagic;
    const quint32 version = fmt::Get<quint32>(p);
    const quint32 count = fmt::Get<quint32>(p + 4);
    // Counted from the start of the payload, not of the file; the same holds for the offsets in
    // the index.
    const quint64 indexOffset = fmt::Get<quint64>(p + 8);
    const quint64 payloadLength = fmt::Get<quint64>(p + 16);
    const QByteArray digest = trailer.right(fmt::kDigestSize);
    if (version != fmt::kVersion)
        return fail(QStringLiteral("The installation files inside Setup have an unknown format."));
    const quint64 room = static_cast<quint64>(fileSize - fmt::kTrailerSize);
    if (payloadLength > room) return fail(kDamaged.arg(QStringLiteral("truncated")));
    // The payload ends where the trailer begins, so its length fixes its start: 1000 bytes of room
    // and a payload of 300 give 700. The test above keeps this subtraction from wrapping.
    const qint64 start = static_cast<qint64>(room - payloadLength);

    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!HashRange(file, start, static_cast<qint64>(payloadLength), hash))
        return fail(kDamaged.arg(QStringLiteral("unreadable")));
    // The digest also covers the trailer's fields in front of it, so an altered count or offset
    // fails here too.
    hash.addData(QByteArrayView(trailer).first(fmt::kTrailerSize - fmt::kDigestSize));
    if (hash.result() != digest) return fail(kDamaged.arg(QStringLiteral("checksum mismatch")));

    // The checksum holds; still check the layout so a faulty packer is caught too.
    const QString badLayout = kDamaged.arg(QStringLiteral("bad layout"));
    // The index takes 8 bytes per record up to the payload's end: a payload of 1000 bytes with its
    // index at 976 must have a count of 3. Testing indexOffset first keeps the unsigned
    // subtractions from wrapping.
    if (indexOffset > payloadLength || (payloadLength - indexOffset) / 8 != count ||
        (payloadLength - indexOffset) % 8 != 0)
        return fail(badLayout);
    if (!file.seek(start + static_cast<qint64>(indexOffset))) return fail(badLayout);
    const QByteArray index = file.read(static_cast<qint64>(count) * 8);
    if (index.size() != static_cast<qint64>(count) * 8) return fail(badLayout);

    // Records follow each other without gaps, the last one ending where the index starts.
    quint64 expected = 0;
    payload->m_entries.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        const quint64 offset = fmt::Get<quint64>(index.constData() + 8 * i);
        // `expected` never exceeds indexOffset, so once `offset` equals it the addition can not
        // overflow.
        if (offset != expected || offset + fmt::kRecordHeaderSize > indexOffset)
            return fail(badLayout);
        if (!file.seek(start + static_cast<qint64>(offset))) return fail(badLayout);
        const QByteArray lengthBytes = file.read(2);
        if (lengthBytes.size() != 2) return fail(badLayout);
        const quint16 pathLength = fmt::Get<quint16>(lengthBytes.constData());
        if (pathLength == 0 || pathLength > fmt::kMaxPathBytes ||
            offset + fmt::kRecordHeaderSize + pathLength > indexOffset)
            return fail(badLayout);
        // One read takes the path, a flag byte and the 8-byte size.
        const QByteArray rest = file.read(pathLength + 1 + 8);
        if (rest.size() != pathLength + 1 + 8) return fail(badLayout);
        Entry entry;
        entry.path = QString::fromUtf8(rest.first(pathLength));
        const quint8 flags = static_cast<quint8>(rest.at(pathLength));
        entry.executable = (flags & fmt::kFlagExecutable) != 0;
        const quint64 size = fmt::Get<quint64>(rest.constData() + pathLength + 1);
        const quint64 bytesAt = offset + fmt::kRecordHeaderSize + pathLength;
        // The size is compared with the space left rather than added to bytesAt, since a huge size
        // would wrap the sum. Flag bits other than the executable one are refused.
        if (size > indexOffset - bytesAt || !fmt::IsSafeRelativePath(entry.path) ||
            (flags & ~fmt::kFlagExecutable) != 0)
            return fail(badLayout);
        // From here on the offset counts from the start of the file, so Bytes can seek to it
        // directly.
        entry.offset = start + static_cast<qint64>(bytesAt);
        entry.size = static_cast<qint64>(size);
        payload->m_entries.push_back(entry);
        expected = bytesAt + size;
    }
    // Bytes between the last record and the index would belong to no entry. With a count of 0 the
    // index must start at 0.
    if (expected != indexOffset) return fail(badLayout);
    return payload;
}

// Numbers run from 1 to Count(), so number 1 is m_entries[0]. The pointer leads into m_entries and
// lasts no longer than the payload object.
const EmbeddedPayload::Entry* EmbeddedPayload::At(int n) const {
    if (n < 1 || n > Count()) return nullptr;
    return &m_entries[static_cast<size_t>(n - 1)];
}

QString EmbeddedPayload::RelativePath(int n) const {
    const Entry* entry = At(n);
    return entry ? entry->path : QString();
}

// Loads the entry whole. An empty entry gives an empty array, while a bad number or a short read
// gives nullopt, so test the optional and not the length.
std::optional<QByteArray> EmbeddedPayload::Bytes(int n) const {
    const Entry* entry = At(n);
    if (!entry || !m_file.seek(entry->offset)) return std::nullopt;
    QByteArray bytes = m_file.read(entry->size);
    if (bytes.size() != entry->size) return std::nullopt;
    return bytes;
}

bool EmbeddedPayload::Executable(int n) const {
    const Entry* entry = At(n);
    return entry && entry->executable;
}

// A number out of range gives -1, because 0 is a valid size.
qint64 EmbeddedPayload::Size(int n) const {
    const Entry* entry = At(n);
    return entry ? entry->size : -1;
}

}  // namespace setup
