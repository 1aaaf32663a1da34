/*
 * Turns output settings into configured filter graphs and encoder contexts. ChooseVideoFormat
 * picks the frame rate and pixel format and writes the filter chain that produces them,
 * BuildVideoGraph makes a graph of that chain, and ConfigureVideoEncoder reads the resulting
 * picture from the graph's sink, so the three are used in that order. Sound needs no graph here:
 * its format is chosen first and then copied into the encoder context. Nothing in this code opens
 * an encoder.
 */
#include "media/encoder_setup.h"

#include <cmath>

#include "media/av_error.h"
#include "media/filter_graph.h"

extern "C" {
#include <libavfilter/buffersink.h>
#include <libavutil/pixdesc.h>
}

namespace media {

VideoOutputFormat ChooseVideoFormat(const AVCodec& codec, const OutputSettings& settings,
                                    const VideoInputFormat& input) {
    VideoOutputFormat format;
    AVRational rate = input.frameRate;
    if (settings.frameRate) rate = {settings.frameRate->num, settings.frameRate->den};
    // An unknown rate arrives as 0/0 and would be useless as a time base, so 25 frames per second
    // takes its place before the codec's own list is consulted.
    if (rate.num <= 0 || rate.den <= 0) rate = {25, 1};
    if (codec.supported_framerates)
        rate = codec.supported_framerates[av_find_nearest_q_idx(rate, codec.supported_framerates)];
    format.frameRate = rate;

    format.pixelFormat = input.pixelFormat;
    if (settings.pixelFormat) {
        format.pixelFormat = av_get_pix_fmt(settings.pixelFormat->toUtf8().constData());
    } else if (codec.pix_fmts) {
        bool taken = false;
        for (const AVPixelFormat* f = codec.pix_fmts; *f != AV_PIX_FMT_NONE; ++f)
            taken = taken || *f == input.pixelFormat;
        // The 0 tells FFmpeg to leave the alpha channel out of account when it weighs the loss of
        // each conversion.
        if (!taken)
            format.pixelFormat =
                avcodec_find_best_pix_fmt_of_list(codec.pix_fmts, input.pixelFormat, 0, nullptr);
    }

    // Each optional part brings its own trailing comma, which works because the fps filter always
    // follows. A full chain reads "hflip,scale=720:576,fps=fps=25/1,format=pix_fmts=yuv420p".
    QByteArray& chain = format.chain;
    if (settings.videoFilters) chain += settings.videoFilters->toUtf8() + ",";
    if (settings.frameSize) {
        chain += "scale=" + QByteArray::number(settings.frameSize->width) + ":" +
                 QByteArray::number(settings.frameSize->height) + ",";
    }
    chain += "fps=fps=" + RationalText(rate) +
             ",format=pix_fmts=" + QByteArray(av_get_pix_fmt_name(format.pixelFormat));
    return format;
}

bool BuildVideoGraph(const VideoInputFormat& input, const QByteArray& chain, FilterChain& out,
                     QString& error) {
    // The graph is assembled locally and moved to the caller only when complete, so a failure
    // leaves `out` as it was. The graph owns both filter contexts, so they live only as long as it
    // does.
    FilterChain built;
    built.graph.reset(avfilter_graph_alloc());
    if (!built.graph) {
        error = QStringLiteral("Out of memory");
        return false;
    }
    AVRational aspect = input.pixelAspect;
    // FFmpeg writes an unknown pixel aspect with a zero numerator; square pixels are assumed then.
    if (aspect.num <= 0 || aspect.den <= 0) aspect = {1, 1};
    const QByteArray sourceArgs =
        "video_size=" + QByteArray::number(input.width) + "x" + QByteArray::number(input.height) +
        ":pix_fmt=" + QByteArray::number(input.pixelFormat) +
        ":time_base=" + RationalText(input.timeBase) + ":pixel_aspect=" + RationalText(aspect);
    int result = avfilter_graph_create_filter(&built.source, avfilter_get_by_name("buffer"), "in",
                                              sourceArgs.constData(), nullptr, built.graph.get());
    if (result < 0) {
        error = QStringLiteral("Cannot set up the video source: ") + AvErrorText(result);
        return false;
    }
    result = avfilter_graph_create_filter(&built.sink, avfilter_get_by_name("buffersink"), "out",
                                          nullptr, nullptr, built.graph.get());
    if (result < 0) {
        error = QStringLiteral("Cannot set up the video sink: ") + AvErrorText(result);
        return false;
    }
    if (!LinkGraph(*built.graph, *built.source, *built.sink, chain, error)) return false;
    out = std::move(built);
    return true;
}

void ConfigureVideoEncoder(AVCodecContext& e, const OutputSettings& settings,
                           const VideoOutputFormat& format, AVFilterContext& sink) {
    // Size and format come from the sink, not from the input or the settings, because the filters
    // may have changed them.
    e.width = av_buffersink_get_w(&sink);
    e.height = av_buffersink_get_h(&sink);
    e.pix_fmt = static_cast<AVPixelFormat>(av_buffersink_get_format(&sink));
    // The time base is the inverse of the rate, so one tick is one frame: 25/1 gives 1/25.
    e.time_base = av_inv_q(format.frameRate);
    e.framerate = format.frameRate;
    e.sample_aspect_ratio = av_buffersink_get_sample_aspect_ratio(&sink);
    // Converts the shape of the whole picture to that of one pixel. For 16:9 at 720x576 this is
    // 1.7778 * 576 / 720 = 1.4222, or 64/45; 255 bounds both terms of the fraction. The size check
    // avoids a division by zero.
    if (settings.aspect && e.width > 0 && e.height > 0)
        e.sample_aspect_ratio = av_d2q(settings.aspect->value * e.height / e.width, 255);
    if (settings.videoBitRate) e.bit_rate = *settings.videoBitRate;
    if (settings.fixedQuality) {
        e.flags |= AV_CODEC_FLAG_QSCALE;
        // FFmpeg expects the quality in lambda units, 118 to one quantiser step, so a quality of 4
        // becomes 472. The flag set above makes the encoder use it.
        e.global_quality = static_cast<int>(std::lround(FF_QP2LAMBDA * *settings.fixedQuality));
    }
    if (settings.videoCodecTag) e.codec_tag = *settings.videoCodecTag;
    if (settings.videoStrictness) e.strict_std_compliance = *settings.videoStrictness;
    // Zero lets FFmpeg choose the number of threads.
    e.thread_count = settings.threads.value_or(0);
    if (settings.gopSize) e.gop_size = *settings.gopSize;
    if (settings.maxRate) e.rc_max_rate = *settings.maxRate;
    if (settings.minRate) e.rc_min_rate = *settings.minRate;
    if (settings.bufferSize) e.rc_buffer_size = static_cast<int>(*settings.bufferSize);
}

AVSampleFormat ChooseSampleFormat(const AVCodec& codec, AVSampleFormat decoded) {
    // An encoder without a list gets the decoded format unchanged, or planar float when that is
    // unknown.
    if (!codec.sample_fmts) return decoded == AV_SAMPLE_FMT_NONE ? AV_SAMPLE_FMT_FLTP : decoded;
    for (const AVSampleFormat* f = codec.sample_fmts; *f != AV_SAMPLE_FMT_NONE; ++f)
        if (*f == decoded) return decoded;
    return codec.sample_fmts[0];
}

void ConfigureAudioEncoder(AVCodecContext& e, const OutputSettings& settings,
                           const AudioOutputFormat& format) {
    e.sample_rate = format.sampleRate;
    // The context gets its own copy of the layout, which it frees together with itself.
    av_channel_layout_copy(&e.ch_layout, &format.layout);
    e.sample_fmt = format.sampleFormat;
    // One tick is one sample, so timestamps can simply count samples.
    e.time_base = {1, format.sampleRate};
    if (settings.audioBitRate) e.bit_rate = *settings.audioBitRate;
    if (settings.audioStrictness) e.strict_std_compliance = *settings.audioStrictness;
}

}  // namespace media
