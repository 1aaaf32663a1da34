#pragma once

#include <QDateTime>

#include "batch/job_list.h"
#include "layers/text_fields.h"
#include "media/encoder_records.h"
#include "output/build_output_options.h"

// What the option builder and the encoder get of a job: its probe's numbers, and the facts
// the encoder would otherwise open the file again for.
output::OutputJob OutputJobOf(const TList_item& item);
media::TInputOptions InputOptionsOf(const TList_item& item);

// The fields of the job at `index` of `count` that reads `input`, for a run started at `start`:
// with the probed frame rate only when `withRate`. The batch and the preview both fill them so.
layers::FieldContext FieldsOfJob(const QString& input, int index, int count, int rateNum,
                                 int rateDen, const QDateTime& start, bool withRate);
