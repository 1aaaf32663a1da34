/*
 * Runs one Task on the stack, so its members are released before the caller gets the result, and
 * asks for the shortfall warning only after a finished run.
 */
#include "media/transcoder.h"

#include "media/transcode_task.h"

namespace media {

TranscodeResult Transcode(const QString& inputPath, const TOutputOptions& output,
                          const OutputPlan& plan, const TranscodeControl& control,
                          QString& writtenPath, QString& error, QString& warning) {
    Task task(plan, control);
    const TranscodeResult result = task.Run(inputPath, output.FileName, writtenPath, error);
    if (result == TranscodeResult::Finished) warning = task.ShortfallWarning();
    return result;
}

}  // namespace media
