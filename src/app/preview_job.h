#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>

#include "layers/text_fields.h"

class JobList;

// What the preview knows of the selected job: enough to play it, show its first picture, name
// its snapshots and fill the text fields of its layers.
struct PreviewJob {
    int index = -1;  // in the job list; -1 when none is selected
    int count = 0;   // jobs in the list
    QString fileName;
    QString displayName;
    int32_t width = 0;
    int32_t height = 0;
    int64_t duration = -1;  // microseconds, -1 when unknown
    int frameRateNum = 0;   // as the job list's probe found it, 0/0 when unknown
    int frameRateDen = 0;

    bool operator==(const PreviewJob&) const = default;

    // The selected job of `jobs`, or none.
    static PreviewJob SelectedOf(const JobList& jobs);
    // The picture's shape, 0 to leave the stream's own.
    double AspectRatio() const;
};

// The fields of `job` for a play started at `start`, as the batch fills them; with the job's
// probed frame rate only when `withRate`.
layers::FieldContext PreviewFields(const PreviewJob& job, const QDateTime& start, bool withRate);
