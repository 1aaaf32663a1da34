#pragma once

#include <QList>
#include <QString>

// How one video of a batch ended, as the end summary lists it.
struct JobOutcome {
    enum class Result { Finished, FinishedWithWarnings, Failed, NotConverted };
    int job = -1;  // its place in the job list
    Result result = Result::Finished;
    QString input;
    QString output;  // the file written; empty when none was
    QString detail;  // the warning, the failure's message, or why the video could not be read
};

// "Finished", "Finished with warnings", "Failed", "Not converted".
QString ResultText(JobOutcome::Result result);
// One line of counts for the summary's head: "3 videos: 2 finished, 1 failed". Results that
// did not occur are left out.
QString OutcomeCounts(const QList<JobOutcome>& outcomes);
