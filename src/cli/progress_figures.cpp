/*
 * Turns one sample of a running job into percentage, speed and remaining times, and these into the
 * text of a status line. FiguresOf works in stages and returns once the sample lacks what the next
 * figure needs, leaving the rest at their defaults. ProgressText then leaves out the job figures
 * that are unknown.
 */
#include "cli/progress_figures.h"

#include <QStringList>
#include <algorithm>

#include "batch/batch_progress.h"

namespace {

// Keeps the line within an 80-column terminal, where a wrapped line can not be rewritten.
constexpr qsizetype kLongestName = 32;

QString Shortened(const QString& name) {
    if (name.size() <= kLongestName) return name;
    // With a limit of 32 the head is 14 and the tail 15, which with the three dots makes exactly
    // 32.
    const qsizetype head = (kLongestName - 3) / 2;
    const qsizetype tail = kLongestName - 3 - head;
    return name.left(head) + QStringLiteral("...") + name.right(tail);
}

QString Rate(double value) {
    return QString::number(value, 'f', value < 10 ? 1 : 0);
}

}  // namespace

ProgressFigures FiguresOf(const ProgressSample& sample) {
    ProgressFigures figures;
    const int64_t position = std::max<int64_t>(0, sample.positionUs);
    if (sample.totalUs > 0)
        figures.percent = static_cast<int>(std::min<int64_t>(100, position * 100 / sample.totalUs));
    if (position <= 0 || sample.jobWallUs <= 0) return figures;
    // Both are microseconds: 60 s of video in 30 s of running gives 2, and at 30 frames a second
    // 60 fps.
    figures.speed = static_cast<double>(position) / static_cast<double>(sample.jobWallUs);
    figures.framesPerSecond = figures.speed * sample.frameRate;
    if (sample.totalUs <= 0) return figures;
    figures.jobLeftUs = static_cast<int64_t>(
        static_cast<double>(std::max<int64_t>(0, sample.totalUs - position)) / figures.speed);
    if (sample.laterUs < 0 || sample.batchWallUs <= 0) return figures;
    const double batchSpeed = static_cast<double>(sample.doneBeforeUs + position) /
                              static_cast<double>(sample.batchWallUs);
    // Jobs side by side share the batch's speed, so all remaining video is divided by it: 60 s
    // here and 120 s later at 3x take 60 s. The batch can not end before this job, so the job's
    // own time is the least it can be.
    if (sample.jobsBeside > 0) {
        const int64_t left = std::max<int64_t>(0, sample.totalUs - position) + sample.laterUs;
        figures.batchLeftUs = std::max(
            figures.jobLeftUs, static_cast<int64_t>(static_cast<double>(left) / batchSpeed));
        return figures;
    }
    // One job at a time: 30 s left here plus 120 s of later video at 2x gives 90 s.
    figures.batchLeftUs =
        figures.jobLeftUs + static_cast<int64_t>(static_cast<double>(sample.laterUs) / batchSpeed);
    return figures;
}

QString ProgressText(int task, int taskCount, const QString& name, const ProgressFigures& figures) {
    // The name is filled in last, so a "%1" within it stays as it is.
    QStringList parts{
        QStringLiteral("[%1/%2] %3").arg(task + 1).arg(taskCount).arg(Shortened(name))};
    if (figures.percent >= 0) parts << QStringLiteral("%1 %").arg(figures.percent);
    if (figures.framesPerSecond > 0)
        parts << Rate(figures.framesPerSecond) + QStringLiteral(" fps");
    if (figures.speed > 0) parts << Rate(figures.speed) + QLatin1Char('x');
    if (figures.jobLeftUs >= 0) {
        QString left = FormatDuration(figures.jobLeftUs) + QStringLiteral(" left");
        if (taskCount > 1) left += QStringLiteral(", batch ") + RemainingText(figures.batchLeftUs);
        parts << left;
    }
    return parts.join(QStringLiteral("  "));
}
