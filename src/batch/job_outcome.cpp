/*
 * Words the end of a batch for its summary: OutcomeCounts tallies the outcomes by result and takes
 * each part's label from ResultText, in lower case.
 */
#include "batch/job_outcome.h"

#include <QStringList>
#include <array>

QString ResultText(JobOutcome::Result result) {
    switch (result) {
        case JobOutcome::Result::Finished:
            return QStringLiteral("Finished");
        case JobOutcome::Result::FinishedWithWarnings:
            return QStringLiteral("Finished with warnings");
        case JobOutcome::Result::Failed:
            return QStringLiteral("Failed");
        case JobOutcome::Result::NotConverted:
            return QStringLiteral("Not converted");
    }
    // Reached only by a value that is none of the enumerators.
    return {};
}

QString OutcomeCounts(const QList<JobOutcome>& outcomes) {
    // This order is the order of the parts in the line. A result missing here would still count in
    // the total but have no part of its own.
    constexpr std::array kResults{JobOutcome::Result::Finished,
                                  JobOutcome::Result::FinishedWithWarnings,
                                  JobOutcome::Result::Failed, JobOutcome::Result::NotConverted};
    QStringList parts;
    for (const JobOutcome::Result result : kResults) {
        qsizetype count = 0;
        for (const JobOutcome& outcome : outcomes) count += outcome.result == result ? 1 : 0;
        if (count > 0)
            parts << QStringLiteral("%1 %2").arg(count).arg(ResultText(result).toLower());
    }
    const QString videos = outcomes.size() == 1 ? QStringLiteral("1 video")
                                                : QStringLiteral("%1 videos").arg(outcomes.size());
    // An empty list has no parts and reads "0 videos", without the colon.
    return parts.isEmpty() ? videos
                           : videos + QStringLiteral(": ") + parts.join(QStringLiteral(", "));
}
