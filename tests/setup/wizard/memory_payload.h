#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

#include "setup/payload/payload.h"
#include "setup/payload/payload_list.h"

// The real payload list with a few bytes per entry that name the entry and a generation, so
// a second installation's files can be told from the first's. One entry can be made to fail.
class MemoryPayload final : public setup::Payload {
public:
    explicit MemoryPayload(QString generation = QStringLiteral("first"))
        : m_generation(std::move(generation)) {}

    int Count() const override { return setup::PayloadList().size(); }
    QString RelativePath(int n) const override { return setup::PayloadList().at(n - 1); }
    std::optional<QByteArray> Bytes(int n) const override {
        if (n == failingEntry) return std::nullopt;
        if (n == 7) return Licence().toUtf8();
        return Contents(n);
    }

    // What entry `n` holds.
    QByteArray Contents(int n) const {
        return (m_generation + QStringLiteral(" ") + RelativePath(n)).toUtf8();
    }
    static QString Licence() {
        return QStringLiteral("END-USER LICENCE AGREEMENT\n\nTessalon \u00a9 its makers.\n");
    }

    int failingEntry = 0;

private:
    QString m_generation;
};
