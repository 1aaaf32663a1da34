#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

// A launcher file read back: its group line and its keys with their raw values.
struct DesktopEntry {
    QString group;
    QMap<QString, QString> values;
};

inline DesktopEntry ParseDesktopEntry(const QByteArray& text) {
    DesktopEntry entry;
    const QStringList lines = QString::fromUtf8(text).split('\n', Qt::SkipEmptyParts);
    if (lines.isEmpty()) return entry;
    entry.group = lines.first();
    for (const QString& line : lines.mid(1)) {
        const qsizetype equals = line.indexOf('=');
        if (equals > 0) entry.values.insert(line.left(equals), line.mid(equals + 1));
    }
    return entry;
}
