#pragma once

#include <QList>
#include <QString>

// What a batch tells about its jobs as they go, for whoever shows them (the output window,
// pictor-cli). Plain values: a receiver needs to ask the engine nothing more.

// A job the batch queued: the engine runs it under `task`.
struct QueuedJob {
    int task = -1;
    int job = -1;  // its place in the job list
    QString input;
    QString output;  // the name chosen for it; the engine may take the next free one
};

// A job the batch left out because the engine could not read its input.
struct LeftOutJob {
    int job = -1;
    QString input;
    QString reason;
};

// Which jobs the batch runs, in task order, and which it left out, in the job list's order.
struct BatchQueue {
    QList<QueuedJob> queued;
    QList<LeftOutJob> leftOut;
};

// How one queued job ended.
struct JobEnd {
    enum class Outcome { Finished, FinishedWithWarnings, Failed, Stopped };
    int task = -1;
    Outcome outcome = Outcome::Finished;
    // The failure's message, what the output lacks, or "Stopped"; empty for a plain finish.
    QString message;
    // The file written, with the name it really got; empty when nothing of it was kept.
    QString output;
};

// How the whole batch ended, once every queued job has: what the window needs for its
// after-done action.
struct EndOfBatch {
    // A job failed or was left out, or the user stopped: the after-done action is skipped.
    bool stoppedOrFailed = false;
    // The after-done choice of the options at the end (a settings::AfterDoneAction).
    int afterDone = 0;
    // The output of the job that finished last; empty when none did.
    QString lastOutputFile;
};
