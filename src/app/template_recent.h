#pragma once

#include <QString>
#include <QStringList>

// The "Recent Watermarks" list: `path` moved to the front (once, compared as the same file),
// cut to `most` entries.
QStringList WithRecentTemplate(const QStringList& recent, const QString& path, int most);

// The list without `path`, e.g. once it could not be opened.
QStringList WithoutRecentTemplate(const QStringList& recent, const QString& path);
