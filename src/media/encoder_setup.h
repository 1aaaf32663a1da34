#pragma once

// Internal to src/media: how a task's encoders and filter graphs are set up, shared by the
// planning, which tries the settings out before the run, and the run itself.

#include <QByteArray>
#include <QString>

#include "media/av_handles.h"
#include "media/output_settings.h"

extern "C" {
#include <libavutil/channel_layout.h>
}

namespace media {

// The decoded pictures as they enter the video filters.
struct VideoInputFormat {
    int width = 0;
    int height = 0;
    AVPixelFormat pixelFormat = AV_PIX_FMT_YUV420P;
    AVRational timeBase{1, 25};
    AVRational pixelAspect{1, 1};
    AVRational frameRate{0, 0};  // the input's guessed rate, 0/0 when unknown
};

// The rate and pixel format the encoder gets, and the filter chain that makes them.
struct VideoOutputFormat {
    AVRational frameRate{25, 1};
    AVPixelFormat pixelFormat = AV_PIX_FMT_YUV420P;
    QByteArray chain;
};

// Frame rate: the option text's, else the input's; codecs with a fixed list get the nearest.
// Pixel format: the target's, else the decoded one when the encoder takes it, else the
// encoder's best match for it. The chain: the option text's filters, the target's frame size,
// the frame rate and the pixel format.
VideoOutputFormat ChooseVideoFormat(const AVCodec& codec, const OutputSettings& settings,
                                    const VideoInputFormat& input);

// A filter graph from a buffer source to a buffer sink.
struct FilterChain {
    FilterGraphPtr graph;
    AVFilterContext* source = nullptr;
    AVFilterContext* sink = nullptr;
};

bool BuildVideoGraph(const VideoInputFormat& input, const QByteArray& chain, FilterChain& out,
                     QString& error);

// Everything the encoder context takes from the settings and the configured sink: size,
// pixel format, rate, aspect, bit rates, quality, tag, threads and rate control.
void ConfigureVideoEncoder(AVCodecContext& encoder, const OutputSettings& settings,
                           const VideoOutputFormat& format, AVFilterContext& sink);

// The usual layout of `channels` channels: mono, stereo, 5.1 and so on.
inline AVChannelLayout DefaultLayout(int channels) {
    AVChannelLayout layout{};
    av_channel_layout_default(&layout, channels);
    return layout;
}

// The sound the audio encoder gets.
struct AudioOutputFormat {
    int sampleRate = 44100;
    AVChannelLayout layout = DefaultLayout(2);  // always a native layout, which owns no memory
    AVSampleFormat sampleFormat = AV_SAMPLE_FMT_FLTP;
};

// The decoded sample format when the encoder takes it, else the encoder's first.
AVSampleFormat ChooseSampleFormat(const AVCodec& codec, AVSampleFormat decoded);

void ConfigureAudioEncoder(AVCodecContext& encoder, const OutputSettings& settings,
                           const AudioOutputFormat& format);

// Opens an encoder set up by `configure` and closes it again: whether the run's open would
// succeed. Its complaints stay out of the log, since a refused setting is only tried.
template <typename Configure>
bool EncoderOpens(const AVCodec& codec, bool globalHeader, Configure configure) {
    CodecContextPtr context(avcodec_alloc_context3(&codec));
    if (!context) return false;
    configure(*context);
    if (globalHeader) context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    context->log_level_offset = AV_LOG_TRACE;
    return avcodec_open2(context.get(), &codec, nullptr) >= 0;
}

}  // namespace media
