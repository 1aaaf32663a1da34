#pragma once

#include <QString>
#include <QStringList>

namespace output {

// One drop-down list of the output window: its entries, the selected index (-1 for none)
// and whether the user may change it.
struct ChoiceList {
    QStringList entries;
    int selected = -1;
    bool enabled = true;

    // The selected entry's text; empty when nothing is selected.
    QString Text() const { return entries.value(selected); }
};

}  // namespace output
