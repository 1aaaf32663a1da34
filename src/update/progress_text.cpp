#include "update/progress_text.h"

#include <cmath>

namespace update {

QString ProgressText(qint64 received, qint64 size) {
    if (size <= 0) return QStringLiteral("0 %");
    // std::nearbyint rounds halves to even under the default rounding mode.
    const double percent = std::nearbyint(static_cast<double>(received) * 100.0 / size);
    return QString::number(static_cast<qint64>(percent)) + QStringLiteral(" %");
}

}  // namespace update
