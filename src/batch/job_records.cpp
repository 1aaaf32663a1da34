/*
 * Copies a job's values into the records that the option builder, the encoder and the text fields
 * take, without checking them.
 */
#include "batch/job_records.h"

output::OutputJob OutputJobOf(const TList_item& item) {
    return {item.FileName, item.VideoBitrate, item.AudioBitrate, item.Width, item.Height};
}

media::TInputOptions InputOptionsOf(const TList_item& item) {
    return {item.FileName, item.Probed};
}

layers::FieldContext FieldsOfJob(const QString& input, int index, int count, int rateNum,
                                 int rateDen, const QDateTime& start, bool withRate) {
    layers::FieldContext fields;
    fields.InputPath = input;
    fields.BatchStart = start;
    fields.JobIndex = index;
    fields.JobCount = count;
    // Otherwise both fields keep FieldContext's own defaults, even when the caller passed a known
    // rate.
    if (withRate) {
        fields.FrameRateNum = rateNum;
        fields.FrameRateDen = rateDen;
    }
    return fields;
}
