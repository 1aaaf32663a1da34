#pragma once

#include <QString>
#include <QStringList>

namespace output {

// How a format restricts the frame-size list.
enum class FrameSizes { kAll, kMobile, kDisabled };

// What choosing a format puts into the codec lists, `Norm` and the frame-size list.
struct FormatProfile {
    QStringList videoEncoders;
    QString videoSelected;
    QStringList audioEncoders;
    QString audioSelected;
    int norm = 0;
    FrameSizes frameSizes = FrameSizes::kAll;
};

// The profile of the format at `format` in `ComboBox_format`; nullptr outside the list.
const FormatProfile* ProfileOf(int format);

// The four sizes a 3GP file may have, and the one chosen with the format.
QStringList MobileFrameSizes();
QString MobileFrameSizeSelected();

}  // namespace output
