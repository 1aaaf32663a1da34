#pragma once

// Internal to src/media: one task of the encoder, from the input file to the written output.
// Transcode runs on the caller's thread (the encoder's worker), which filters, encodes and
// writes; it starts a reading and decoding thread and, when a hook is wanted, a hook thread
// and a thread that turns the hooked RGB pictures back, joined by bounded queues, and joins them
// before it returns. Threads it starts inherit the caller's scheduling priority.

#include <QImage>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "media/encoder_records.h"
#include "media/encoder_setup.h"
#include "media/output_settings.h"
#include "media/rational.h"

namespace media {

// What the encoder learns of an input when the task is added.
struct InputFacts {
    Rational frameRate;      // the video's guessed rate, 0/0 when unknown
    int64_t durationUs = 0;  // 0 when unknown
    bool hasAudio = false;
    VideoInputFormat video;  // the decoded pictures
    // The decoded sound, when there is some.
    int sampleRate = 0;
    int channels = 0;
    AVSampleFormat sampleFormat = AV_SAMPLE_FMT_NONE;
};

// Opens the input and its decoders once, without keeping them. False with `error` saying why.
bool ProbeInput(const QString& path, InputFacts& facts, QString& error);
// What ProbeInput learns, taken from an input opened elsewhere (the decoder's): its format
// with the streams found, the video stream it decodes and that stream's opened decoder. Null
// where that opening can not tell it as ProbeInput would: another video stream than the
// encoder takes, a stream that says its picture size only once decoded, a size a job can not
// take. ProbeInput then has the last word, and its reasons.
std::shared_ptr<const InputFacts> FactsOfOpened(const AVFormatContext& format, int video,
                                                const AVCodecContext& videoDecoder);

// The output of a task, worked out from its settings and its input.
struct OutputPlan {
    OutputSettings settings;  // with the target's norm resolved and its values filled in
    QString muxer;            // libavformat's short name
    QString videoEncoder;     // libavcodec's encoder name
    QString audioEncoder;     // empty: the output has no audio
    // The sound the audio encoder takes, chosen when planning.
    AudioOutputFormat audio;
    QStringList notes;  // lines for the log (substitutions, dropped streams)
    // The printed form of `settings` as the run uses them: the task's option text with every
    // substitution of the planning written in.
    QString optionText;
};

// Checks everything about an output that can be checked before the run. False with `error`
// naming the rejected option, value, format or codec.
bool PlanOutput(const QString& inputPath, const InputFacts& facts, const TOutputOptions& output,
                OutputPlan& plan, QString& error);

// How the running task talks to its owner. Every member may be empty.
struct TranscodeControl {
    // Asked between packets: blocks while the task is paused, true when it must stop.
    std::function<bool()> shouldStop;
    // Called about every 500 ms with the reached position and the input's length.
    std::function<void(int64_t positionUs, int64_t totalUs)> progress;
    // Called on the hook thread for every decoded picture, in presentation order, with a
    // Format_RGB32 image that
    // the transcoder owns and that is valid only during the call; the callee changes pixels
    // only. Empty: pictures go to the encoder without a round trip through RGB.
    std::function<void(QImage& frame, int64_t timeUs)> hook;
    // Asked on the hook thread before `hook` for each picture when set: the rows [first,
    // second) the hook will change, found by drawing into `scratch` (RGB32 at the decoded size,
    // its pixels spoilt). Only those rows make the round trip through RGB.
    std::function<std::pair<int, int>(QImage& scratch, int64_t timeUs)> rowsToDraw;
    std::function<void(const QString& line)> log;
    // Called first thing on each thread the task starts, and `threadEnding` last.
    std::function<void()> threadStarted;
    std::function<void()> threadEnding;
};

enum class TranscodeResult { Finished, Stopped, Failed };

// Encodes `inputPath` into `output`'s file. The file is written under a temporary name and
// gets its name only when it is finished, without replacing a file that took the name
// meanwhile (the next free "_(new_n)" name is used then): the name used goes to `writtenPath`.
// On Failed `error` holds the library's message and no file is left. A stopped task's output is
// finished properly (encoders drained, trailer written) and named as a finished one. A finished
// task whose pictures end short of the input's length, by more than a second and 2 %, says so
// in `warning` (empty otherwise).
TranscodeResult Transcode(const QString& inputPath, const TOutputOptions& output,
                          const OutputPlan& plan, const TranscodeControl& control,
                          QString& writtenPath, QString& error, QString& warning);

}  // namespace media
