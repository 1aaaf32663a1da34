/*
 * Carries the video of a task from input packets to the encoder. SetUpVideo chooses the output
 * format, builds the filter graph, opens the encoder and describes the output stream. DecodeVideo
 * turns packets into pictures, puts their times on one timeline that starts at zero, brings them
 * to one size and upright, and hands them on through PushDecoded. FilterVideo sends a picture
 * through the graph into the encoder, so SetUpVideo must have succeeded before it runs.
 */
#include <algorithm>

#include "media/encoder_choice.h"
#include "media/encoder_setup.h"
#include "media/transcode_task.h"

namespace media {

bool Task::SetUpVideo(QString& error) {
    const AVCodec* codec = FindEncoder(m_plan.videoEncoder);
    if (!codec) {
        error = QStringLiteral("No encoder %1").arg(m_plan.videoEncoder);
        return false;
    }
    const AVCodecContext& decoder = *m_input.videoDecoder;
    const VideoInputFormat input = VideoInputOf(m_input);
    m_fitter.SetTarget(m_input.picture);
    const VideoOutputFormat format = ChooseVideoFormat(*codec, m_settings, input);
    FilterChain chain;
    if (!BuildVideoGraph(input, format.chain, chain, error)) return false;
    // The source and sink belong to the graph, so these two plain pointers are good only while
    // m_videoGraph holds it.
    m_videoGraph = std::move(chain.graph);
    m_videoSource = chain.source;
    m_videoSink = chain.sink;

    m_videoEncoder.reset(avcodec_alloc_context3(codec));
    if (!m_videoEncoder) return Fail(error, QStringLiteral("Out of memory"), AVERROR(ENOMEM));
    AVCodecContext& e = *m_videoEncoder;
    // The encoder's settings are read partly from the sink, so the graph has to be built first.
    ConfigureVideoEncoder(e, m_settings, format, *m_videoSink);
    // The picture keeps its colour description; the filters leave the matrix as it was.
    e.colorspace = decoder.colorspace;
    e.color_primaries = decoder.color_primaries;
    e.color_trc = decoder.color_trc;
    // This flag must be set before avcodec_open2, where the encoder decides whether its headers go
    // into extradata or into the packets.
    if (m_output->oformat->flags & AVFMT_GLOBALHEADER) e.flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    int result = avcodec_open2(&e, codec, nullptr);
    if (result < 0) {
        return Fail(error, QStringLiteral("Cannot open the video encoder %1").arg(codec->name),
                    result);
    }
    m_videoStream = avformat_new_stream(m_output.get(), nullptr);
    if (!m_videoStream) return Fail(error, QStringLiteral("Out of memory"), AVERROR(ENOMEM));
    // Copied after opening, because only then does the context hold the extradata the muxer needs.
    result = avcodec_parameters_from_context(m_videoStream->codecpar, &e);
    if (result < 0) return Fail(error, QStringLiteral("Cannot describe the video"), result);
    m_videoStream->time_base = e.time_base;
    m_videoStream->avg_frame_rate = format.frameRate;
    m_videoStream->r_frame_rate = format.frameRate;
    m_videoStream->sample_aspect_ratio = e.sample_aspect_ratio;
    return true;
}

bool Task::FilterVideo(AVFrame* frame, QString& error) {
    return FilterAndEncode(m_videoSource, m_videoSink, *m_videoEncoder, *m_videoStream, frame,
                           QStringLiteral("Cannot filter the video"), error);
}

// One packet may yield no picture or several; a null packet makes the decoder give up those it
// still holds.
bool Task::DecodeVideo(const AVPacket* packet, QString& error) {
    AVCodecContext& decoder = *m_input.videoDecoder;
    const AVStream& stream = m_input.VideoStream();
    int result = avcodec_send_packet(&decoder, packet);
    // EAGAIN, end of stream and damage that Damaged tolerates fall through, so pictures already
    // waiting are still collected.
    if (result < 0 && result != AVERROR(EAGAIN) && result != AVERROR_EOF && !Damaged(result, error))
        return false;
    const int64_t start = av_rescale_q(m_input.StartUs(), AV_TIME_BASE_Q, stream.time_base);
    if (!m_videoTimeline)
        m_videoTimeline.emplace(av_rescale_q(LongestPauseUs(), AV_TIME_BASE_Q, stream.time_base));
    for (;;) {
        result = avcodec_receive_frame(&decoder, m_frame.get());
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF) return true;
        // A picture the decoder gives up: the next packet may well decode.
        if (result < 0) return Damaged(result, error);
        // Without a duration of its own a picture lasts one period of the guessed rate: at 25 fps
        // and a 1/90000 time base, 3600 ticks. An unknown rate gives 0.
        int64_t duration = m_frame->pkt_duration;
        if (duration <= 0) {
            const AVRational rate =
                av_guess_frame_rate(m_input.format.get(), &m_input.VideoStream(), nullptr);
            duration = rate.num > 0 ? av_rescale_q(1, av_inv_q(rate), stream.time_base) : 0;
        }
        const int64_t stamp = m_frame->best_effort_timestamp;
        const int64_t pts = m_videoTimeline->Place(
            stamp == AV_NOPTS_VALUE ? std::optional<int64_t>(start) : stamp, duration);
        ++m_videoFrames;
        Item item;
        item.kind = Item::kVideo;
        item.timeUs = std::max<int64_t>(0, av_rescale_q(pts, stream.time_base, AV_TIME_BASE_Q));
        m_positionUs = std::max(m_positionUs, item.timeUs - m_input.StartUs());
        // With start 126000, pts 129600 and duration 3600 the end is 7200 and the frame's pts
        // becomes 3600. Pictures may end out of order, so the largest end is kept.
        const int64_t end = pts - start + duration;
        if (m_videoEnd == AV_NOPTS_VALUE || end > m_videoEnd) m_videoEnd = end;
        m_frame->pts = pts - start;
        if (!m_fitter.Fit(*m_frame)) {
            error = QStringLiteral("Cannot bring a %1x%2 picture to the video's %3x%4")
                        .arg(m_frame->width)
                        .arg(m_frame->height)
                        .arg(m_input.picture.width)
                        .arg(m_input.picture.height);
            return false;
        }
        if (!m_turner.Turn(*m_frame, m_input.rotation, stream.time_base)) {
            error = QStringLiteral("Cannot turn the video upright");
            return false;
        }
        item.frame.reset(av_frame_alloc());
        if (!item.frame) return Fail(error, QStringLiteral("Out of memory"), AVERROR(ENOMEM));
        // Moving the reference leaves m_frame blank for the next receive, and the item alone owns
        // the picture.
        av_frame_move_ref(item.frame.get(), m_frame.get());
        if (!PushDecoded(std::move(item), error)) return false;
        ReportProgress(false);
    }
}

}  // namespace media
