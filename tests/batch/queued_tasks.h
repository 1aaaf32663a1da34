#pragma once

#include <gtest/gtest.h>

#include <QString>

#include "batch/job_list.h"
#include "batch/job_records.h"
#include "media/encoder.h"
#include "output/build_output_options.h"
#include "output/output_profile_model.h"

// Queues every job on the encoder with its output into `folder`, as a batch does, but starts
// nothing: the test then sends the encoder's progress and end reports itself, in any order.
inline void QueueWithoutStarting(media::Encoder& encoder, const JobList& jobs,
                                 const output::OutputProfileModel& choices, const QString& folder) {
    output::BuildContext context;
    context.destination = output::Destination::kToFolder;
    context.folder = folder;
    for (int i = 0; i < jobs.Count(); ++i) {
        const TList_item& item = jobs.At(i);
        const media::TOutputOptions output =
            output::BuildOutputOptions(OutputJobOf(item), choices, context);
        context.RememberOutput(output.FileName);
        const int task = encoder.AddTask(InputOptionsOf(item));
        ASSERT_EQ(task, i) << encoder.LastError().toStdString();
        ASSERT_GE(encoder.SetOutput(task, output), 0) << encoder.LastError().toStdString();
    }
}

// The end report of a task, as the encoder sends it.
inline media::TTerminateInfo Finished(int task) {
    return {task, true, false, {}, {}};
}
inline media::TTerminateInfo Failed(int task, const QString& message) {
    return {task, false, true, message, {}};
}
inline media::TTerminateInfo BatchEnd() {
    return {-1, false, false, {}, {}};
}
