#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QString>
#include <vector>

class QIODevice;

namespace setup {

// Writes Setup's payload container (payload_format.h) to a device, entry by entry, so the
// whole product never has to sit in memory at once. The payload starts at the device's
// position when the writer is made: appended to a program, it follows the program's bytes.
class PayloadWriter {
public:
    explicit PayloadWriter(QIODevice& out);

    // Adds the next entry; false (see Error()) for an unsafe path or a failed write.
    bool Add(const QString& relativePath, const QByteArray& bytes, bool executable);
    // Writes the index and the trailer with the checksum. Nothing may be added after it.
    bool Finish();

    int Count() const { return static_cast<int>(m_offsets.size()); }
    QString Error() const { return m_error; }

private:
    bool Write(const QByteArray& bytes);
    bool Fail(const QString& error);

    QIODevice& m_out;
    QCryptographicHash m_hash{QCryptographicHash::Sha256};
    quint64 m_written = 0;
    std::vector<quint64> m_offsets;
    bool m_finished = false;
    QString m_error;
};

}  // namespace setup
