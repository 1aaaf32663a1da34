/*
 * Reads a written video back with libavformat and libavcodec, so that tests can compare whole
 * pictures. Decoding feeds the packets of the best video stream to the decoder, drains it after
 * each accepted one and flushes it at the end. The comparison looks only at visible bytes, plane
 * by plane.
 */
#pragma once

// Reading back what the engine wrote: every picture of a file, and comparing two pictures.

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/pixdesc.h>
}

#include <QString>
#include <cstring>
#include <vector>

#include "media/av_handles.h"

namespace decoded_pictures {

// Every picture of the first video stream of `path`, in order. Empty when it can not be read.
inline std::vector<media::FramePtr> DecodeAll(const QString& path) {
    std::vector<media::FramePtr> pictures;
    AVFormatContext* opened = nullptr;
    if (avformat_open_input(&opened, path.toUtf8().constData(), nullptr, nullptr) < 0) return {};
    // On failure libavformat frees the context itself, so the owning handle is made only after
    // success.
    const media::FormatContextPtr format(opened);
    if (avformat_find_stream_info(format.get(), nullptr) < 0) return {};
    const AVCodec* codec = nullptr;
    const int index = av_find_best_stream(format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (index < 0 || !codec) return {};
    const media::CodecContextPtr decoder(avcodec_alloc_context3(codec));
    if (avcodec_parameters_to_context(decoder.get(), format->streams[index]->codecpar) < 0 ||
        avcodec_open2(decoder.get(), codec, nullptr) < 0) {
        return {};
    }
    const media::PacketPtr packet(av_packet_alloc());
    const auto receive = [&] {
        for (;;) {
            // Each kept picture needs a frame of its own; the loop ends when the decoder wants
            // more input or is finished.
            media::FramePtr frame(av_frame_alloc());
            if (avcodec_receive_frame(decoder.get(), frame.get()) < 0) return;
            pictures.push_back(std::move(frame));
        }
    };
    while (av_read_frame(format.get(), packet.get()) >= 0) {
        if (packet->stream_index == index && avcodec_send_packet(decoder.get(), packet.get()) >= 0)
            receive();
        av_packet_unref(packet.get());
    }
    // A null packet starts draining; without it, pictures held back for reordering, as with
    // B-frames, would be missing at the end.
    avcodec_send_packet(decoder.get(), nullptr);
    receive();
    return pictures;
}

inline bool SamePixels(const AVFrame& a, const AVFrame& b) {
    if (a.format != b.format || a.width != b.width || a.height != b.height) return false;
    const auto format = static_cast<AVPixelFormat>(a.format);
    const AVPixFmtDescriptor* desc = av_pix_fmt_desc_get(format);
    int widths[4] = {};
    av_image_fill_linesizes(widths, format, a.width);
    for (int plane = 0; plane < 4 && a.data[plane]; ++plane) {
        const bool chroma = plane == 1 || plane == 2;
        // Rounded up for odd heights: 27 luma rows with halved chroma give 14 chroma rows.
        const int rows = chroma ? AV_CEIL_RSHIFT(a.height, desc->log2_chroma_h) : a.height;
        for (int y = 0; y < rows; ++y) {
            // Only the used bytes of a row count; linesize may include padding that differs
            // between equal pictures.
            if (std::memcmp(a.data[plane] + y * a.linesize[plane],
                            b.data[plane] + y * b.linesize[plane], widths[plane]) != 0) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace decoded_pictures
