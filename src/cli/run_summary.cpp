/*
 * Builds the closing lines of a run from the tally alone and returns them for the caller to write.
 * The counts come first, then warnings and failures, and for an interrupted run the stopped jobs
 * and the signal. The tally's counts have to agree with each other, as the jobs not started are
 * found by subtraction.
 */
#include "cli/run_summary.h"

#include "batch/batch_progress.h"

namespace {

QString StoppedLine(const std::pair<QString, QString>& stopped) {
    const auto& [file, kept] = stopped;
    return kept.isEmpty()
               ? QStringLiteral("stopped: %1: nothing of it was kept").arg(file)
               : QStringLiteral("stopped: %1: the part done is kept in %2").arg(file, kept);
}

}  // namespace

QStringList SummaryLines(const RunTally& tally, Verbosity verbosity) {
    QStringList lines;
    const auto failed = static_cast<int>(tally.failures.size());
    const bool interrupted = !tally.interruption.isEmpty();
    if (verbosity == Verbosity::kQuiet) {
        // A quiet run without failures gets no count line at all.
        if (failed > 0) lines << QStringLiteral("%1 of %2 failed").arg(failed).arg(tally.jobs);
    } else {
        QString line = QStringLiteral("%1 finished").arg(tally.finished);
        if (!tally.warnings.isEmpty())
            line += QStringLiteral(" (%1 with warnings)").arg(tally.warnings.size());
        line += QStringLiteral(", %1 failed").arg(failed);
        if (interrupted) {
            const auto stopped = static_cast<int>(tally.stopped.size());
            // What is left over never started: 10 jobs with 4 finished, 1 failed and 2 stopped
            // leave 3. Jobs with warnings are already within the finished ones, so they are not
            // subtracted again.
            line += QStringLiteral(", %1 stopped, %2 not started")
                        .arg(stopped)
                        .arg(tally.jobs - tally.finished - failed - stopped);
        }
        line += QStringLiteral(" in %1").arg(FormatDuration(tally.wallUs));
        // Avoids a division by zero, and leaves the speed out when no input was gone through. 90 s
        // of input in 30 s gives "3.0x".
        if (tally.wallUs > 0 && tally.inputUs > 0) {
            const double speed =
                static_cast<double>(tally.inputUs) / static_cast<double>(tally.wallUs);
            line += QStringLiteral(", %1x real time").arg(speed, 0, 'f', 1);
        }
        lines << line;
    }
    for (const auto& [file, what] : tally.warnings)
        lines << QStringLiteral("warning: %1: %2").arg(file, what);
    for (const auto& [file, reason] : tally.failures)
        lines << QStringLiteral("failed: %1: %2").arg(file, reason);
    if (!interrupted) return lines;
    for (const auto& stopped : tally.stopped) lines << StoppedLine(stopped);
    // The quiet form carries the finished count itself, because its count line above tells only of
    // failures.
    lines << (verbosity == Verbosity::kQuiet
                  ? QStringLiteral("interrupted by %1: %2 of %3 finished")
                        .arg(tally.interruption)
                        .arg(tally.finished)
                        .arg(tally.jobs)
                  : QStringLiteral("interrupted by %1").arg(tally.interruption));
    return lines;
}
