#include "app/preview_job.h"

#include "batch/job_list.h"
#include "batch/job_records.h"

PreviewJob PreviewJob::SelectedOf(const JobList& jobs) {
    PreviewJob job;
    job.count = jobs.Count();
    job.index = jobs.SelectedJob();
    if (job.index < 0) return job;
    const TList_item& item = jobs.At(job.index);
    job.fileName = item.FileName;
    job.displayName = item.DisplayName;
    job.width = item.Width;
    job.height = item.Height;
    job.duration = item.Duration;
    job.frameRateNum = item.FrameRateNum;
    job.frameRateDen = item.FrameRateDen;
    return job;
}

double PreviewJob::AspectRatio() const {
    return height != 0 ? static_cast<double>(width) / height : 0.0;
}

layers::FieldContext PreviewFields(const PreviewJob& job, const QDateTime& start, bool withRate) {
    return FieldsOfJob(job.fileName, job.index, job.count, job.frameRateNum, job.frameRateDen,
                       start, withRate);
}
