#include "media/stream_details.h"

#include <algorithm>
#include <optional>

#include "media/info_text.h"

namespace media {

namespace {

int64_t KnownOrMinusOne(int64_t value) {
    return value > 0 ? value : -1;
}

}  // namespace

// The average rate wins over r_frame_rate; callers test the numerator before dividing by the
// result.
AVRational StreamFrameRate(const AVStream& stream) {
    if (stream.avg_frame_rate.num > 0 && stream.avg_frame_rate.den > 0) {
        return stream.avg_frame_rate;
    }
    if (stream.r_frame_rate.num > 0 && stream.r_frame_rate.den > 0) return stream.r_frame_rate;
    return AVRational{0, 0};
}

TVideoStreamInfo VideoInfoOf(const AVStream& stream) {
    TVideoStreamInfo info;
    info.BitRate = KnownOrMinusOne(stream.codecpar->bit_rate);
    info.Width = stream.codecpar->width;
    info.Height = stream.codecpar->height;
    const AVRational rate = StreamFrameRate(stream);
    info.FrameRateNum = rate.num;
    info.FrameRateDen = rate.den;
    return info;
}

TAudioStreamInfo AudioInfoOf(const AVStream* stream) {
    TAudioStreamInfo info;
    if (!stream) return info;
    const AVCodecParameters& parameters = *stream->codecpar;
    info.BitRate = KnownOrMinusOne(parameters.bit_rate);
    info.SampleRate = parameters.sample_rate > 0 ? parameters.sample_rate : -1;
    info.Channels = parameters.ch_layout.nb_channels > 0 ? parameters.ch_layout.nb_channels : -1;
    return info;
}

// A duration of 0 is kept as 0 here, whereas a bit rate of 0 becomes -1.
TFileStreamInfo FileInfoOf(const AVFormatContext& format) {
    TFileStreamInfo info;
    info.Duration = format.duration == AV_NOPTS_VALUE || format.duration < 0 ? -1 : format.duration;
    info.BitRate = KnownOrMinusOne(format.bit_rate);
    return info;
}

bool ClockMayJump(const AVFormatContext& format) {
    return format.iformat && (format.iformat->flags & AVFMT_TS_DISCONT);
}

bool DurationIsUnsure(const AVFormatContext& format) {
    return format.duration == AV_NOPTS_VALUE || format.duration <= 0 ||
           format.duration_estimation_method == AVFMT_DURATION_FROM_BITRATE ||
           (format.duration_estimation_method == AVFMT_DURATION_FROM_PTS && ClockMayJump(format));
}

void PacketSpan::Add(const AVStream& stream, const AVPacket& packet) {
    const AVMediaType type = stream.codecpar->codec_type;
    const bool video = type == AVMEDIA_TYPE_VIDEO;
    if (!video && type != AVMEDIA_TYPE_AUDIO) return;
    if (stream.disposition & AV_DISPOSITION_ATTACHED_PIC) return;
    auto found = m_tracks.find(stream.index);
    if (found == m_tracks.end()) {
        const int64_t origin = stream.start_time == AV_NOPTS_VALUE ? 0 : stream.start_time;
        const int64_t gap = m_bridgeJumps
                                ? av_rescale_q(kClockJumpUs, AV_TIME_BASE_Q, stream.time_base)
                                : INT64_MAX / 4;
        found = m_tracks
                    .emplace(stream.index, Track{stream.time_base, INT64_MAX, INT64_MIN, origin,
                                                 StreamTimeline(gap)})
                    .first;
    }
    Track& track = found->second;
    std::optional<int64_t> stamp;
    if (packet.pts != AV_NOPTS_VALUE || packet.dts != AV_NOPTS_VALUE)
        stamp = packet.pts != AV_NOPTS_VALUE ? packet.pts : packet.dts;
    else if (track.start == INT64_MAX)
        stamp = track.origin;
    int64_t length = std::max<int64_t>(packet.duration, 0);
    if (length == 0 && video) {
        const AVRational rate = StreamFrameRate(stream);
        if (rate.num > 0) length = av_rescale_q(1, av_inv_q(rate), track.timeBase);
    }
    // A packet without a time follows on from the one before.
    const int64_t at = track.timeline.Place(stamp, length);
    track.start = std::min(track.start, at);
    track.end = std::max(track.end, at + length);
}

// Tracks have their own time bases, so they are compared in microseconds. Video from 0 to 10 s
// with audio from 0.5 to 10.2 s gives 10200000; no packets or no extent gives -1.
int64_t PacketSpan::DurationUs() const {
    int64_t start = INT64_MAX;
    int64_t end = INT64_MIN;
    for (const auto& [index, track] : m_tracks) {
        start = std::min(start, av_rescale_q(track.start, track.timeBase, AV_TIME_BASE_Q));
        end = std::max(end, av_rescale_q(track.end, track.timeBase, AV_TIME_BASE_Q));
    }
    return !m_tracks.empty() && end > start ? end - start : -1;
}

QString DescribeStream(const AVStream& stream) {
    // avcodec_string reads a codec context, so one is filled from the stream's parameters.
    CodecContextPtr context(avcodec_alloc_context3(nullptr));
    if (!context || avcodec_parameters_to_context(context.get(), stream.codecpar) < 0) {
        return QStringLiteral("Unknown: none");
    }
    char text[512] = {};
    avcodec_string(text, sizeof text, context.get(), 0);
    QString description = QString::fromUtf8(text);
    if (stream.codecpar->codec_type == AVMEDIA_TYPE_VIDEO &&
        !(stream.disposition & AV_DISPOSITION_ATTACHED_PIC)) {
        const AVRational rate = StreamFrameRate(stream);
        const QString fps = FormatFrameRate(rate.num, rate.den);
        if (!fps.isEmpty()) description += QStringLiteral(", ") + fps;
    }
    return description;
}

QString BuildInfoText(const QString& fileName, int64_t fileSize, const AVFormatContext& format,
                      const TFileStreamInfo& file) {
    const QString lineEnd = QString::fromLatin1(kInfoLineEnd);
    // An absent start stays distinct from a start of 0.
    const std::optional<int64_t> start =
        format.start_time == AV_NOPTS_VALUE ? std::nullopt : std::optional(format.start_time);
    QString text;
    text += QStringLiteral("File Name: ") + fileName + lineEnd;
    text += QStringLiteral("File Size: ") + FormatFileSize(fileSize) + lineEnd;
    text += FormatDurationLine(file.Duration, start, file.BitRate) + lineEnd;
    for (unsigned index = 0; index < format.nb_streams; ++index) {
        text += QStringLiteral("Stream #0:%1: ").arg(index) +
                DescribeStream(*format.streams[index]) + lineEnd;
    }
    return text;
}

}  // namespace media
