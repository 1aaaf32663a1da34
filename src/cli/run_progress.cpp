/*
 * Turns the engine's job events into progress output. Start, JobStarted, Report and JobEnded
 * update one Job record per input, kept at the same index in m_inputs and m_jobs; reports, and
 * some job ends, then go to Show, which picks the terminal or the plain form and gets the text
 * from LineOf. Start comes first, because the batch times are measured from the clock value it
 * stores.
 */
#include "cli/run_progress.h"

#include <QFileInfo>
#include <algorithm>

#include "cli/error_stream.h"

RunProgress::RunProgress(ErrorStream& errors, QList<Input> inputs, bool shown,
                         std::function<double(const QString& file)> frameRateOf)
    : m_errors(errors),
      m_inputs(std::move(inputs)),
      m_shown(shown),
      m_frameRateOf(std::move(frameRateOf)),
      m_jobs(m_inputs.size()) {}

void RunProgress::Start(int64_t nowUs, int jobsAtOnce) {
    m_batchStartUs = nowUs;
    m_jobs = QList<Job>(m_inputs.size());
    // With 0 the loop below begins nothing, and JobEnded begins nothing later either. A jobsAtOnce
    // above the number of inputs does no harm: BeginNext returns without effect once every job has
    // begun.
    m_beginsInOrder = jobsAtOnce > 0;
    for (int i = 0; i < jobsAtOnce; ++i) BeginNext(nowUs);
}

void RunProgress::JobStarted(int task, int64_t nowUs) {
    // A repeated start must not reach Begin, which would wipe the job's position and start time.
    if (task < 0 || task >= m_jobs.size() || m_jobs[task].begun) return;
    Begin(task, nowUs);
}

bool RunProgress::Running(int task) const {
    return task >= 0 && task < m_jobs.size() && m_jobs[task].begun && !m_jobs[task].ended;
}

// Resets the whole record and does not check the index, so callers pass only a valid job that has
// not begun.
void RunProgress::Begin(int task, int64_t nowUs) {
    Job& job = m_jobs[task];
    job = Job{};
    job.begun = true;
    job.startUs = nowUs;
    if (m_shown && m_frameRateOf) job.frameRate = m_frameRateOf(m_inputs[task].file);
}

void RunProgress::BeginNext(int64_t nowUs) {
    for (int task = 0; task < m_jobs.size(); ++task) {
        if (!m_jobs[task].begun) {
            Begin(task, nowUs);
            return;
        }
    }
}

void RunProgress::Report(int task, int64_t positionUs, int64_t totalUs, int64_t nowUs) {
    // A report that comes after the end is dropped, so the final position set by JobEnded stands.
    if (task < 0 || task >= m_jobs.size() || m_jobs[task].ended) return;
    // A job first heard of through a report counts its wall time from that report.
    if (!m_jobs[task].begun) Begin(task, nowUs);
    Job& job = m_jobs[task];
    // The position never goes back: after 5 s, a report of 4 s leaves it at 5 s. The total simply
    // follows the latest report.
    job.positionUs = std::max(job.positionUs, positionUs);
    job.totalUs = totalUs;
    Show(task, nowUs);
}

void RunProgress::JobEnded(int task, bool finished, int64_t nowUs) {
    // A second end for the same job stops here; otherwise it would begin one more queued job than
    // the engine did.
    if (!Running(task)) return;
    Job& job = m_jobs[task];
    const int64_t duration = m_inputs[task].durationUs;
    // A finished job has gone through all of its input, whatever the last report said; its
    // plain 100 % line is written even when no report said so.
    if (finished && duration > 0) {
        job.positionUs = std::max(job.positionUs, duration);
        job.totalUs = duration;
        // Written before BeginNext, so the next job is not counted as running beside this one. A
        // lastTenth of 10 means the 100 % line is already out.
        if (!m_errors.Terminal() && job.lastTenth < 10) Show(task, nowUs);
    }
    job.ended = true;
    // The engine starts the next queued job as soon as one ends.
    if (m_beginsInOrder) BeginNext(nowUs);
}

int64_t RunProgress::InputDoneUs() const {
    int64_t done = 0;
    // A failed job counts up to its last reported position, and one not begun adds 0.
    for (const Job& job : m_jobs) done += job.positionUs;
    return done;
}

QString RunProgress::LineOf(int task, int64_t nowUs, int& percent) const {
    const Job& job = m_jobs[task];
    ProgressSample sample;
    sample.positionUs = job.positionUs;
    sample.totalUs = job.totalUs;
    sample.jobWallUs = nowUs - job.startUs;
    sample.batchWallUs = nowUs - m_batchStartUs;
    sample.frameRate = job.frameRate;
    // What the other jobs did and have left: the ended ones, those running beside this one and
    // those not begun.
    for (int other = 0; other < m_jobs.size(); ++other) {
        if (other == task) continue;
        const Job& them = m_jobs[other];
        sample.doneBeforeUs += them.positionUs;
        if (them.ended) continue;
        if (them.begun) ++sample.jobsBeside;
        const int64_t duration = m_inputs[other].durationUs;
        // One unknown duration makes the remaining time unknown, and the test on laterUs keeps it
        // so for the rest of the loop. Otherwise a 60 s job at 20 s adds 40 s; the floor of 0
        // keeps a job that ran past its duration from shortening the others' share.
        if (duration < 0 || sample.laterUs < 0)
            sample.laterUs = -1;
        else
            sample.laterUs += std::max<int64_t>(0, duration - them.positionUs);
    }
    ProgressFigures figures = FiguresOf(sample);
    // Negative values are left alone because integer division would turn -1 into 0. A 47 becomes
    // 40.
    if (!m_errors.Terminal() && figures.percent >= 0) {
        // Plain lines say the tenth they passed.
        figures.percent = figures.percent / 10 * 10;
    }
    percent = figures.percent;
    const QString name = QFileInfo(m_inputs[task].file).fileName();
    return ProgressText(task, static_cast<int>(m_inputs.size()), name, figures);
}

void RunProgress::Show(int task, int64_t nowUs) {
    if (!m_shown) return;
    int percent = -1;
    if (m_errors.Terminal()) {
        // The oldest running job stands for the batch, so the line does not jump between jobs.
        int oldest = -1;
        int beside = 0;
        for (int other = 0; other < m_jobs.size(); ++other) {
            if (!Running(other)) continue;
            // Oldest means first in input order: with jobs 2, 3 and 5 running, the line is about 2
            // and ends in "+2 running".
            if (oldest < 0)
                oldest = other;
            else
                ++beside;
        }
        if (oldest < 0) return;
        QString line = LineOf(oldest, nowUs, percent);
        if (beside > 0) line += QStringLiteral("  +%1 running").arg(beside);
        m_errors.Status(line);
        return;
    }
    Job& job = m_jobs[task];
    const QString line = LineOf(task, nowUs, percent);
    // Since lastTenth begins at -1, the 0 % line passes too. After 10 %, a report at 43 % arrives
    // here as 40 and is written as tenth 4, while 20 % and 30 % are skipped.
    if (percent < 0 || percent / 10 <= job.lastTenth) return;
    job.lastTenth = percent / 10;
    m_errors.Line(line);
}
