#pragma once

#include <QList>
#include <QString>
#include <cstdint>
#include <functional>

#include "cli/progress_figures.h"

class ErrorStream;

// Follows a run's jobs, one at a time, through the engine's reports and tells how far it is:
// on a terminal one status line rewritten at every report; elsewhere a plain line each time a
// job passes a tenth of its length (0 %, 10 %, ... 100 %; a tenth passed between two reports
// is not written). Times are the caller's clock, in microseconds.
class RunProgress {
public:
    struct Input {
        QString file;
        int64_t durationUs = -1;  // negative when unknown
    };
    // `frameRateOf` is asked once per job as it begins, only when the progress is shown.
    RunProgress(ErrorStream& errors, QList<Input> inputs, bool shown,
                std::function<double(const QString& file)> frameRateOf);

    void Start(int64_t nowUs);
    void Report(int task, int64_t positionUs, int64_t totalUs, int64_t nowUs);
    void JobEnded(int task, bool finished, int64_t nowUs);

    // The input time the engine has gone through, the jobs that ended and the running one.
    int64_t InputDoneUs() const { return m_doneBeforeUs + m_positionUs; }

private:
    void Begin(int task, int64_t nowUs);
    void Show(int64_t totalUs, int64_t nowUs);
    int64_t LaterUs() const;

    ErrorStream& m_errors;
    const QList<Input> m_inputs;
    const bool m_shown;
    std::function<double(const QString&)> m_frameRateOf;
    int64_t m_batchStartUs = 0;
    int m_task = -1;
    int64_t m_jobStartUs = 0;
    int64_t m_doneBeforeUs = 0;
    int64_t m_positionUs = 0;
    double m_frameRate = 0;
    int m_lastTenth = -1;  // the last tenth written as a plain line
};
