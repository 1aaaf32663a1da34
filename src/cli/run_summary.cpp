#include "cli/run_summary.h"

#include "app/batch_progress.h"

QStringList SummaryLines(const RunTally& tally, Verbosity verbosity) {
    QStringList lines;
    const auto failed = static_cast<int>(tally.failures.size());
    if (verbosity == Verbosity::kQuiet) {
        if (failed == 0) return lines;
        lines << QStringLiteral("%1 of %2 failed").arg(failed).arg(tally.jobs);
    } else {
        QString line = QStringLiteral("%1 finished, %2 failed in %3")
                           .arg(tally.finished)
                           .arg(failed)
                           .arg(FormatDuration(tally.wallUs));
        if (tally.wallUs > 0 && tally.inputUs > 0) {
            const double speed =
                static_cast<double>(tally.inputUs) / static_cast<double>(tally.wallUs);
            line += QStringLiteral(", %1x real time").arg(speed, 0, 'f', 1);
        }
        lines << line;
    }
    for (const auto& [file, reason] : tally.failures)
        lines << QStringLiteral("failed: %1: %2").arg(file, reason);
    return lines;
}
