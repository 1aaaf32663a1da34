/*
 * Keeps the recent list free of duplicates by comparing cleaned absolute paths; symbolic links are
 * not resolved.
 */
#include "app/template_recent.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Two spellings of one file ("a/../b.json", "./b.json") are one entry.
QString Comparable(const QString& path) {
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

}  // namespace

QStringList WithoutRecentTemplate(const QStringList& recent, const QString& path) {
    const QString key = Comparable(path);
    QStringList kept;
    for (const QString& entry : recent)
        if (Comparable(entry) != key) kept.append(entry);
    return kept;
}

// With `most` 2, adding b to [a, b] first gives [a], then [b, a]; adding c to that gives [c, b].
QStringList WithRecentTemplate(const QStringList& recent, const QString& path, int most) {
    QStringList list = WithoutRecentTemplate(recent, path);
    list.prepend(Comparable(path));
    while (list.size() > most) list.removeLast();
    return list;
}
