#pragma once

#include <QList>
#include <QObject>
#include <QStringList>
#include <functional>

#include "batch/batch_events.h"

class BatchRun;
class FinishedJobs;

// Keeps a batch's jobs in the record of runs as the batch reports them: every job begun once
// its output is named, each as it finishes or is stopped. A later --resume of the same
// project into the same destination goes by it. What the record says of itself (one that can
// not be written) goes to `notes`; nothing stops the batch.
class BatchRecord : public QObject {
public:
    BatchRecord(BatchRun& batch, FinishedJobs& record,
                std::function<void(const QStringList&)> notes);

private:
    void Queued(const BatchQueue& queue);
    void Ended(const JobEnd& end);

    FinishedJobs& m_record;
    std::function<void(const QStringList&)> m_notes;
    QList<QueuedJob> m_queued;  // by task
};
