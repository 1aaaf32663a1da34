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

    bool operator==(const PreviewJob&) const = default;

    // The selected job of `jobs`, or none.
    static PreviewJob SelectedOf(const JobList& jobs);
    // The picture's shape, 0 to leave the stream's own.
    double AspectRatio() const;
};

// The fields of `job` for a play started at `start`, as the batch fills them; the frame rate
// is read from the file only when `withRate` (opening it costs a probe).
layers::FieldContext PreviewFields(const PreviewJob& job, const QDateTime& start, bool withRate);
