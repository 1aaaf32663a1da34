/*
 * Turns task numbers, positions and times into the figures and texts of the progress display. The
 * functions keep no state, so the caller hands in the previous estimate.
 */
#include "batch/batch_progress.h"

#include <algorithm>
#include <cmath>

#include "batch/shorten_path.h"

namespace {

constexpr int kClipTextLimit = 63;

}  // namespace

QString CurrentClipText(int task, int taskCount, const QString& outputFile) {
    // Task 0 of 3 gives "Current Clip [1/3]: ", 20 characters, which leaves 43 for the path.
    const QString count = QStringLiteral("Current Clip [%1/%2]: ").arg(task + 1).arg(taskCount);
    // Only the path is folded: the "/" of the clip count is no folder separator, and the count
    // must always show.
    const int pathLimit = std::max(0, kClipTextLimit - static_cast<int>(count.size()));
    return count + ShortenPath(outputFile, pathLimit);
}

std::optional<int> JobPercent(int64_t position, int64_t total) {
    if (total <= 0) return std::nullopt;
    return static_cast<int>(
        std::nearbyint(static_cast<double>(position) / static_cast<double>(total) * 100.0));
}

int OverallPercent(int jobPercent, int task, int taskCount) {
    const double count = taskCount;
    // Task 1 of 4 at 50 percent: 12.5 + 25 = 37.5, which rounds to 38.
    return static_cast<int>(std::nearbyint(jobPercent / count + 100.0 / count * task));
}

int64_t RemainingEstimate(int value, int maximum, int64_t elapsed, int64_t previous) {
    if (maximum - value <= 0) return previous;
    if (value <= 0) return -1;
    // At 25 of 100 after 10 seconds: 75 / 25 x 10 = 30 seconds left. The checks above keep the
    // divisor positive.
    return static_cast<int64_t>(std::nearbyint(static_cast<double>(maximum - value) / value *
                                               static_cast<double>(elapsed)));
}

QString RemainingText(int64_t remaining) {
    return remaining < 0 ? QStringLiteral("??:??:??") : FormatDuration(remaining);
}

QString FailureSummaryLine(int failures) {
    if (failures <= 0) return {};
    if (failures == 1) return QStringLiteral("Please note: there is 1 file conversion failed.");
    return QStringLiteral("Please note: there are %1 files conversion failed.").arg(failures);
}
