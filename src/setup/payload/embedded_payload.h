#pragma once

#include <QFile>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "setup/payload/payload.h"

namespace setup {

// The payload container (payload_format.h) at the end of a file, normally Setup's own
// executable. Opening checks the whole payload against its SHA-256 checksum and its layout,
// so a damaged download is refused before anything is installed; entries are read from the
// file on demand, by one thread at a time.
class EmbeddedPayload final : public Payload {
public:
    // The payload at the end of the file at path, or nullptr with a message for the user in
    // *error when there is none or it is damaged.
    static std::unique_ptr<EmbeddedPayload> Open(const QString& path, QString* error);

    int Count() const override { return static_cast<int>(m_entries.size()); }
    QString RelativePath(int n) const override;
    std::optional<QByteArray> Bytes(int n) const override;

    // Whether entry n is a program that must be marked executable once written.
    bool Executable(int n) const;
    // The entry's size in bytes, -1 for a number out of range.
    qint64 Size(int n) const;

private:
    struct Entry {
        QString path;
        bool executable = false;
        qint64 offset = 0;  // of the bytes, in the file
        qint64 size = 0;
    };

    EmbeddedPayload() = default;
    const Entry* At(int n) const;

    mutable QFile m_file;
    std::vector<Entry> m_entries;
};

}  // namespace setup
