#pragma once

#include <QStringList>

// Entries of the Add Files dialog's filter list, in order, as "Description (patterns)".
QStringList VideoFileFilters();
// The entry selected when the dialog opens: "All Supported Video Files", the one before "All
// Files", so that the dialog lists the videos first.
inline int DefaultVideoFileFilter() {
    return VideoFileFilters().size() - 2;
}
