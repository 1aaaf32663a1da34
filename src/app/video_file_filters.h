#pragma once

#include <QStringList>

// Entries of the Add Files dialog's filter list, in order, as "Description (patterns)".
QStringList VideoFileFilters();
// The entry selected when the dialog opens: the last one.
inline int DefaultVideoFileFilter() {
    return VideoFileFilters().size() - 1;
}
