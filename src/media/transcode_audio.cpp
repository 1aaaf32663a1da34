/*
 * Carries a task's sound from compressed packets to the output stream: decoded, put on a
 * continuous clock, filtered and encoded. SetUpAudio has to run first, because it opens the
 * encoder, builds the filter graph around it and adds the output stream that FilterAudio works
 * with. DecodeAudio turns packets into frames stamped from the input's start and pushes them as
 * items, and FilterAudio sends a frame through the graph into the encoder. The graph's source
 * counts time in samples at the decoder's rate, so DecodeAudio has to stamp its frames in that
 * same unit.
 */
#include "media/encoder_choice.h"
#include "media/encoder_setup.h"
#include "media/filter_graph.h"
#include "media/transcode_task.h"

extern "C" {
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/channel_layout.h>
}

namespace media {

bool Task::SetUpAudio(QString& error) {
    // No sound to write counts as success: the encoder, graph and stream members are then left
    // unset.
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

    ConfigureAudioEncoder(e, m_settings, m_plan.audio);
    // This has to come before the encoder is opened, which is when the encoder builds its headers;
    // such containers want them once in the stream description instead of in the packets.
    if (m_output->oformat->flags & AVFMT_GLOBALHEADER) e.flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    int result = avcodec_open2(&e, codec, nullptr);
    if (result < 0) {
        return Fail(error, QStringLiteral("Cannot open the audio encoder %1").arg(codec->name),
                    result);
    }

    m_audioGraph.reset(avfilter_graph_alloc());
    if (!m_audioGraph) return Fail(error, QStringLiteral("Out of memory"), AVERROR(ENOMEM));
    // The source filter needs a definite layout, so a decoder that knows only a channel count gets
    // the usual one for it, such as stereo for 2.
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
    // The graph owns both filter contexts; m_audioSource and m_audioSink are plain pointers that
    // last only as long as m_audioGraph.
    result = avfilter_graph_create_filter(&m_audioSource, avfilter_get_by_name("abuffer"), "in",
                                          sourceArgs.constData(), nullptr, m_audioGraph.get());
    if (result < 0) return Fail(error, QStringLiteral("Cannot set up the audio source"), result);
    result = avfilter_graph_create_filter(&m_audioSink, avfilter_get_by_name("abuffersink"), "out",
                                          nullptr, nullptr, m_audioGraph.get());
    if (result < 0) return Fail(error, QStringLiteral("Cannot set up the audio sink"), result);

    char outLayout[128] = {};
    av_channel_layout_describe(&e.ch_layout, outLayout, sizeof outLayout);
    QByteArray chain;
    // 256 is unchanged volume and adds no filter; 128 gives "volume=0.5,", the comma joining it to
    // the resampler.
    if (m_settings.volume && *m_settings.volume != 256) {
        chain += "volume=" + QByteArray::number(*m_settings.volume / 256.0, 'g', 10) + ",";
    }
    // aresample is swresample: rate, sample format and channel layout in one step. It also
    // keeps the sound on the pictures' clock in every container, as the times of the input
    // say: silence where it starts after zero (AVI and MPEG players start it with the
    // pictures) or leaves a gap of over 0.1 s, nothing of what comes before zero or overlaps.
    chain += "aresample=" + QByteArray::number(e.sample_rate) + ":async=1:first_pts=0" +
             ",aformat=sample_fmts=" + QByteArray(av_get_sample_fmt_name(e.sample_fmt)) +
             ":sample_rates=" + QByteArray::number(e.sample_rate) +
             ":channel_layouts=" + QByteArray(outLayout);
    if (!LinkGraph(*m_audioGraph, *m_audioSource, *m_audioSink, chain, error)) return false;
    // The sink hands out whole encoder frames: the audio FIFO of the encoder.
    if (!(codec->capabilities & AV_CODEC_CAP_VARIABLE_FRAME_SIZE) && e.frame_size > 0) {
        av_buffersink_set_frame_size(m_audioSink, static_cast<unsigned>(e.frame_size));
    }

    // The stream is described from the opened encoder, so that its parameters include the headers
    // made at opening.
    m_audioStream = avformat_new_stream(m_output.get(), nullptr);
    if (!m_audioStream) return Fail(error, QStringLiteral("Out of memory"), AVERROR(ENOMEM));
    result = avcodec_parameters_from_context(m_audioStream->codecpar, &e);
    if (result < 0) return Fail(error, QStringLiteral("Cannot describe the audio"), result);
    m_audioStream->time_base = e.time_base;
    return true;
}

// Sends one packet, then takes frames until the decoder wants more input or has ended, since one
// packet can give none or several. A null packet makes the decoder give up the frames it still
// holds. Where Damaged returns false for a decoding error, the method fails.
bool Task::DecodeAudio(const AVPacket* packet, QString& error) {
    AVCodecContext& decoder = *m_input.audioDecoder;
    const AVStream& stream = m_input.AudioStream();
    int result = avcodec_send_packet(&decoder, packet);
    if (result < 0 && result != AVERROR(EAGAIN) && result != AVERROR_EOF && !Damaged(result, error))
        return false;
    const int64_t startUs = m_input.StartUs();
    for (;;) {
        result = avcodec_receive_frame(&decoder, m_frame.get());
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF) return true;
        if (result < 0) return Damaged(result, error);
        const AVRational rate{1, decoder.sample_rate};
        const int64_t stamp = m_frame->best_effort_timestamp;
        // Widened before multiplying, as 4096 samples times 1000000 no longer fit in 32 bits; 1024
        // samples at 48000 Hz last 21333 µs.
        const int64_t durationUs =
            decoder.sample_rate > 0 ? int64_t{m_frame->nb_samples} * 1000000 / decoder.sample_rate
                                    : 0;
        // Made at the first frame and kept between calls, so that a shift found at one jump also
        // applies to the frames of later packets.
        if (!m_audioTimeline) m_audioTimeline.emplace(LongestPauseUs());
        const int64_t us = m_audioTimeline->Place(
            stamp == AV_NOPTS_VALUE
                ? std::nullopt
                : std::optional<int64_t>(av_rescale_q(stamp, stream.time_base, AV_TIME_BASE_Q)),
            durationUs);
        // Times count from the file's start, in samples: with a start of 1400000 µs, a frame at
        // 1500000 µs gets 4800 at 48000 Hz. A frame from before the start gets a negative time,
        // which the resampler's first_pts=0 trims.
        m_frame->pts = av_rescale_q(us - startUs, AV_TIME_BASE_Q, rate);
        Item item;
        item.kind = Item::kAudio;
        item.frame.reset(av_frame_alloc());
        if (!item.frame) return Fail(error, QStringLiteral("Out of memory"), AVERROR(ENOMEM));
        // Hands the samples over without copying and leaves m_frame blank for the next round.
        av_frame_move_ref(item.frame.get(), m_frame.get());
        if (!PushDecoded(std::move(item), error)) return false;
    }
}

// Dereferences the encoder and the stream, so it may be called only after SetUpAudio has really
// made them, not when that returned early for want of sound.
bool Task::FilterAudio(AVFrame* frame, QString& error) {
    return FilterAndEncode(m_audioSource, m_audioSink, *m_audioEncoder, *m_audioStream, frame,
                           QStringLiteral("Cannot filter the audio"), error);
}

}  // namespace media
