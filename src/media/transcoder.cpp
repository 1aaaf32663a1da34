/*
 * Builds a Task from the plan and the control for this one call, runs it and hands back its
 * result.
 */
#include "media/transcoder.h"

#include "media/transcode_task.h"

namespace media {

TranscodeResult Transcode(const QString& inputPath, const TOutputOptions& output,
                          const OutputPlan& plan, const TranscodeControl& control,
                          QString& writtenPath, QString& error) {
    Task task(plan, control);
    return task.Run(inputPath, output.FileName, writtenPath, error);
}

}  // namespace media
