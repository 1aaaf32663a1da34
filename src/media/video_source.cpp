#include "media/video_source.h"

#include <algorithm>

#include "media/av_error.h"
#include "media/input_openings.h"
#include "media/picture_converter.h"
#include "media/size_limit.h"
#include "media/stream_details.h"

namespace media {

namespace {

// Bytes read and microseconds of media looked at to find the streams: the library's usual
// amounts, said here so that no file can ask for more.
constexpr char kProbeSize[] = "5000000";
constexpr char kAnalyzeDuration[] = "5000000";
// A couple of threads make decoding quicker without a pool per decoder.
constexpr int kDecoderThreads = 2;

bool IsMovingVideo(const AVStream& stream) {
    return stream.codecpar->codec_type == AVMEDIA_TYPE_VIDEO &&
           !(stream.disposition & AV_DISPOSITION_ATTACHED_PIC);
}

// The library's pick of the video streams, passing over cover art.
int FindVideoStream(AVFormatContext& format, const AVCodec*& codec) {
    const int best = av_find_best_stream(&format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (best < 0 || IsMovingVideo(*format.streams[best])) return best;
    for (unsigned index = 0; index < format.nb_streams; ++index) {
        const AVStream& stream = *format.streams[index];
        if (!IsMovingVideo(stream)) continue;
        codec = avcodec_find_decoder(stream.codecpar->codec_id);
        if (codec) return static_cast<int>(index);
    }
    return AVERROR_STREAM_NOT_FOUND;
}

VideoSource::ReadResult Fail(QString& error, const QString& why) {
    error = why;
    return VideoSource::ReadResult::Failed;
}

}  // namespace

bool VideoSource::Open(const QString& path, QString& error) {
    m_deadline.Start();
    AVFormatContext* format = avformat_alloc_context();
    if (!format) {
        error = QStringLiteral("Out of memory");
        return false;
    }
    format->interrupt_callback.callback = &IoDeadline::Interrupt;
    format->interrupt_callback.opaque = &m_deadline;
    AVDictionary* options = nullptr;
    av_dict_set(&options, "probesize", kProbeSize, 0);
    av_dict_set(&options, "analyzeduration", kAnalyzeDuration, 0);
    // Local files only: a playlist or reference inside a hostile file reaches nothing else.
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    // The "file:" prefix keeps a name with a colon in it from being read as a protocol.
    const QByteArray url = QByteArrayLiteral("file:") + path.toUtf8();
    CountInputOpening();
    int result = avformat_open_input(&format, url.constData(), nullptr, &options);
    av_dict_free(&options);
    if (result < 0) {  // the library has freed the context
        error = QStringLiteral("Cannot open the file: ") + AvErrorText(result);
        return false;
    }
    m_format.reset(format);
    m_sizeRefused = DeclaredSizeRefusal(*format);
    if (!m_sizeRefused.isEmpty()) {
        error = QStringLiteral("The video is ") + m_sizeRefused;
        return false;
    }

    // A failure here may still leave a usable video stream; opening its decoder decides.
    m_streamsFound = avformat_find_stream_info(format, nullptr) >= 0;
    if (m_deadline.Passed()) {
        error = QStringLiteral("Timed out while reading the file");
        return false;
    }
    const AVCodec* codec = nullptr;
    m_video = FindVideoStream(*format, codec);
    if (m_video < 0) {
        error = m_video == AVERROR_DECODER_NOT_FOUND ? QStringLiteral("No decoder for the video")
                                                     : QStringLiteral("No video stream");
        return false;
    }
    m_audio =
        std::max(-1, av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, m_video, nullptr, 0));
    // Only the video stream's packets are wanted; the demuxer drops the rest early.
    for (unsigned index = 0; index < format->nb_streams; ++index) {
        if (static_cast<int>(index) != m_video) format->streams[index]->discard = AVDISCARD_ALL;
    }
    return OpenDecoder(*codec, error);
}

bool VideoSource::OpenDecoder(const AVCodec& codec, QString& error) {
    m_codec.reset(avcodec_alloc_context3(&codec));
    m_packet.reset(av_packet_alloc());
    if (!m_codec || !m_packet) {
        error = QStringLiteral("Out of memory");
        return false;
    }
    const AVStream& stream = VideoStream();
    int result = avcodec_parameters_to_context(m_codec.get(), stream.codecpar);
    if (result >= 0) {
        m_codec->pkt_timebase = stream.time_base;
        m_codec->thread_count = kDecoderThreads;
        m_codec->thread_type = FF_THREAD_FRAME | FF_THREAD_SLICE;
        m_codec->max_pixels = PictureConverter::kMaxPixels;
        result = avcodec_open2(m_codec.get(), &codec, nullptr);
    }
    if (result < 0) {
        error = QStringLiteral("Cannot open the video decoder: ") + AvErrorText(result);
        return false;
    }
    return true;
}

const AVStream* VideoSource::AudioStream() const {
    return m_audio < 0 ? nullptr : m_format->streams[m_audio];
}

int64_t VideoSource::StartTime() const {
    return m_format->start_time == AV_NOPTS_VALUE ? 0 : m_format->start_time;
}

VideoSource::ReadResult VideoSource::ReadPicture(AVFrame& frame, int64_t& timeUs, QString& error) {
    if (m_drained) return ReadResult::End;
    for (int packets = 0;;) {
        const int received = avcodec_receive_frame(m_codec.get(), &frame);
        if (received >= 0) {
            timeUs = PictureTime(frame);
            return ReadResult::Picture;
        }
        if (received == AVERROR_EOF) {
            m_drained = true;
            return ReadResult::End;
        }
        if (received == AVERROR(ENOMEM)) return Fail(error, AvErrorText(received));
        if (m_deadline.Passed()) return Fail(error, QStringLiteral("Timed out while decoding"));
        if (++packets > kMaxPacketsPerPicture) {
            return Fail(error, QStringLiteral("No picture in the video stream"));
        }
        // Any other error is one damaged picture; the decoder goes on with the next.
        if (received != AVERROR(EAGAIN)) continue;
        // An emptied decoder that still wants input has nothing more to give.
        if (m_draining) {
            m_drained = true;
            return ReadResult::End;
        }

        const int read = av_read_frame(m_format.get(), m_packet.get());
        if (read == AVERROR(EAGAIN)) continue;
        if (read < 0) {
            if (m_deadline.Passed()) {
                return Fail(error, QStringLiteral("Timed out while reading the file"));
            }
            // End of file, or a rest that can not be read: empty the decoder.
            avcodec_send_packet(m_codec.get(), nullptr);
            m_draining = true;
            continue;
        }
        if (m_packet->stream_index == m_video) {
            // A damaged packet is refused and skipped; the decoder picks up at a later one.
            const int sent = avcodec_send_packet(m_codec.get(), m_packet.get());
            if (sent == AVERROR(ENOMEM)) {
                av_packet_unref(m_packet.get());
                return Fail(error, AvErrorText(sent));
            }
        }
        av_packet_unref(m_packet.get());
    }
}

bool VideoSource::SeekKeyframe(const int64_t* timeUs) {
    const AVStream& stream = VideoStream();
    int result = 0;
    if (timeUs) {
        const int64_t target = av_rescale_q(*timeUs, AV_TIME_BASE_Q, stream.time_base);
        result = av_seek_frame(m_format.get(), m_video, target, AVSEEK_FLAG_BACKWARD);
    } else {
        const int64_t start = stream.start_time == AV_NOPTS_VALUE ? 0 : stream.start_time;
        result = av_seek_frame(m_format.get(), m_video, start, AVSEEK_FLAG_BACKWARD);
        // Formats without an index can still go back to their first byte.
        if (result < 0) result = av_seek_frame(m_format.get(), -1, 0, AVSEEK_FLAG_BYTE);
    }
    if (result < 0) return false;
    avcodec_flush_buffers(m_codec.get());
    m_draining = false;
    m_drained = false;
    m_lastTimeUs = -1;
    return true;
}

int64_t VideoSource::PictureTime(const AVFrame& frame) {
    const AVStream& stream = VideoStream();
    int64_t time = 0;
    if (frame.best_effort_timestamp != AV_NOPTS_VALUE) {
        time = av_rescale_q(frame.best_effort_timestamp, stream.time_base, AV_TIME_BASE_Q);
    } else if (m_lastTimeUs >= 0) {
        // No timestamp at all: one frame period after the previous picture.
        const AVRational rate = StreamFrameRate(stream);
        time = m_lastTimeUs + (rate.num > 0 ? av_rescale_q(1, av_inv_q(rate), AV_TIME_BASE_Q) : 0);
    } else {
        time = StartTime();
    }
    // A negative time means "no picture" to callers, so priming pictures count from zero.
    m_lastTimeUs = std::max<int64_t>(time, 0);
    return m_lastTimeUs;
}

}  // namespace media
