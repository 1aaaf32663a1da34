/*
 * Decides, before anything is encoded, how an output will be written: its checked settings,
 * container, encoders and option text. The steps build on each other: a disc target is completed
 * from the input's frame rate, the container follows from the file name and settings, and the
 * encoders are chosen for that container. The first step that fails ends the planning with a
 * message in `error`.
 */
#include <QFileInfo>

#include "media/av_error.h"
#include "media/av_handles.h"
#include "media/encoder_choice.h"
#include "media/encoder_fit.h"
#include "media/output_container.h"
#include "media/settings_check.h"
#include "media/target_presets.h"
#include "media/transcoder.h"

namespace media {

// Everything is gathered in a local plan that is moved to `plan` at the very end, so a failure
// leaves the caller's plan as it was.
bool PlanOutput(const QString& inputPath, const InputFacts& facts, const TOutputOptions& output,
                OutputPlan& plan, QString& error) {
    OutputPlan result;
    if (output.FileName.isEmpty()) {
        error = QStringLiteral("No output file name");
        return false;
    }
    // The hook works on 32-bit pictures; a hook asking for another depth would misread them.
    if (output.VideoHook && output.HookBitsPerPixel != 32) {
        error = QStringLiteral(
                    "Unsupported bit depth %1 for the video-input hook: only 32 bits "
                    "per pixel are offered")
                    .arg(output.HookBitsPerPixel);
        return false;
    }
    const QFileInfo in(inputPath);
    const QFileInfo out(output.FileName);
    // Canonical paths also catch the same file reached through a symbolic link. They are compared
    // only when the output exists, because a missing file has an empty one and two missing files
    // would seem equal.
    if (in.absoluteFilePath() == out.absoluteFilePath() ||
        (out.exists() && in.canonicalFilePath() == out.canonicalFilePath())) {
        error = QStringLiteral("The output file %1 is the input file").arg(output.FileName);
        return false;
    }
    result.settings = output.Settings;
    if (!CheckOutputSettings(result.settings, error)) return false;
    if (result.settings.target) {
        // A bare "dvd" has no picture size or frame rate until its norm is known: an input at 25
        // fps makes it PAL, while one at 30 fps is refused here. The defaults are applied
        // afterwards because they may need those values.
        if (!ResolveTargetNorm(*result.settings.target, facts.frameRate, error)) return false;
        ApplyTargetDefaults(result.settings);
    }
    result.muxer = ContainerForOutput(output.FileName, result.settings, error);
    if (result.muxer.isEmpty()) return false;
    const QByteArray muxerName = result.muxer.toUtf8();
    const AVOutputFormat* format = av_guess_format(muxerName.constData(), nullptr, nullptr);
    if (!format || !MuxerAvailable(result.muxer)) {
        error = QStringLiteral("The libraries have no %1 muxer").arg(result.muxer);
        return false;
    }
    // Refers into `result`, so it must not be used once `result` has been moved from.
    const OutputSettings& s = result.settings;
    if (s.videoFilters) {
        // Filters unknown to the library or given unusable arguments are refused here; what
        // depends on the picture (a pad smaller than the frame) can only fail at the run.
        FilterGraphPtr graph(avfilter_graph_alloc());
        // The parser returns the chain's unconnected ends in these lists, which the caller has to
        // free; the graph itself serves only this check and goes at the end of the block.
        AVFilterInOut* inputs = nullptr;
        AVFilterInOut* outputs = nullptr;
        const int parsed =
            graph ? avfilter_graph_parse2(graph.get(), s.videoFilters->toUtf8().constData(),
                                          &inputs, &outputs)
                  : AVERROR(ENOMEM);
        avfilter_inout_free(&inputs);
        avfilter_inout_free(&outputs);
        if (parsed < 0) {
            error = QStringLiteral("Invalid value \"%1\" for option -vf: %2")
                        .arg(*s.videoFilters, AvErrorText(parsed));
            return false;
        }
    }
    if (!ChooseEncoder(*format, AVMEDIA_TYPE_VIDEO, s.videoCodec, "-c:v",
                       s.videoStrictness.value_or(FF_COMPLIANCE_NORMAL), result.videoEncoder,
                       result.notes, error)) {
        return false;
    }
    // A successful choice can still leave the name empty, which is an error for video. For audio
    // it is accepted, and SetUpAudio then adds no sound.
    if (result.videoEncoder.isEmpty()) {
        error = QStringLiteral("The %1 format holds no video").arg(result.muxer);
        return false;
    }
    if (facts.hasAudio && !ChooseEncoder(*format, AVMEDIA_TYPE_AUDIO, s.audioCodec, "-c:a",
                                         s.audioStrictness.value_or(FF_COMPLIANCE_NORMAL),
                                         result.audioEncoder, result.notes, error)) {
        return false;
    }
    result.optionText = output.Options;
    // Comes last, when the container, both encoder names and the settings it works from are
    // settled.
    FitToEncoders(facts, *format, result);
    plan = std::move(result);
    return true;
}

}  // namespace media
