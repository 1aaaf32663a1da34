#pragma once

#include <QString>
#include <cstdint>

#include "media/av_handles.h"
#include "media/io_deadline.h"

namespace media {

// The demuxer and decoder of one file's default video stream: packets in, pictures out, with
// every call bounded by the deadline and by a packet budget. It stays where it was created,
// since the input's interrupt callback points at its deadline.
class VideoSource {
public:
    enum class ReadResult { Picture, End, Failed };

    // Packets one ReadPicture may read before it gives up on a stream that yields nothing.
    static constexpr int kMaxPacketsPerPicture = 4096;

    VideoSource() = default;
    VideoSource(const VideoSource&) = delete;
    VideoSource& operator=(const VideoSource&) = delete;

    // Opens `path` (no forced format) and the decoder of its default video stream. On failure
    // `error` says why and the source must not be used.
    bool Open(const QString& path, QString& error);

    // The next picture into `frame` (the source unreferences it first and the caller owns the
    // reference it gets) with its presentation time in microseconds. End once the decoder is
    // drained; Failed (with `error`) on an unrecoverable error or when the deadline passed.
    ReadResult ReadPicture(AVFrame& frame, int64_t& timeUs, QString& error);

    // Moves the demuxer to the keyframe at or before `timeUs` (the stream's start when `timeUs`
    // is null) and empties the decoder.
    bool SeekKeyframe(const int64_t* timeUs);

    // When Open refused a video too large for a job: what is too large (SizeRefusal's text).
    const QString& SizeRefused() const { return m_sizeRefused; }

    IoDeadline& Deadline() { return m_deadline; }
    const AVFormatContext& Format() const { return *m_format; }
    const AVStream& VideoStream() const { return *m_format->streams[m_video]; }
    int VideoIndex() const { return m_video; }
    // The video's decoder as Open left it.
    const AVCodecContext& VideoDecoder() const { return *m_codec; }
    // Open found the streams without an error (a file may still be decoded without that).
    bool StreamsFound() const { return m_streamsFound; }
    // The default audio stream or null.
    const AVStream* AudioStream() const;
    // The container's start time in microseconds, 0 when it has none.
    int64_t StartTime() const;

private:
    bool OpenDecoder(const AVCodec& codec, QString& error);
    int64_t PictureTime(const AVFrame& frame);

    // Declared first so that it outlives the input whose callback reads it.
    IoDeadline m_deadline;
    FormatContextPtr m_format;
    CodecContextPtr m_codec;
    PacketPtr m_packet;
    int m_video = -1;
    int m_audio = -1;
    bool m_draining = false;  // end of input reached, the decoder is being emptied
    bool m_drained = false;   // the decoder gave its last picture
    int64_t m_lastTimeUs = -1;
    bool m_streamsFound = false;
    QString m_sizeRefused;
};

}  // namespace media
