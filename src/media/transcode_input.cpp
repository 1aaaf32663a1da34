#include "media/transcode_input.h"

#include <QFileInfo>
#include <cmath>
#include <utility>

#include "media/av_error.h"
#include "media/display_rotation.h"
#include "media/input_openings.h"
#include "media/size_limit.h"
#include "media/transcoder.h"
#include "media/video_source.h"

namespace media {

namespace {

// An average rate further than this from the base rate marks a variable rate; nearer, the two
// are the same rate written differently (30000/1001 against 2997/100).
constexpr double kLargestRateSpread = 0.01;
// An average rate is written with a denominator no larger than this, as 1001 is for the NTSC
// rates, so that every encoder's time base can hold it.
constexpr int kLargestRateDenominator = 1001;

// Cover art is stored as a video stream with the attached-picture flag; picked as the video, it
// would give a single still.
bool IsMovingVideo(const AVStream& stream) {
    return stream.codecpar->codec_type == AVMEDIA_TYPE_VIDEO &&
           !(stream.disposition & AV_DISPOSITION_ATTACHED_PIC);
}

// A stream whose first pictures lie beyond what the opening looks at says nothing of their
// size nor of their rate: the first pictures, decoded from a second opening, do.
constexpr int kPicturesTimed = 6;

bool ReadFirstPictures(const QString& path, Input& input, QString& error) {
    VideoSource source;
    FramePtr frame(av_frame_alloc());
    int64_t time = 0;
    if (!frame || !source.Open(path, error) ||
        source.ReadPicture(*frame, time, error) != VideoSource::ReadResult::Picture) {
        error = QStringLiteral("Cannot tell the frame size of %1: no picture of it can be decoded")
                    .arg(path);
        return false;
    }
    input.picture = FrameFitter::Format::Of(*frame);
    // The shortest step between the first pictures' times is one picture's length.
    int64_t shortest = 0;
    int64_t previous = time;
    for (int i = 1; i < kPicturesTimed; ++i) {
        if (source.ReadPicture(*frame, time, error) != VideoSource::ReadResult::Picture) break;
        const int64_t step = time - previous;
        if (step > 0 && (shortest == 0 || step < shortest)) shortest = step;
        previous = time;
    }
    if (shortest > 0) {
        const AVRational rate =
            av_d2q(1e6 / static_cast<double>(shortest), kLargestRateDenominator);
        input.firstPicturesRate = {rate.num, rate.den};
    }
    return true;
}

// The moving video the encoder takes: the library's pick, or the first moving one when that
// is cover art; -1 for none.
int EncodersVideoStream(const AVFormatContext& format) {
    const int best = av_find_best_stream(const_cast<AVFormatContext*>(&format), AVMEDIA_TYPE_VIDEO,
                                         -1, -1, nullptr, 0);
    if (best >= 0 && IsMovingVideo(*format.streams[best])) return best;
    for (unsigned i = 0; i < format.nb_streams; ++i) {
        if (IsMovingVideo(*format.streams[i])) return static_cast<int>(i);
    }
    return -1;
}

void TakeSoundOf(const AVCodecContext& audio, InputFacts& facts) {
    facts.sampleRate = audio.sample_rate;
    facts.channels = audio.ch_layout.nb_channels;
    facts.sampleFormat = audio.sample_fmt;
}

}  // namespace

// After a failure `decoder` may still hold an unopened context, so callers have to go by the
// result and not by the pointer.
bool OpenDecoder(const AVStream& stream, CodecContextPtr& decoder, QString& error) {
    const AVCodec* codec = avcodec_find_decoder(stream.codecpar->codec_id);
    if (!codec) {
        error = QStringLiteral("No decoder for the %1 stream")
                    .arg(QLatin1String(avcodec_get_name(stream.codecpar->codec_id)));
        return false;
    }
    decoder.reset(avcodec_alloc_context3(codec));
    if (!decoder) {
        error = QStringLiteral("Out of memory");
        return false;
    }
    int result = avcodec_parameters_to_context(decoder.get(), stream.codecpar);
    if (result >= 0) {
        // Both fields must be set before opening. The time base tells the decoder the unit of
        // packet times, and a thread count of 0 lets the library choose the number.
        decoder->pkt_timebase = stream.time_base;
        decoder->thread_count = 0;
        result = avcodec_open2(decoder.get(), codec, nullptr);
    }
    if (result < 0) {
        error = QStringLiteral("Cannot open the %1 decoder: %2")
                    .arg(QLatin1String(codec->name), AvErrorText(result));
        return false;
    }
    return true;
}

bool OpenInput(const QString& path, Input& input, QString& error) {
    // Only regular files: a pipe or a device could block the opening for ever.
    const QFileInfo file(path);
    if (!file.isFile()) {
        const QString why = !file.exists() && !file.isSymLink() ? QStringLiteral("no such file")
                            : file.isDir() ? QStringLiteral("a folder, not a video file")
                                           : QStringLiteral("not a regular file");
        error = QStringLiteral("Cannot open the file %1: %2").arg(path, why);
        return false;
    }
    AVFormatContext* format = nullptr;
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    const QByteArray url = QByteArrayLiteral("file:") + path.toUtf8();
    CountInputOpening();
    const int opened = avformat_open_input(&format, url.constData(), nullptr, &options);
    av_dict_free(&options);
    if (opened < 0) {
        error = QStringLiteral("Cannot open the file %1: %2").arg(path, AvErrorText(opened));
        return false;
    }
    input.format.reset(format);
    if (const QString refusal = DeclaredSizeRefusal(*format); !refusal.isEmpty()) {
        error = QStringLiteral("The video %1 is %2").arg(path, refusal);
        return false;
    }
    const int found = avformat_find_stream_info(format, nullptr);
    if (found < 0) {
        error = QStringLiteral("Cannot read the streams of %1: %2").arg(path, AvErrorText(found));
        return false;
    }
    input.video = EncodersVideoStream(*format);
    if (input.video < 0) {
        error = QStringLiteral("No video stream in %1").arg(path);
        return false;
    }
    input.audio = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, input.video, nullptr, 0);
    if (input.audio < 0) input.audio = -1;
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        AVStream& stream = *format->streams[i];
        if (static_cast<int>(i) != input.video && static_cast<int>(i) != input.audio) {
            stream.discard = AVDISCARD_ALL;
        }
    }
    if (!OpenDecoder(input.VideoStream(), input.videoDecoder, error)) return false;
    input.rotation = DisplayRotation(input.VideoStream());
    input.picture = FrameFitter::Format::Of(*input.videoDecoder);
    if ((input.picture.width <= 0 || input.picture.height <= 0 ||
         input.picture.pixelFormat == AV_PIX_FMT_NONE) &&
        !ReadFirstPictures(path, input, error))
        return false;
    // Sound that can not be decoded is left out rather than failing the task.
    if (input.audio >= 0) {
        QString ignored;
        if (!OpenDecoder(input.AudioStream(), input.audioDecoder, ignored)) {
            input.format->streams[input.audio]->discard = AVDISCARD_ALL;
            input.audio = -1;
        }
    }
    return true;
}

Rational InputFrameRate(const Input& input) {
    if (input.firstPicturesRate.num > 0) return input.firstPicturesRate;
    return GuessedFrameRate(*input.format, input.VideoStream());
}

Rational GuessedFrameRate(const AVFormatContext& format, const AVStream& stream) {
    // The library only reads them; its signature predates const.
    AVRational rate = av_guess_frame_rate(const_cast<AVFormatContext*>(&format),
                                          const_cast<AVStream*>(&stream), nullptr);
    // Pictures that do not come at the stream's base rate (phones, screen recordings): keeping
    // the original rate means keeping the number of pictures a second, their average.
    const AVRational average = stream.avg_frame_rate;
    if (average.num > 0 && average.den > 0 && rate.num > 0 && rate.den > 0 &&
        std::abs(av_q2d(average) / av_q2d(rate) - 1.0) > kLargestRateSpread) {
        rate = av_d2q(av_q2d(average), kLargestRateDenominator);
    }
    if (rate.num <= 0 || rate.den <= 0) return {};
    return {rate.num, rate.den};
}

VideoInputFormat VideoInputOf(const Input& input) {
    return VideoInputOf(input.picture, input.VideoStream(), input.rotation, InputFrameRate(input));
}

VideoInputFormat VideoInputOf(const FrameFitter::Format& picture, const AVStream& stream,
                              int rotation, Rational rate) {
    VideoInputFormat format;
    format.width = picture.width;
    format.height = picture.height;
    if (picture.pixelFormat != AV_PIX_FMT_NONE) format.pixelFormat = picture.pixelFormat;
    format.timeBase = stream.time_base;
    format.pixelAspect = picture.pixelAspect;
    if (SwapsSides(rotation)) {
        std::swap(format.width, format.height);
        std::swap(format.pixelAspect.num, format.pixelAspect.den);
    }
    format.frameRate = {rate.num, rate.den};
    return format;
}

bool ProbeInput(const QString& path, InputFacts& facts, QString& error) {
    Input input;
    if (!OpenInput(path, input, error)) return false;
    facts.frameRate = InputFrameRate(input);
    facts.durationUs = input.format->duration == AV_NOPTS_VALUE ? 0 : input.format->duration;
    facts.hasAudio = input.audio >= 0;
    facts.video = VideoInputOf(input);
    if (const QString refusal = SizeRefusal(facts.video.width, facts.video.height);
        !refusal.isEmpty()) {
        error = QStringLiteral("The video %1 is %2").arg(path, refusal);
        return false;
    }
    if (facts.hasAudio) TakeSoundOf(*input.audioDecoder, facts);
    return true;
}

std::shared_ptr<const InputFacts> FactsOfOpened(const AVFormatContext& format, int video,
                                                const AVCodecContext& videoDecoder) {
    if (EncodersVideoStream(format) != video) return nullptr;
    const AVStream& stream = *format.streams[video];
    const FrameFitter::Format picture = FrameFitter::Format::Of(videoDecoder);
    // The encoder's probe decodes the first pictures of such a stream to learn their size.
    if (picture.width <= 0 || picture.height <= 0 || picture.pixelFormat == AV_PIX_FMT_NONE)
        return nullptr;
    auto facts = std::make_shared<InputFacts>();
    facts->frameRate = GuessedFrameRate(format, stream);
    facts->durationUs = format.duration == AV_NOPTS_VALUE ? 0 : format.duration;
    facts->video = VideoInputOf(picture, stream, DisplayRotation(stream), facts->frameRate);
    if (!SizeRefusal(facts->video.width, facts->video.height).isEmpty()) return nullptr;
    // The sound as its decoder gives it; one that can not be opened is left out, as the run
    // leaves it out.
    const int audio = av_find_best_stream(const_cast<AVFormatContext*>(&format), AVMEDIA_TYPE_AUDIO,
                                          -1, video, nullptr, 0);
    CodecContextPtr audioDecoder;
    QString ignored;
    if (audio >= 0 && OpenDecoder(*format.streams[audio], audioDecoder, ignored)) {
        facts->hasAudio = true;
        TakeSoundOf(*audioDecoder, *facts);
    }
    return facts;
}

}  // namespace media
