#include "media/transcoder.h"

#include <QFileInfo>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <mutex>
#include <thread>

#include "media/av_error.h"
#include "media/av_handles.h"
#include "media/frame_queue.h"
#include "media/option_text.h"
#include "media/output_container.h"
#include "media/picture_converter.h"
#include "media/target_presets.h"

extern "C" {
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libavutil/pixdesc.h>
}

namespace media {

namespace {

constexpr auto kProgressInterval = std::chrono::milliseconds(500);

bool IsMovingVideo(const AVStream& stream) {
    return stream.codecpar->codec_type == AVMEDIA_TYPE_VIDEO &&
           !(stream.disposition & AV_DISPOSITION_ATTACHED_PIC);
}

// An opened input with the decoders of its video stream and (when it has one) audio stream.
struct Input {
    FormatContextPtr format;
    int video = -1;
    int audio = -1;
    CodecContextPtr videoDecoder;
    CodecContextPtr audioDecoder;
    bool hasSubtitles = false;

    AVStream& VideoStream() const { return *format->streams[video]; }
    AVStream& AudioStream() const { return *format->streams[audio]; }
    int64_t StartUs() const {
        return format->start_time == AV_NOPTS_VALUE ? 0 : format->start_time;
    }
};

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
    AVFormatContext* format = nullptr;
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    const QByteArray url = QByteArrayLiteral("file:") + path.toUtf8();
    const int opened = avformat_open_input(&format, url.constData(), nullptr, &options);
    av_dict_free(&options);
    if (opened < 0) {
        error = QStringLiteral("Cannot open the file %1: %2").arg(path, AvErrorText(opened));
        return false;
    }
    input.format.reset(format);
    const int found = avformat_find_stream_info(format, nullptr);
    if (found < 0) {
        error = QStringLiteral("Cannot read the streams of %1: %2").arg(path, AvErrorText(found));
        return false;
    }
    input.video = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (input.video >= 0 && !IsMovingVideo(*format->streams[input.video])) input.video = -1;
    for (unsigned i = 0; input.video < 0 && i < format->nb_streams; ++i) {
        if (IsMovingVideo(*format->streams[i])) input.video = static_cast<int>(i);
    }
    if (input.video < 0) {
        error = QStringLiteral("No video stream in %1").arg(path);
        return false;
    }
    input.audio = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, input.video, nullptr, 0);
    if (input.audio < 0) input.audio = -1;
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        AVStream& stream = *format->streams[i];
        if (stream.codecpar->codec_type == AVMEDIA_TYPE_SUBTITLE) input.hasSubtitles = true;
        if (static_cast<int>(i) != input.video && static_cast<int>(i) != input.audio) {
            stream.discard = AVDISCARD_ALL;
        }
    }
    if (!OpenDecoder(input.VideoStream(), input.videoDecoder, error)) return false;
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
    const AVRational rate = av_guess_frame_rate(input.format.get(), &input.VideoStream(), nullptr);
    if (rate.num <= 0 || rate.den <= 0) return {};
    return {rate.num, rate.den};
}

const AVCodec* FindEncoder(const QString& name) {
    return avcodec_find_encoder_by_name(name.toUtf8().constData());
}

// The first encoder of `type` that the muxer takes, for a container whose default codec has
// no encoder here. Experimental encoders are passed over.
const AVCodec* FirstAcceptedEncoder(const AVOutputFormat& format, AVMediaType type) {
    void* iterator = nullptr;
    while (const AVCodec* codec = av_codec_iterate(&iterator)) {
        if (!av_codec_is_encoder(codec) || codec->type != type) continue;
        if (codec->capabilities & AV_CODEC_CAP_EXPERIMENTAL) continue;
        if (avformat_query_codec(&format, codec->id, FF_COMPLIANCE_NORMAL) == 1) return codec;
    }
    return nullptr;
}

// Picks the encoder of one kind of stream: the one the option text names, else the
// container's default, else the first one the container accepts (with a note).
bool ChooseEncoder(const AVOutputFormat& format, AVMediaType type,
                   const std::optional<QString>& named, const char* option, int strictness,
                   QString& encoder, QStringList& notes, QString& error) {
    const char* kind = type == AVMEDIA_TYPE_VIDEO ? "video" : "audio";
    if (named) {
        const AVCodec* codec = FindEncoder(*named);
        if (!codec) {
            const bool decodable = avcodec_find_decoder_by_name(named->toUtf8().constData());
            error = decodable ? QStringLiteral(
                                    "Invalid value \"%1\" for option %2: the %3 codec "
                                    "%1 can be decoded but has no encoder here")
                                    .arg(*named, QLatin1String(option), QLatin1String(kind))
                              : QStringLiteral(
                                    "Invalid value \"%1\" for option %2: no %3 "
                                    "encoder of that name")
                                    .arg(*named, QLatin1String(option), QLatin1String(kind));
            return false;
        }
        if (codec->type != type) {
            error = QStringLiteral("Invalid value \"%1\" for option %2: not a %3 encoder")
                        .arg(*named, QLatin1String(option), QLatin1String(kind));
            return false;
        }
        if (avformat_query_codec(&format, codec->id, strictness) == 0) {
            error = QStringLiteral(
                        "Invalid value \"%1\" for option %2: the %3 format can not "
                        "hold %4")
                        .arg(*named, QLatin1String(option), QLatin1String(format.name),
                             QLatin1String(avcodec_get_name(codec->id)));
            return false;
        }
        encoder = QLatin1String(codec->name);
        return true;
    }
    const AVCodecID id = type == AVMEDIA_TYPE_VIDEO ? format.video_codec : format.audio_codec;
    if (id == AV_CODEC_ID_NONE) {
        encoder.clear();
        return true;
    }
    if (const AVCodec* codec = avcodec_find_encoder(id)) {
        encoder = QLatin1String(codec->name);
        return true;
    }
    const AVCodec* substitute = FirstAcceptedEncoder(format, type);
    if (!substitute) {
        error = QStringLiteral("No %1 encoder for the %2 format: its default codec %3 has none")
                    .arg(QLatin1String(kind), QLatin1String(format.name),
                         QLatin1String(avcodec_get_name(id)));
        return false;
    }
    encoder = QLatin1String(substitute->name);
    notes << QStringLiteral("No encoder for %1, the default %2 codec of the %3 format; using %4")
                 .arg(QLatin1String(avcodec_get_name(id)), QLatin1String(kind),
                      QLatin1String(format.name), encoder);
    return true;
}

}  // namespace

bool ProbeInput(const QString& path, InputFacts& facts, QString& error) {
    Input input;
    if (!OpenInput(path, input, error)) return false;
    facts.frameRate = InputFrameRate(input);
    facts.durationUs = input.format->duration == AV_NOPTS_VALUE ? 0 : input.format->duration;
    facts.hasAudio = input.audio >= 0;
    facts.hasSubtitles = input.hasSubtitles;
    return true;
}

bool PlanOutput(const QString& inputPath, const InputFacts& facts, const TOutputOptions& output,
                OutputPlan& plan, QString& error) {
    OutputPlan result;
    if (output.FileName.isEmpty()) {
        error = QStringLiteral("No output file name");
        return false;
    }
    const QFileInfo in(inputPath);
    const QFileInfo out(output.FileName);
    if (in.absoluteFilePath() == out.absoluteFilePath() ||
        (out.exists() && in.canonicalFilePath() == out.canonicalFilePath())) {
        error = QStringLiteral("The output file %1 is the input file").arg(output.FileName);
        return false;
    }
    if (!ParseOptionText(output.Options, result.settings, error)) return false;
    if (result.settings.target) {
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
    const OutputSettings& s = result.settings;
    if (s.videoFilters) {
        // Filters unknown to the library or given unusable arguments are refused here; what
        // depends on the picture (a pad smaller than the frame) can only fail at the run.
        FilterGraphPtr graph(avfilter_graph_alloc());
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
    if (result.videoEncoder.isEmpty()) {
        error = QStringLiteral("The %1 format holds no video").arg(result.muxer);
        return false;
    }
    if (facts.hasAudio && !ChooseEncoder(*format, AVMEDIA_TYPE_AUDIO, s.audioCodec, "-c:a",
                                         s.audioStrictness.value_or(FF_COMPLIANCE_NORMAL),
                                         result.audioEncoder, result.notes, error)) {
        return false;
    }
    if (facts.hasSubtitles) {
        result.notes << QStringLiteral("Subtitles of %1 are not carried into %2")
                            .arg(inputPath, output.FileName);
    }
    plan = std::move(result);
    return true;
}

namespace {

QByteArray RationalText(AVRational value) {
    return QByteArray::number(value.num) + '/' + QByteArray::number(value.den);
}

// Filters that run on the buffer source's frames and end in the buffer sink.
bool LinkGraph(AVFilterGraph& graph, AVFilterContext& source, AVFilterContext& sink,
               const QByteArray& chain, QString& error) {
    FilterInOutPtr outputs(avfilter_inout_alloc());
    FilterInOutPtr inputs(avfilter_inout_alloc());
    if (!outputs || !inputs) {
        error = QStringLiteral("Out of memory");
        return false;
    }
    outputs->name = av_strdup("in");
    outputs->filter_ctx = &source;
    inputs->name = av_strdup("out");
    inputs->filter_ctx = &sink;
    AVFilterInOut* in = inputs.release();
    AVFilterInOut* out = outputs.release();
    int result = avfilter_graph_parse_ptr(&graph, chain.constData(), &in, &out, nullptr);
    avfilter_inout_free(&in);
    avfilter_inout_free(&out);
    if (result >= 0) result = avfilter_graph_config(&graph, nullptr);
    if (result < 0) {
        error = QStringLiteral("Cannot set up the filters \"%1\": %2")
                    .arg(QString::fromUtf8(chain), AvErrorText(result));
        return false;
    }
    return true;
}

class Task {
public:
    Task(const OutputPlan& plan, const TranscodeControl& control)
        : m_plan(plan), m_settings(plan.settings), m_control(control) {}
    // A task that failed after its header still gets its trailer, so what was written plays.
    ~Task() {
        if (m_headerWritten) av_write_trailer(m_output.get());
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;

    TranscodeResult Run(const QString& inputPath, const QString& outputPath, QString& error);

private:
    bool OpenOutput(const QString& path, QString& error);
    bool SetUpVideo(QString& error);
    bool SetUpAudio(QString& error);
    bool WriteHeader(QString& error);
    // What one stage hands the next: a decoded picture or sound, or the end of the input.
    struct Item {
        enum Kind { kEnd, kVideo, kAudio } kind = kEnd;
        FramePtr frame;
        FramePtr rgb;        // the hooked picture, on its way back to the decoded format
        int64_t timeUs = 0;  // a picture's presentation time in the input stream
    };
    static constexpr size_t kQueueDepth = 8;

    // The reading stage.
    void ReadStage();
    bool DecodeVideo(const AVPacket* packet, QString& error);
    bool DecodeAudio(const AVPacket* packet, QString& error);
    bool PushDecoded(Item item, QString& error);
    // The hook stage: the picture in RGB, the hook, and back to the decoded pixel format.
    void HookStage();
    // The stage after it: the hooked picture back in the decoded pixel format.
    void ReturnStage();
    FramePtr FromRgb32(const AVFrame& rgb, const AVFrame& decoded);
    // Any stage that fails: keeps the first message and wakes every stage up to end.
    void Abort(const QString& error);
    bool FilterVideo(AVFrame* frame, QString& error);
    bool FilterAudio(AVFrame* frame, QString& error);
    bool Encode(AVCodecContext& encoder, AVStream& stream, const AVFrame* frame, QString& error);
    bool Finish(QString& error);
    void ReportProgress(bool force);
    bool Fail(QString& error, const QString& what, int code) {
        error = what + QStringLiteral(": ") + AvErrorText(code);
        return false;
    }

    const OutputPlan& m_plan;
    const OutputSettings& m_settings;
    const TranscodeControl& m_control;

    Input m_input;
    OutputContextPtr m_output;
    bool m_headerWritten = false;

    CodecContextPtr m_videoEncoder;
    AVStream* m_videoStream = nullptr;
    FilterGraphPtr m_videoGraph;
    AVFilterContext* m_videoSource = nullptr;
    AVFilterContext* m_videoSink = nullptr;
    PictureConverter m_converter;
    SwsContextPtr m_fromRgb;

    CodecContextPtr m_audioEncoder;
    AVStream* m_audioStream = nullptr;
    FilterGraphPtr m_audioGraph;
    AVFilterContext* m_audioSource = nullptr;
    AVFilterContext* m_audioSink = nullptr;

    FramePtr m_frame;
    FramePtr m_filtered;
    PacketPtr m_packet;
    PacketPtr m_encoded;

    FrameQueue<Item> m_decoded{kQueueDepth};
    FrameQueue<Item> m_hooked{kQueueDepth};
    FrameQueue<Item> m_returned{kQueueDepth};
    std::mutex m_errorMutex;
    bool m_failed = false;
    QString m_firstError;
    std::atomic<bool> m_stopped{false};

    // Written by the reading stage; read by the others only after its end has come through.
    int64_t m_positionUs = 0;
    // Where the video ends, in the input stream's time base: the last picture's time plus its
    // duration; the frame-rate change needs it to know how long the last picture lasts.
    int64_t m_videoEnd = AV_NOPTS_VALUE;
    std::chrono::steady_clock::time_point m_lastProgress{};
};

bool Task::OpenOutput(const QString& path, QString& error) {
    AVFormatContext* context = nullptr;
    const QByteArray muxer = m_plan.muxer.toUtf8();
    const QByteArray name = path.toUtf8();
    const int result =
        avformat_alloc_output_context2(&context, nullptr, muxer.constData(), name.constData());
    if (result < 0 || !context)
        return Fail(error, QStringLiteral("Cannot set up the output"), result);
    m_output.reset(context);
    if (m_settings.packetSize) context->packet_size = static_cast<unsigned>(*m_settings.packetSize);
    return true;
}

bool Task::SetUpVideo(QString& error) {
    const AVCodec* codec = FindEncoder(m_plan.videoEncoder);
    if (!codec) {
        error = QStringLiteral("No encoder %1").arg(m_plan.videoEncoder);
        return false;
    }
    const AVStream& in = m_input.VideoStream();
    const AVCodecContext& decoder = *m_input.videoDecoder;

    // Frame rate: the option text's, else the input's; codecs with a fixed list get the nearest.
    AVRational rate =
        av_guess_frame_rate(m_input.format.get(), const_cast<AVStream*>(&in), nullptr);
    if (m_settings.frameRate) rate = {m_settings.frameRate->num, m_settings.frameRate->den};
    if (rate.num <= 0 || rate.den <= 0) rate = {25, 1};
    if (codec->supported_framerates) {
        rate =
            codec->supported_framerates[av_find_nearest_q_idx(rate, codec->supported_framerates)];
    }

    // Pixel format: the target's, else the decoded one when the encoder takes it, else the
    // encoder's best match for it.
    const AVPixelFormat decoded =
        decoder.pix_fmt == AV_PIX_FMT_NONE ? AV_PIX_FMT_YUV420P : decoder.pix_fmt;
    AVPixelFormat pixelFormat = decoded;
    if (m_settings.pixelFormat) {
        pixelFormat = av_get_pix_fmt(m_settings.pixelFormat->toUtf8().constData());
    } else if (codec->pix_fmts) {
        bool taken = false;
        for (const AVPixelFormat* f = codec->pix_fmts; *f != AV_PIX_FMT_NONE; ++f) {
            taken = taken || *f == decoded;
        }
        if (!taken)
            pixelFormat = avcodec_find_best_pix_fmt_of_list(codec->pix_fmts, decoded, 0, nullptr);
    }

    m_videoGraph.reset(avfilter_graph_alloc());
    if (!m_videoGraph) return Fail(error, QStringLiteral("Out of memory"), AVERROR(ENOMEM));
    AVRational sar = decoder.sample_aspect_ratio;
    if (sar.num <= 0 || sar.den <= 0) sar = {1, 1};
    const QByteArray sourceArgs =
        "video_size=" + QByteArray::number(decoder.width) + "x" +
        QByteArray::number(decoder.height) + ":pix_fmt=" + QByteArray::number(decoded) +
        ":time_base=" + RationalText(in.time_base) + ":pixel_aspect=" + RationalText(sar);
    int result = avfilter_graph_create_filter(&m_videoSource, avfilter_get_by_name("buffer"), "in",
                                              sourceArgs.constData(), nullptr, m_videoGraph.get());
    if (result < 0) return Fail(error, QStringLiteral("Cannot set up the video source"), result);
    result = avfilter_graph_create_filter(&m_videoSink, avfilter_get_by_name("buffersink"), "out",
                                          nullptr, nullptr, m_videoGraph.get());
    if (result < 0) return Fail(error, QStringLiteral("Cannot set up the video sink"), result);

    QByteArray chain;
    if (m_settings.videoFilters) chain += m_settings.videoFilters->toUtf8() + ",";
    if (m_settings.frameSize) {
        chain += "scale=" + QByteArray::number(m_settings.frameSize->width) + ":" +
                 QByteArray::number(m_settings.frameSize->height) + ",";
    }
    chain += "fps=fps=" + RationalText(rate) +
             ",format=pix_fmts=" + QByteArray(av_get_pix_fmt_name(pixelFormat));
    if (!LinkGraph(*m_videoGraph, *m_videoSource, *m_videoSink, chain, error)) return false;

    m_videoEncoder.reset(avcodec_alloc_context3(codec));
    if (!m_videoEncoder) return Fail(error, QStringLiteral("Out of memory"), AVERROR(ENOMEM));
    AVCodecContext& e = *m_videoEncoder;
    e.width = av_buffersink_get_w(m_videoSink);
    e.height = av_buffersink_get_h(m_videoSink);
    e.pix_fmt = static_cast<AVPixelFormat>(av_buffersink_get_format(m_videoSink));
    e.time_base = av_inv_q(rate);
    e.framerate = rate;
    e.sample_aspect_ratio = av_buffersink_get_sample_aspect_ratio(m_videoSink);
    if (m_settings.aspect && e.width > 0 && e.height > 0) {
        e.sample_aspect_ratio = av_d2q(m_settings.aspect->value * e.height / e.width, 255);
    }
    // The picture keeps its colour description; the filters leave the matrix as it was.
    e.colorspace = decoder.colorspace;
    e.color_primaries = decoder.color_primaries;
    e.color_trc = decoder.color_trc;
    if (m_settings.videoBitRate) e.bit_rate = *m_settings.videoBitRate;
    if (m_settings.fixedQuality) {
        e.flags |= AV_CODEC_FLAG_QSCALE;
        e.global_quality = static_cast<int>(std::lround(FF_QP2LAMBDA * *m_settings.fixedQuality));
    }
    if (m_settings.videoCodecTag) e.codec_tag = *m_settings.videoCodecTag;
    if (m_settings.videoStrictness) e.strict_std_compliance = *m_settings.videoStrictness;
    e.thread_count = m_settings.threads.value_or(0);
    if (m_settings.gopSize) e.gop_size = *m_settings.gopSize;
    if (m_settings.maxRate) e.rc_max_rate = *m_settings.maxRate;
    if (m_settings.minRate) e.rc_min_rate = *m_settings.minRate;
    if (m_settings.bufferSize) e.rc_buffer_size = static_cast<int>(*m_settings.bufferSize);
    if (m_output->oformat->flags & AVFMT_GLOBALHEADER) e.flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    result = avcodec_open2(&e, codec, nullptr);
    if (result < 0) {
        return Fail(error, QStringLiteral("Cannot open the video encoder %1").arg(codec->name),
                    result);
    }
    m_videoStream = avformat_new_stream(m_output.get(), nullptr);
    if (!m_videoStream) return Fail(error, QStringLiteral("Out of memory"), AVERROR(ENOMEM));
    result = avcodec_parameters_from_context(m_videoStream->codecpar, &e);
    if (result < 0) return Fail(error, QStringLiteral("Cannot describe the video"), result);
    m_videoStream->time_base = e.time_base;
    m_videoStream->avg_frame_rate = rate;
    m_videoStream->r_frame_rate = rate;
    m_videoStream->sample_aspect_ratio = e.sample_aspect_ratio;
    return true;
}

// The entry of `list` (ending in `end`) nearest to `wanted`; `wanted` itself without a list.
int NearestRate(const int* list, int wanted) {
    if (!list) return wanted;
    int best = list[0];
    for (const int* r = list; *r; ++r) {
        if (std::abs(*r - wanted) < std::abs(best - wanted)) best = *r;
    }
    return best;
}

bool Task::SetUpAudio(QString& error) {
    if (m_input.audio < 0 || m_plan.audioEncoder.isEmpty()) return true;
    const AVCodec* codec = FindEncoder(m_plan.audioEncoder);
    if (!codec) {
        error = QStringLiteral("No encoder %1").arg(m_plan.audioEncoder);
        return false;
    }
    const AVCodecContext& decoder = *m_input.audioDecoder;
    m_audioEncoder.reset(avcodec_alloc_context3(codec));
    if (!m_audioEncoder) return Fail(error, QStringLiteral("Out of memory"), AVERROR(ENOMEM));
    AVCodecContext& e = *m_audioEncoder;

    e.sample_rate = NearestRate(codec->supported_samplerates,
                                m_settings.sampleRate.value_or(decoder.sample_rate));
    const int channels = m_settings.audioChannels.value_or(decoder.ch_layout.nb_channels);
    AVChannelLayout layout{};
    av_channel_layout_default(&layout, channels > 0 ? channels : 2);
    if (codec->ch_layouts) {
        const AVChannelLayout* chosen = &codec->ch_layouts[0];
        for (const AVChannelLayout* l = codec->ch_layouts; l->nb_channels; ++l) {
            if (l->nb_channels == layout.nb_channels) {
                chosen = l;
                break;
            }
        }
        av_channel_layout_uninit(&layout);
        av_channel_layout_copy(&layout, chosen);
    }
    av_channel_layout_copy(&e.ch_layout, &layout);
    av_channel_layout_uninit(&layout);
    e.sample_fmt = codec->sample_fmts ? codec->sample_fmts[0] : decoder.sample_fmt;
    if (codec->sample_fmts) {
        for (const AVSampleFormat* f = codec->sample_fmts; *f != AV_SAMPLE_FMT_NONE; ++f) {
            if (*f == decoder.sample_fmt) e.sample_fmt = *f;
        }
    }
    e.time_base = {1, e.sample_rate};
    if (m_settings.audioBitRate) e.bit_rate = *m_settings.audioBitRate;
    if (m_settings.audioStrictness) e.strict_std_compliance = *m_settings.audioStrictness;
    if (m_output->oformat->flags & AVFMT_GLOBALHEADER) e.flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    int result = avcodec_open2(&e, codec, nullptr);
    if (result < 0) {
        return Fail(error, QStringLiteral("Cannot open the audio encoder %1").arg(codec->name),
                    result);
    }

    m_audioGraph.reset(avfilter_graph_alloc());
    if (!m_audioGraph) return Fail(error, QStringLiteral("Out of memory"), AVERROR(ENOMEM));
    AVChannelLayout inLayout{};
    if (decoder.ch_layout.order == AV_CHANNEL_ORDER_UNSPEC) {
        av_channel_layout_default(&inLayout, decoder.ch_layout.nb_channels);
    } else {
        av_channel_layout_copy(&inLayout, &decoder.ch_layout);
    }
    char layoutText[128] = {};
    av_channel_layout_describe(&inLayout, layoutText, sizeof layoutText);
    av_channel_layout_uninit(&inLayout);
    const QByteArray sourceArgs =
        "time_base=1/" + QByteArray::number(decoder.sample_rate) +
        ":sample_rate=" + QByteArray::number(decoder.sample_rate) +
        ":sample_fmt=" + QByteArray(av_get_sample_fmt_name(decoder.sample_fmt)) +
        ":channel_layout=" + QByteArray(layoutText);
    result = avfilter_graph_create_filter(&m_audioSource, avfilter_get_by_name("abuffer"), "in",
                                          sourceArgs.constData(), nullptr, m_audioGraph.get());
    if (result < 0) return Fail(error, QStringLiteral("Cannot set up the audio source"), result);
    result = avfilter_graph_create_filter(&m_audioSink, avfilter_get_by_name("abuffersink"), "out",
                                          nullptr, nullptr, m_audioGraph.get());
    if (result < 0) return Fail(error, QStringLiteral("Cannot set up the audio sink"), result);

    char outLayout[128] = {};
    av_channel_layout_describe(&e.ch_layout, outLayout, sizeof outLayout);
    QByteArray chain;
    if (m_settings.volume && *m_settings.volume != 256) {
        chain += "volume=" + QByteArray::number(*m_settings.volume / 256.0, 'g', 10) + ",";
    }
    // aresample is swresample: rate, sample format and channel layout in one step.
    chain += "aresample=" + QByteArray::number(e.sample_rate) +
             ",aformat=sample_fmts=" + QByteArray(av_get_sample_fmt_name(e.sample_fmt)) +
             ":sample_rates=" + QByteArray::number(e.sample_rate) +
             ":channel_layouts=" + QByteArray(outLayout);
    if (!LinkGraph(*m_audioGraph, *m_audioSource, *m_audioSink, chain, error)) return false;
    // The sink hands out whole encoder frames: the audio FIFO of the encoder.
    if (!(codec->capabilities & AV_CODEC_CAP_VARIABLE_FRAME_SIZE) && e.frame_size > 0) {
        av_buffersink_set_frame_size(m_audioSink, static_cast<unsigned>(e.frame_size));
    }

    m_audioStream = avformat_new_stream(m_output.get(), nullptr);
    if (!m_audioStream) return Fail(error, QStringLiteral("Out of memory"), AVERROR(ENOMEM));
    result = avcodec_parameters_from_context(m_audioStream->codecpar, &e);
    if (result < 0) return Fail(error, QStringLiteral("Cannot describe the audio"), result);
    m_audioStream->time_base = e.time_base;
    return true;
}

bool Task::WriteHeader(QString& error) {
    AVFormatContext& out = *m_output;
    if (!(out.oformat->flags & AVFMT_NOFILE)) {
        const QByteArray url = QByteArrayLiteral("file:") + QByteArray(out.url);
        const int opened = avio_open(&out.pb, url.constData(), AVIO_FLAG_WRITE);
        if (opened < 0) {
            return Fail(error, QStringLiteral("Cannot write %1").arg(QString::fromUtf8(out.url)),
                        opened);
        }
    }
    AVDictionary* options = nullptr;
    if (m_settings.muxRate) av_dict_set_int(&options, "muxrate", *m_settings.muxRate, 0);
    if (m_settings.muxPreloadUs) av_dict_set_int(&options, "preload", *m_settings.muxPreloadUs, 0);
    const int result = avformat_write_header(&out, &options);
    av_dict_free(&options);
    if (result < 0) return Fail(error, QStringLiteral("Cannot write the header"), result);
    m_headerWritten = true;
    return true;
}

bool Task::Encode(AVCodecContext& encoder, AVStream& stream, const AVFrame* frame, QString& error) {
    int result = avcodec_send_frame(&encoder, frame);
    if (result < 0 && result != AVERROR_EOF) {
        return Fail(error, QStringLiteral("Cannot encode with %1").arg(encoder.codec->name),
                    result);
    }
    for (;;) {
        result = avcodec_receive_packet(&encoder, m_encoded.get());
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF) return true;
        if (result < 0) {
            return Fail(error, QStringLiteral("Cannot encode with %1").arg(encoder.codec->name),
                        result);
        }
        m_encoded->stream_index = stream.index;
        av_packet_rescale_ts(m_encoded.get(), encoder.time_base, stream.time_base);
        result = av_interleaved_write_frame(m_output.get(), m_encoded.get());
        if (result < 0) return Fail(error, QStringLiteral("Cannot write the output"), result);
    }
}

bool Task::FilterVideo(AVFrame* frame, QString& error) {
    int result = av_buffersrc_add_frame(m_videoSource, frame);
    if (result < 0) return Fail(error, QStringLiteral("Cannot filter the video"), result);
    for (;;) {
        result = av_buffersink_get_frame(m_videoSink, m_filtered.get());
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF) return true;
        if (result < 0) return Fail(error, QStringLiteral("Cannot filter the video"), result);
        m_filtered->pts = av_rescale_q(m_filtered->pts, av_buffersink_get_time_base(m_videoSink),
                                       m_videoEncoder->time_base);
        m_filtered->pict_type = AV_PICTURE_TYPE_NONE;
        const bool encoded = Encode(*m_videoEncoder, *m_videoStream, m_filtered.get(), error);
        av_frame_unref(m_filtered.get());
        if (!encoded) return false;
    }
}

bool Task::PushDecoded(Item item, QString& error) {
    if (m_decoded.Push(std::move(item))) return true;
    error.clear();  // another stage failed and said why
    return false;
}

bool Task::DecodeVideo(const AVPacket* packet, QString& error) {
    AVCodecContext& decoder = *m_input.videoDecoder;
    const AVStream& stream = m_input.VideoStream();
    int result = avcodec_send_packet(&decoder, packet);
    // A damaged packet is skipped; the decoder picks up at a later one.
    if (result == AVERROR(ENOMEM)) return Fail(error, QStringLiteral("Cannot decode"), result);
    const int64_t start = av_rescale_q(m_input.StartUs(), AV_TIME_BASE_Q, stream.time_base);
    for (;;) {
        result = avcodec_receive_frame(&decoder, m_frame.get());
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF) return true;
        if (result < 0) return Fail(error, QStringLiteral("Cannot decode the video"), result);
        int64_t pts = m_frame->best_effort_timestamp;
        if (pts == AV_NOPTS_VALUE) pts = start;
        Item item;
        item.kind = Item::kVideo;
        item.timeUs = std::max<int64_t>(0, av_rescale_q(pts, stream.time_base, AV_TIME_BASE_Q));
        m_positionUs = std::max(m_positionUs, item.timeUs - m_input.StartUs());
        int64_t duration = m_frame->pkt_duration;
        if (duration <= 0) {
            const AVRational rate =
                av_guess_frame_rate(m_input.format.get(), &m_input.VideoStream(), nullptr);
            duration = rate.num > 0 ? av_rescale_q(1, av_inv_q(rate), stream.time_base) : 0;
        }
        const int64_t end = pts - start + duration;
        if (m_videoEnd == AV_NOPTS_VALUE || end > m_videoEnd) m_videoEnd = end;
        m_frame->pts = pts - start;
        item.frame.reset(av_frame_alloc());
        if (!item.frame) return Fail(error, QStringLiteral("Out of memory"), AVERROR(ENOMEM));
        av_frame_move_ref(item.frame.get(), m_frame.get());
        if (!PushDecoded(std::move(item), error)) return false;
        ReportProgress(false);
    }
}

bool Task::DecodeAudio(const AVPacket* packet, QString& error) {
    AVCodecContext& decoder = *m_input.audioDecoder;
    const AVStream& stream = m_input.AudioStream();
    int result = avcodec_send_packet(&decoder, packet);
    if (result == AVERROR(ENOMEM)) return Fail(error, QStringLiteral("Cannot decode"), result);
    const int64_t startUs = m_input.StartUs();
    for (;;) {
        result = avcodec_receive_frame(&decoder, m_frame.get());
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF) return true;
        if (result < 0) return Fail(error, QStringLiteral("Cannot decode the audio"), result);
        const AVRational rate{1, decoder.sample_rate};
        if (m_frame->best_effort_timestamp != AV_NOPTS_VALUE) {
            const int64_t us =
                av_rescale_q(m_frame->best_effort_timestamp, stream.time_base, AV_TIME_BASE_Q);
            m_frame->pts = av_rescale_q(us - startUs, AV_TIME_BASE_Q, rate);
        } else {
            m_frame->pts = AV_NOPTS_VALUE;
        }
        Item item;
        item.kind = Item::kAudio;
        item.frame.reset(av_frame_alloc());
        if (!item.frame) return Fail(error, QStringLiteral("Out of memory"), AVERROR(ENOMEM));
        av_frame_move_ref(item.frame.get(), m_frame.get());
        if (!PushDecoded(std::move(item), error)) return false;
    }
}

void Task::Abort(const QString& error) {
    {
        std::lock_guard lock(m_errorMutex);
        if (!m_failed && !error.isEmpty()) m_firstError = error;
        m_failed = true;
    }
    m_decoded.Abort();
    m_hooked.Abort();
    m_returned.Abort();
}

void Task::ReadStage() {
    QString error;
    bool ok = true;
    for (;;) {
        if (m_control.shouldStop && m_control.shouldStop()) {
            m_stopped = true;
            break;
        }
        const int read = av_read_frame(m_input.format.get(), m_packet.get());
        if (read == AVERROR(EAGAIN)) continue;
        if (read < 0) break;  // end of the file, or a rest that can not be read
        if (m_packet->stream_index == m_input.video) {
            ok = DecodeVideo(m_packet.get(), error);
        } else if (m_packet->stream_index == m_input.audio && m_audioEncoder) {
            ok = DecodeAudio(m_packet.get(), error);
        }
        av_packet_unref(m_packet.get());
        if (!ok) break;
    }
    // The decoders hand out the pictures and sound they still hold.
    if (ok && !m_stopped) ok = DecodeVideo(nullptr, error);
    if (ok && !m_stopped && m_audioEncoder) ok = DecodeAudio(nullptr, error);
    if (ok) ok = PushDecoded(Item{}, error);
    if (!ok) Abort(error);
}

FramePtr Task::FromRgb32(const AVFrame& rgb, const AVFrame& decoded) {
    FramePtr back(av_frame_alloc());
    if (!back) return nullptr;
    back->format = decoded.format;
    back->width = decoded.width;
    back->height = decoded.height;
    if (av_frame_get_buffer(back.get(), 0) < 0 || av_frame_copy_props(back.get(), &decoded) < 0) {
        return nullptr;
    }
    const auto format = static_cast<AVPixelFormat>(decoded.format);
    m_fromRgb.reset(sws_getCachedContext(m_fromRgb.release(), rgb.width, rgb.height,
                                         AV_PIX_FMT_RGB32, back->width, back->height, format,
                                         SWS_BILINEAR, nullptr, nullptr, nullptr));
    if (!m_fromRgb) return nullptr;
    // The matrix and range the picture came with, so the round trip keeps its colours.
    const bool fullRange = decoded.color_range == AVCOL_RANGE_JPEG ||
                           format == AV_PIX_FMT_YUVJ420P || format == AV_PIX_FMT_YUVJ422P ||
                           format == AV_PIX_FMT_YUVJ444P || format == AV_PIX_FMT_YUVJ440P ||
                           format == AV_PIX_FMT_YUVJ411P;
    const int space = decoded.colorspace == AVCOL_SPC_RGB ? SWS_CS_DEFAULT : decoded.colorspace;
    const int* coefficients = sws_getCoefficients(space);
    sws_setColorspaceDetails(m_fromRgb.get(), coefficients, 1, coefficients, fullRange ? 1 : 0, 0,
                             1 << 16, 1 << 16);
    const int rows = sws_scale(m_fromRgb.get(), rgb.data, rgb.linesize, 0, rgb.height, back->data,
                               back->linesize);
    return rows == back->height ? std::move(back) : nullptr;
}

void Task::ReturnStage() {
    Item item;
    while (m_hooked.Pop(item)) {
        if (item.kind == Item::kVideo) {
            FramePtr back = FromRgb32(*item.rgb, *item.frame);
            if (!back) return Abort(QStringLiteral("Cannot turn the RGB picture back into video"));
            item.frame = std::move(back);
            item.rgb.reset();
        }
        const bool end = item.kind == Item::kEnd;
        if (!m_returned.Push(std::move(item)) || end) return;
    }
}

void Task::HookStage() {
    Item item;
    while (m_decoded.Pop(item)) {
        if (item.kind == Item::kVideo) {
            const AVFrame& decoded = *item.frame;
            FramePtr rgb(av_frame_alloc());
            if (!rgb) return Abort(QStringLiteral("Out of memory"));
            rgb->format = AV_PIX_FMT_RGB32;
            rgb->width = decoded.width;
            rgb->height = decoded.height;
            if (av_frame_get_buffer(rgb.get(), 0) < 0)
                return Abort(QStringLiteral("Out of memory"));
            // The image is a view of the frame's pixels: the hook paints straight into them.
            QImage image(rgb->data[0], rgb->width, rgb->height, rgb->linesize[0],
                         QImage::Format_RGB32);
            if (!m_converter.ToRgb32(decoded, image)) {
                return Abort(QStringLiteral("Cannot turn the video picture into RGB"));
            }
            m_control.hook(image, item.timeUs);
            // A hook that replaced the image instead of painting it: keep its pixels.
            if (image.constBits() != rgb->data[0] &&
                image.size() == QSize(rgb->width, rgb->height)) {
                const QImage copy = image.convertToFormat(QImage::Format_RGB32);
                for (int y = 0; y < rgb->height; ++y) {
                    std::copy_n(copy.constScanLine(y), rgb->width * 4,
                                rgb->data[0] + y * rgb->linesize[0]);
                }
            }
            // The decoded picture goes along: the next stage takes its format and properties.
            item.rgb = std::move(rgb);
        }
        const bool end = item.kind == Item::kEnd;
        if (!m_hooked.Push(std::move(item)) || end) return;
    }
}

bool Task::FilterAudio(AVFrame* frame, QString& error) {
    int result = av_buffersrc_add_frame(m_audioSource, frame);
    if (result < 0) return Fail(error, QStringLiteral("Cannot filter the audio"), result);
    for (;;) {
        result = av_buffersink_get_frame(m_audioSink, m_filtered.get());
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF) return true;
        if (result < 0) return Fail(error, QStringLiteral("Cannot filter the audio"), result);
        m_filtered->pts = av_rescale_q(m_filtered->pts, av_buffersink_get_time_base(m_audioSink),
                                       m_audioEncoder->time_base);
        const bool encoded = Encode(*m_audioEncoder, *m_audioStream, m_filtered.get(), error);
        av_frame_unref(m_filtered.get());
        if (!encoded) return false;
    }
}

bool Task::Finish(QString& error) {
    const int closed = av_buffersrc_close(m_videoSource, m_videoEnd, AV_BUFFERSRC_FLAG_PUSH);
    if (closed < 0) return Fail(error, QStringLiteral("Cannot filter the video"), closed);
    if (!FilterVideo(nullptr, error)) return false;
    if (!Encode(*m_videoEncoder, *m_videoStream, nullptr, error)) return false;
    if (m_audioEncoder) {
        if (!FilterAudio(nullptr, error)) return false;
        if (!Encode(*m_audioEncoder, *m_audioStream, nullptr, error)) return false;
    }
    const int result = av_write_trailer(m_output.get());
    m_headerWritten = false;
    if (result < 0) return Fail(error, QStringLiteral("Cannot finish the output"), result);
    return true;
}

void Task::ReportProgress(bool force) {
    if (!m_control.progress) return;
    const auto now = std::chrono::steady_clock::now();
    if (!force && now - m_lastProgress < kProgressInterval) return;
    m_lastProgress = now;
    const int64_t total = m_input.format->duration == AV_NOPTS_VALUE ? 0 : m_input.format->duration;
    m_control.progress(m_positionUs, total);
}

TranscodeResult Task::Run(const QString& inputPath, const QString& outputPath, QString& error) {
    m_frame.reset(av_frame_alloc());
    m_filtered.reset(av_frame_alloc());
    m_packet.reset(av_packet_alloc());
    m_encoded.reset(av_packet_alloc());
    if (!m_frame || !m_filtered || !m_packet || !m_encoded) {
        error = QStringLiteral("Out of memory");
        return TranscodeResult::Failed;
    }
    if (!OpenInput(inputPath, m_input, error)) return TranscodeResult::Failed;
    if (!OpenOutput(outputPath, error) || !SetUpVideo(error) || !SetUpAudio(error) ||
        !WriteHeader(error)) {
        return TranscodeResult::Failed;
    }
    m_lastProgress = std::chrono::steady_clock::now();
    ReportProgress(true);

    // Stages joined by bounded queues: reading and decoding on one thread; when the hook is
    // wanted, the picture into RGB and the hook on a second and back to the decoded format on
    // a third; filtering, encoding and writing on this one.
    const bool hooked = static_cast<bool>(m_control.hook);
    const auto onThread = [this](void (Task::*stage)()) {
        if (m_control.threadStarted) m_control.threadStarted();
        (this->*stage)();
        if (m_control.threadEnding) m_control.threadEnding();
    };
    std::thread reader(onThread, &Task::ReadStage);
    std::thread hooker;
    std::thread returner;
    if (hooked) {
        hooker = std::thread(onThread, &Task::HookStage);
        returner = std::thread(onThread, &Task::ReturnStage);
    }
    FrameQueue<Item>& source = hooked ? m_returned : m_decoded;
    bool ended = false;
    Item item;
    while (source.Pop(item)) {
        if (item.kind == Item::kEnd) {
            ended = true;
            break;
        }
        QString failure;
        const bool ok = item.kind == Item::kVideo ? FilterVideo(item.frame.get(), failure)
                                                  : FilterAudio(item.frame.get(), failure);
        item.frame.reset();
        if (!ok) {
            Abort(failure);
            break;
        }
    }
    reader.join();
    if (hooker.joinable()) hooker.join();
    if (returner.joinable()) returner.join();
    {
        std::lock_guard lock(m_errorMutex);
        if (m_failed || !ended) {
            error = m_firstError.isEmpty() ? QStringLiteral("The encoding was cut short")
                                           : m_firstError;
            return TranscodeResult::Failed;
        }
    }

    if (!Finish(error)) return TranscodeResult::Failed;
    if (!m_stopped) {
        const int64_t total =
            m_input.format->duration == AV_NOPTS_VALUE ? m_positionUs : m_input.format->duration;
        m_positionUs = std::max(m_positionUs, total);
        ReportProgress(true);
    }
    return m_stopped ? TranscodeResult::Stopped : TranscodeResult::Finished;
}

}  // namespace

TranscodeResult Transcode(const QString& inputPath, const TOutputOptions& output,
                          const OutputPlan& plan, const TranscodeControl& control, QString& error) {
    Task task(plan, control);
    return task.Run(inputPath, output.FileName, error);
}

}  // namespace media
