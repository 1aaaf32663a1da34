#pragma once

#include <QString>
#include <QStringList>

namespace update {

inline constexpr char kUpdateListName[] = "Update.dat";

// Writes the update applier's list into the program folder as "Update.dat": UTF-8 text, every
// line ending in CR LF, first the main program's file name, then the full paths of the
// downloaded files in download order. False when the file can not be written.
bool WriteUpdateList(const QString& programFolder, const QString& mainProgram,
                     const QStringList& downloadedFiles);

}  // namespace update
