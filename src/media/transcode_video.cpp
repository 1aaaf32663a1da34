#include <algorithm>
#include <cmath>

#include "media/encoder_choice.h"
#include "media/filter_graph.h"
#include "media/transcode_task.h"

extern "C" {
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/pixdesc.h>
}

namespace media {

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

bool Task::FilterVideo(AVFrame* frame, QString& error) {
    return FilterAndEncode(m_videoSource, m_videoSink, *m_videoEncoder, *m_videoStream, frame,
                           QStringLiteral("Cannot filter the video"), error);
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

}  // namespace media
