#pragma once

// One-line owners for the FFmpeg handles of the engine. Internal to src/media: this is where
// the library headers come in, and no public header of the engine includes it.

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavfilter/avfilter.h>
#include <libavformat/avformat.h>
#include <libavutil/buffer.h>
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

#include <memory>

namespace media {

struct FormatContextCloser {
    void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};
struct CodecContextFreer {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct FrameFreer {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PacketFreer {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct SwsContextFreer {
    void operator()(SwsContext* context) const { sws_freeContext(context); }
};

struct FilterGraphFreer {
    void operator()(AVFilterGraph* graph) const { avfilter_graph_free(&graph); }
};
// Buffers handed out earlier stay valid: the pool goes when the last of them is released.
struct BufferPoolCloser {
    void operator()(AVBufferPool* pool) const { av_buffer_pool_uninit(&pool); }
};
struct FilterInOutFreer {
    void operator()(AVFilterInOut* inOut) const { avfilter_inout_free(&inOut); }
};
// An output being written: closes its file (when one was opened) and frees the context. The
// trailer is the writer's business; an output dropped without it is closed all the same. I/O
// the writer gave the context (custom I/O) stays the writer's to free.
struct OutputContextCloser {
    void operator()(AVFormatContext* context) const {
        if (context->oformat && !(context->oformat->flags & AVFMT_NOFILE) &&
            !(context->flags & AVFMT_FLAG_CUSTOM_IO))
            avio_closep(&context->pb);
        avformat_free_context(context);
    }
};

// An opened input (avformat_open_input succeeded); closing also frees it.
using FormatContextPtr = std::unique_ptr<AVFormatContext, FormatContextCloser>;
using CodecContextPtr = std::unique_ptr<AVCodecContext, CodecContextFreer>;
using FramePtr = std::unique_ptr<AVFrame, FrameFreer>;
using PacketPtr = std::unique_ptr<AVPacket, PacketFreer>;
using SwsContextPtr = std::unique_ptr<SwsContext, SwsContextFreer>;
using FilterGraphPtr = std::unique_ptr<AVFilterGraph, FilterGraphFreer>;
using FilterInOutPtr = std::unique_ptr<AVFilterInOut, FilterInOutFreer>;
using OutputContextPtr = std::unique_ptr<AVFormatContext, OutputContextCloser>;
using BufferPoolPtr = std::unique_ptr<AVBufferPool, BufferPoolCloser>;

}  // namespace media
