#pragma once

#include <QString>
#include <QStringList>

namespace library {

// The picture-open filter as one text: each description, "|", its patterns, the groups
// joined by "|". The extension rule below searches it.
const QString& AcceptedTypesText();

// The same groups as entries for the file dialog, in order.
QStringList PictureOpenFilters();

// Whether a file counts as a picture by its name: its extension (from the last dot), in lower
// case and followed by ";", occurs in the accepted-types text. Types that appear only last in
// a pattern list, such as ".iev" or ".jif", are therefore refused.
bool IsPictureFile(const QString& path);

}  // namespace library
