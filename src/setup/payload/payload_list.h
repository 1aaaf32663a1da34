#pragma once

#include <QStringList>

namespace setup {

// The relative paths of the 229 files a complete installation holds, in install order: the
// program's own files, the libraries and clip of "Data", then the example pictures group by
// group.
const QStringList& PayloadList();

// The nine "Data" entries (entries 8 to 16): the shared libraries the program loads from
// its "Data" folder, and the old-film clip as the sixth.
QStringList DataEntries();

inline constexpr int kPayloadEntries = 229;

}  // namespace setup
