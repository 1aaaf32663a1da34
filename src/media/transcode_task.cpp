/*
 * Carries one job from opening the input to giving the finished file its name. Run sets up the
 * output and its streams, writes the header, then starts the stage threads and itself takes items
 * from the last queue to filter, encode and write them. Frames go through FilterAndEncode and
 * Encode, and their packets meet the copied subtitles in WritePacket, which orders the times for
 * the muxer. Any stage's failure goes through Abort, which wakes all the others so that the
 * threads can be joined. Only after the joins are the filters and encoders drained, the trailer
 * written and the file committed.
 */
#include "media/transcode_task.h"

#include <QFileInfo>
#include <algorithm>
#include <thread>

#include "media/duration_text.h"
#include "media/measured_duration.h"
#include "media/stream_details.h"

extern "C" {
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
}

namespace media {

namespace {

// The least time between two progress reports that are not forced.
constexpr auto kProgressInterval = std::chrono::milliseconds(500);
// The rm muxer writes no packet larger than this.
constexpr int kRealMediaLargestPacket = 65535;

}  // namespace

// Allocates the context only; no file is created until WriteHeader. The SetUp methods add their
// streams to this context, so it comes before them.
bool Task::OpenOutput(const QString& path, QString& error) {
    AVFormatContext* context = nullptr;
    const QByteArray muxer = m_plan.muxer.toUtf8();
    const QByteArray name = path.toUtf8();
    const int result =
        avformat_alloc_output_context2(&context, nullptr, muxer.constData(), name.constData());
    if (result < 0 || !context)
        return Fail(error, QStringLiteral("Cannot set up the output"), result);
    m_output.reset(context);
    if (m_settings.packetSize) context->packet_size = static_cast<unsigned>(*m_settings.packetSize);
    return true;
}

// Comes after every stream is added and before any packet is written. It also fills m_muxStamps,
// one entry per output stream, which WritePacket goes by.
bool Task::WriteHeader(QString& error) {
    AVFormatContext& out = *m_output;
    if (!(out.oformat->flags & AVFMT_NOFILE)) {
        const QString wanted = QString::fromUtf8(out.url);
        // However little room is left, the job starts: a small output may fit, and a write
        // that finds the disk full names it and leaves no file.
        if (!m_file.Create(wanted, error)) return false;
        // The muxer writes through m_file. The custom flag tells libavformat that this I/O belongs
        // to the caller and is not its to close.
        out.pb = m_file.Io();
        out.flags |= AVFMT_FLAG_CUSTOM_IO;
    }
    AVDictionary* options = nullptr;
    if (m_settings.muxRate) av_dict_set_int(&options, "muxrate", *m_settings.muxRate, 0);
    if (m_settings.muxPreloadUs) av_dict_set_int(&options, "preload", *m_settings.muxPreloadUs, 0);
    const int result = avformat_write_header(&out, &options);
    // On return the dictionary holds the options the muxer did not take; they are freed here
    // without being reported.
    av_dict_free(&options);
    if (result < 0) return WriteFailed(error, QStringLiteral("Cannot write the header"), result);
    // Formats without this flag want each decoding time greater than the one before; those with it
    // also accept equal ones.
    const bool strict = !(out.oformat->flags & AVFMT_TS_NONSTRICT);
    m_muxStamps.assign(out.nb_streams, MuxStamps(strict));
    return true;
}

// Used for encoded packets and copied subtitles alike. The interleaving call takes over the
// packet's data and leaves it blank, so whatever a caller needs from it must be read before.
int Task::WritePacket(AVPacket& packet) {
    if (static_cast<size_t>(packet.stream_index) < m_muxStamps.size() &&
        m_muxStamps[packet.stream_index].Fix(packet.pts, packet.dts))
        ++m_stampsMoved;
    return av_interleaved_write_frame(m_output.get(), &packet);
}

// One frame in may give none, one or several out, so the sink is emptied after each. A null frame
// marks the end of the stream, and the loop then collects what the graph still held.
bool Task::FilterAndEncode(AVFilterContext* source, AVFilterContext* sink, AVCodecContext& encoder,
                           AVStream& stream, AVFrame* frame, const QString& failure,
                           QString& error) {
    int result = av_buffersrc_add_frame(source, frame);
    if (result < 0) return Fail(error, failure, result);
    for (;;) {
        result = av_buffersink_get_frame(sink, m_filtered.get());
        // EAGAIN means the graph wants more input, EOF that it is drained; both end this call
        // well.
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF) return true;
        if (result < 0) return Fail(error, failure, result);
        m_filtered->pts =
            av_rescale_q(m_filtered->pts, av_buffersink_get_time_base(sink), encoder.time_base);
        // Checked for video only, and not at all when the input's length is unknown. For a 60 s
        // input the limit is 120000000 µs, and dividing it by 2000000 in the message gives back
        // the 60.
        if (&encoder == m_videoEncoder.get() && m_longestOutputUs > 0 &&
            av_rescale_q(m_filtered->pts, encoder.time_base, AV_TIME_BASE_Q) > m_longestOutputUs) {
            av_frame_unref(m_filtered.get());
            error = QStringLiteral(
                        "The output ran past twice the input's length (%1 s): its timestamps "
                        "are damaged")
                        .arg(m_longestOutputUs / 2000000);
            return false;
        }
        // The encoder decides the picture types; audio frames carry none anyway.
        m_filtered->pict_type = AV_PICTURE_TYPE_NONE;
        const bool encoded = Encode(encoder, stream, m_filtered.get(), error);
        // The same frame is used for each turn of the loop, so its reference is dropped before the
        // next picture is fetched.
        av_frame_unref(m_filtered.get());
        if (!encoded) return false;
    }
}

// A null frame starts the flush, after which the loop receives the packets the encoder held back
// for reordering or lookahead. EOF from sending means the encoder was flushed already and is not
// counted as a failure.
bool Task::Encode(AVCodecContext& encoder, AVStream& stream, const AVFrame* frame, QString& error) {
    int result = avcodec_send_frame(&encoder, frame);
    if (result < 0 && result != AVERROR_EOF) {
        return Fail(error, QStringLiteral("Cannot encode with %1").arg(encoder.codec->name),
                    result);
    }
    for (;;) {
        result = avcodec_receive_packet(&encoder, m_encoded.get());
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF) return true;
        if (result < 0) {
            return Fail(error, QStringLiteral("Cannot encode with %1").arg(encoder.codec->name),
                        result);
        }
        m_encoded->stream_index = stream.index;
        // The stream's time base is read for each packet because the muxer may have replaced it
        // while writing the header.
        av_packet_rescale_ts(m_encoded.get(), encoder.time_base, stream.time_base);
        // Kept now because writing blanks the packet, and the message below needs the size.
        const int size = m_encoded->size;
        result = WritePacket(*m_encoded);
        if (result < 0 && size > kRealMediaLargestPacket && m_plan.muxer == QLatin1String("rm")) {
            error = QStringLiteral(
                        "A picture came out at %1 bytes, more than RealMedia's packets of %2 "
                        "bytes hold: choose a smaller frame size or another format")
                        .arg(size)
                        .arg(kRealMediaLargestPacket);
            return false;
        }
        if (result < 0)
            return WriteFailed(error, QStringLiteral("Cannot write the output"), result);
    }
}

// The file's own message wins over the library's code, which would often say no more than that I/O
// failed.
bool Task::WriteFailed(QString& error, const QString& what, int code) {
    const QString written = m_file.WriteError();
    if (written.isEmpty()) return Fail(error, what, code);
    error = written;
    return false;
}

// May be called from any stage's thread, more than once. The first call decides the message; later
// ones only abort the queues again.
void Task::Abort(const QString& error) {
    {
        std::lock_guard lock(m_errorMutex);
        if (!m_failed && !error.isEmpty()) m_firstError = error;
        // Set before the queues are aborted, so a stage whose push fails because of this finds the
        // failure already recorded and its empty message changes nothing.
        m_failed = true;
    }
    m_decoded.Abort();
    m_converted.Abort();
    m_hooked.Abort();
    m_returned.Abort();
}

// Runs on Run's thread after the stages are joined, for a stopped job too. Each filter graph is
// drained before its encoder is flushed, since the graph may still give the encoder frames, and
// the trailer comes after the last packet.
bool Task::Finish(QString& error) {
    // Closing at m_videoEnd rather than at the last picture's start tells the filters how long
    // that picture lasts.
    const int closed = av_buffersrc_close(m_videoSource, m_videoEnd, AV_BUFFERSRC_FLAG_PUSH);
    if (closed < 0) return Fail(error, QStringLiteral("Cannot filter the video"), closed);
    if (!FilterVideo(nullptr, error)) return false;
    if (!Encode(*m_videoEncoder, *m_videoStream, nullptr, error)) return false;
    if (m_audioEncoder) {
        if (!FilterAudio(nullptr, error)) return false;
        if (!Encode(*m_audioEncoder, *m_audioStream, nullptr, error)) return false;
    }
    const int result = av_write_trailer(m_output.get());
    if (result < 0) return WriteFailed(error, QStringLiteral("Cannot finish the output"), result);
    return true;
}

// The allowed gap is the larger of 1 s and 2 % of the expected length. For 100 s that is 2 s, so
// pictures ending at 97.5 s give a warning; for 30 s it is 1 s, as 2 % would be only 0.6 s.
QString Task::ShortfallWarning() const {
    if (m_durationUs <= 0 || m_videoEnd == AV_NOPTS_VALUE) return {};
    const AVStream& video = m_input.VideoStream();
    const int64_t reachedUs = av_rescale_q(m_videoEnd, video.time_base, AV_TIME_BASE_Q);
    // Pictures that stop before the sound by design: the video's own length, where a trusted
    // container gives one, is what the pictures must reach.
    int64_t expectedUs = m_durationUs;
    if (video.duration != AV_NOPTS_VALUE && video.duration > 0 &&
        !DurationIsUnsure(*m_input.format))
        expectedUs =
            std::min(expectedUs, av_rescale_q(video.duration, video.time_base, AV_TIME_BASE_Q));
    const int64_t shortfall = expectedUs - reachedUs;
    if (shortfall <= std::max<int64_t>(kLargestShortfallUs,
                                       static_cast<int64_t>(kLargestShortfallShare *
                                                            static_cast<double>(expectedUs))))
        return {};
    return QStringLiteral("The output ends at %1 of the input's %2: the rest could not be read")
        .arg(FormatDuration(std::max<int64_t>(reachedUs, 0)), FormatDuration(expectedUs));
}

int64_t Task::LongestPauseUs() const {
    return ClockMayJump(*m_input.format) ? kClockJumpUs : kDamagedJumpUs;
}

int64_t Task::ReadPositionUs(int64_t total) const {
    // With no known length there is nothing to clamp to or to scale bytes by, so the timestamp
    // position stands.
    if (total <= 0) return std::max<int64_t>(0, m_positionUs);
    int64_t position = m_positionUs;
    const bool jumped = (m_videoTimeline && m_videoTimeline->Jumps() > 0) ||
                        (m_audioTimeline && m_audioTimeline->Jumps() > 0);
    AVIOContext* io = m_input.format->pb;
    if (jumped && io) {
        const int64_t size = avio_size(io);
        const int64_t at = avio_tell(io);
        // Computed in double, as the product can pass 64 bits: two hours in microseconds times 4
        // GB is about 2.9e19. With 25 MB read of 100 MB, a 600 s input is at 150 s. If the size or
        // offset is not known, the timestamp position is kept.
        if (size > 0 && at >= 0)
            position = static_cast<int64_t>(static_cast<double>(total) * at / size);
    }
    return std::clamp<int64_t>(position, 0, total);
}

// A forced report ignores the interval but restarts it.
void Task::ReportProgress(bool force) {
    if (!m_control.progress) return;
    const auto now = std::chrono::steady_clock::now();
    if (!force && now - m_lastProgress < kProgressInterval) return;
    m_lastProgress = now;
    m_control.progress(ReadPositionUs(m_durationUs), m_durationUs);
}

TranscodeResult Task::Run(const QString& inputPath, const QString& outputPath, QString& writtenPath,
                          QString& error) {
    m_frame.reset(av_frame_alloc());
    m_filtered.reset(av_frame_alloc());
    m_packet.reset(av_packet_alloc());
    m_encoded.reset(av_packet_alloc());
    if (!m_frame || !m_filtered || !m_packet || !m_encoded) {
        error = QStringLiteral("Out of memory");
        return TranscodeResult::Failed;
    }
    if (!OpenInput(inputPath, m_input, error)) return TranscodeResult::Failed;
    // The order matters: the context first, then the streams, then the header that fixes them. The
    // chain stops at the first step that fails, leaving its message in error.
    if (!OpenOutput(outputPath, error) || !SetUpVideo(error) || !SetUpAudio(error) ||
        !SetUpSubtitles(inputPath, error) || !WriteHeader(error)) {
        return TranscodeResult::Failed;
    }
    // The length the progress and the runaway check go by: measured when the container's is
    // missing or unsure, so a false header neither ends a sound job nor misleads the progress.
    const TFileStreamInfo file =
        FileInfoOrMeasured(inputPath, QFileInfo(inputPath).size(), *m_input.format);
    m_durationUs = std::max<int64_t>(file.Duration, 0);
    if (m_durationUs > 0) m_longestOutputUs = 2 * m_durationUs;
    m_lastProgress = std::chrono::steady_clock::now();
    ReportProgress(true);

    // Stages joined by bounded queues: reading and decoding on one thread; when the hook is
    // wanted, the picture into RGB on a second, the hook on a third and back to the decoded
    // format on a fourth (when only drawn rows go to RGB, the hook's thread alone takes them
    // there and back); filtering, encoding and writing on this one.
    const bool hooked = static_cast<bool>(m_control.hook);
    // A rows callback without a hook changes nothing.
    m_rowsOnly = hooked && static_cast<bool>(m_control.rowsToDraw);
    // Both callbacks run on the stage's own thread, around the whole stage.
    const auto onThread = [this](void (Task::*stage)()) {
        if (m_control.threadStarted) m_control.threadStarted();
        (this->*stage)();
        if (m_control.threadEnding) m_control.threadEnding();
    };
    // Set before any thread starts to use the queues.
    if (m_rowsOnly) {
        m_decoded.SetCapacity(kRowsQueueDepth);
        m_returned.SetCapacity(kRowsQueueDepth);
    }
    std::thread reader(onThread, &Task::ReadStage);
    std::thread converter;
    std::thread hooker;
    std::thread returner;
    if (hooked) {
        if (!m_rowsOnly) converter = std::thread(onThread, &Task::ConvertStage);
        hooker = std::thread(onThread, &Task::HookStage);
        if (!m_rowsOnly) returner = std::thread(onThread, &Task::ReturnStage);
    }
    // Without a hook the reading stage feeds this thread directly.
    FrameQueue<Item>& source = hooked ? m_returned : m_decoded;
    bool ended = false;
    Item item;
    // Pop gives false once the queues are aborted. The loop then ends with `ended` still false,
    // which is how a failure elsewhere is told from the input's real end.
    while (source.Pop(item)) {
        if (item.kind == Item::kEnd) {
            ended = true;
            break;
        }
        QString failure;
        bool ok = false;
        switch (item.kind) {
            case Item::kVideo:
                ok = FilterVideo(item.frame.get(), failure);
                break;
            case Item::kAudio:
                ok = FilterAudio(item.frame.get(), failure);
                break;
            default:
                ok = WriteSubtitle(*item.packet, failure);
                break;
        }
        // Let go before the next Pop, which may wait: a picture held here would keep its buffer
        // from being reused meanwhile.
        item.frame.reset();
        item.packet.reset();
        if (!ok) {
            // Without this the other stages could wait forever on full or empty queues, and the
            // joins below would never return.
            Abort(failure);
            break;
        }
    }
    // After the joins no stage runs any more, so the counters and positions they wrote are read
    // below without a lock. Stages that were not started are not joinable and are passed over.
    reader.join();
    if (converter.joinable()) converter.join();
    if (hooker.joinable()) hooker.join();
    if (returner.joinable()) returner.join();
    {
        std::lock_guard lock(m_errorMutex);
        if (m_failed || !ended) {
            error = m_firstError.isEmpty() ? QStringLiteral("The encoding was cut short")
                                           : m_firstError;
            return TranscodeResult::Failed;
        }
    }

    if (m_damaged > 0 && m_control.log) {
        m_control.log(QStringLiteral("%1: %2 damaged packets or pictures were skipped")
                          .arg(inputPath)
                          .arg(m_damaged));
    }
    if (m_fitter.Fitted() > 0 && m_control.log) {
        m_control.log(
            QStringLiteral("%1: %2 pictures of another size or format were fitted into %3x%4")
                .arg(inputPath)
                .arg(m_fitter.Fitted())
                .arg(m_input.picture.width)
                .arg(m_input.picture.height));
    }
    // Finish writes the last packets and the trailer, so it must succeed before Commit gives the
    // file its name.
    if (!Finish(error)) return TranscodeResult::Failed;
    if (m_stampsMoved > 0 && m_control.log) {
        m_control.log(QStringLiteral("%1: %2 packets whose times went backwards were moved on")
                          .arg(inputPath)
                          .arg(m_stampsMoved));
    }
    // Io() is null when the muxer does its own file handling and WriteHeader created no file;
    // there is then nothing to rename, and the path asked for is the one reported.
    if (m_file.Io() && !m_file.Commit(writtenPath, error)) return TranscodeResult::Failed;
    if (!m_file.Io()) writtenPath = outputPath;
    if (!m_stopped) {
        // A job that reached the end counts as having read the whole length even when its last
        // timestamp fell a little short. With the length unknown, the position reached stands in
        // for it.
        const int64_t total = m_durationUs > 0 ? m_durationUs : m_positionUs;
        m_positionUs = std::max(m_positionUs, total);
        ReportProgress(true);
    }
    // A stopped job has also been drained, ended with a trailer and committed; the result only
    // tells that it covers part of the input.
    return m_stopped ? TranscodeResult::Stopped : TranscodeResult::Finished;
}

}  // namespace media
