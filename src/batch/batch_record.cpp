#include "batch/batch_record.h"

#include <utility>

#include "batch/batch_run.h"
#include "batch/resume_record.h"

BatchRecord::BatchRecord(BatchRun& batch, FinishedJobs& record,
                         std::function<void(const QStringList&)> notes)
    : m_record(record), m_notes(std::move(notes)) {
    connect(&batch, &BatchRun::JobsQueued, this, &BatchRecord::Queued);
    connect(&batch, &BatchRun::JobEnded, this, &BatchRecord::Ended);
}

void BatchRecord::Queued(const BatchQueue& queue) {
    m_queued = queue.queued;
    // Every output is named now; the engine may already be writing the first.
    QList<std::pair<QString, QString>> begun;
    for (const QueuedJob& queued : m_queued) begun.append({queued.input, queued.output});
    QStringList said;
    m_record.AllStarted(begun, said);
    if (m_notes && !said.isEmpty()) m_notes(said);
}

void BatchRecord::Ended(const JobEnd& end) {
    if (end.task < 0 || end.task >= m_queued.size()) return;
    const QString& input = m_queued[end.task].input;
    QStringList said;
    switch (end.outcome) {
        case JobEnd::Outcome::Finished:
        case JobEnd::Outcome::FinishedWithWarnings:
            m_record.Finished(input, end.output, said);
            break;
        case JobEnd::Outcome::Stopped:
            // What the stop kept is known by its identity, so a later --resume removes only
            // this very file.
            if (!end.output.isEmpty()) m_record.Stopped(input, end.output, said);
            break;
        case JobEnd::Outcome::Failed:
            break;
    }
    if (m_notes && !said.isEmpty()) m_notes(said);
}
