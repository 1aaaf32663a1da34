#pragma once

#include <QList>
#include <QString>
#include <cstdint>
#include <functional>

#include "cli/progress_figures.h"

class ErrorStream;

// Follows a run's jobs through the engine's reports and tells how far each is: on a terminal
// one status line rewritten at every report, naming the oldest running job (and how many more
// run beside it); elsewhere a plain line each time a job passes a tenth of its length (0 %,
// 10 %, ... 100 %; a tenth passed between two reports is not written). The engine starts the
// jobs in their order, several at once when asked, and the next one whenever one ends. Times
// are the caller's clock, in microseconds.
class RunProgress {
public:
    struct Input {
        QString file;
        int64_t durationUs = -1;  // negative when unknown
    };
    // `frameRateOf` is asked once per job as it begins, only when the progress is shown.
    RunProgress(ErrorStream& errors, QList<Input> inputs, bool shown,
                std::function<double(const QString& file)> frameRateOf);

    // The batch begins with its first `jobsAtOnce` jobs, and the next one begins whenever one
    // ends. With 0, a job begins only when JobStarted (or its first report) says so.
    void Start(int64_t nowUs, int jobsAtOnce = 1);
    // The engine says `task` begins; nothing changes for a job already begun.
    void JobStarted(int task, int64_t nowUs);
    void Report(int task, int64_t positionUs, int64_t totalUs, int64_t nowUs);
    void JobEnded(int task, bool finished, int64_t nowUs);

    // The input time the engine has gone through, in the jobs that ended and the running ones.
    int64_t InputDoneUs() const;

private:
    struct Job {
        bool begun = false;
        bool ended = false;
        int64_t startUs = 0;
        int64_t positionUs = 0;
        int64_t totalUs = 0;  // as the last report said
        double frameRate = 0;
        int lastTenth = -1;  // the last tenth written as a plain line
    };

    bool Running(int task) const;
    void Begin(int task, int64_t nowUs);
    void BeginNext(int64_t nowUs);
    void Show(int task, int64_t nowUs);
    QString LineOf(int task, int64_t nowUs, int& percent) const;

    ErrorStream& m_errors;
    const QList<Input> m_inputs;
    const bool m_shown;
    std::function<double(const QString&)> m_frameRateOf;
    int64_t m_batchStartUs = 0;
    bool m_beginsInOrder = true;  // jobs begin as the engine's order says, not as it tells
    QList<Job> m_jobs;
};
