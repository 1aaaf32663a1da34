/*
 * Opens one file and its decoders, then reads packets on a demuxing thread that feeds one queue
 * for each playing stream. Open has to succeed before Start, which sets up the shared state and
 * launches the threads. A seek only raises the serial and leaves a target under m_mutex; the
 * demuxer carries it out between reads and stamps later packets with the new serial, by which
 * older work is recognised and dropped. Abort followed by Join ends the threads.
 */
#include "player/player_session.h"

#include <algorithm>

#include "media/av_error.h"
#include "media/display_rotation.h"
#include "media/stream_details.h"

namespace media {

namespace {

// Limits on probing a file: probesize counts bytes, analyzeduration microseconds, so about 5 MB
// and 5 seconds.
constexpr char kProbeSize[] = "5000000";
constexpr char kAnalyzeDuration[] = "5000000";
// Decoding threads of the picture; frame threads keep 1080p well inside a frame's time.
constexpr int kVideoDecoderThreads = 4;

// What the demuxer reads ahead. A decoder whose queue runs low is always fed (short of the
// hard cap), so one stream waiting for the clock can not starve the other.
constexpr size_t kHungryPackets = 8;
// Both playing streams must reach their count before reading stops, unless the soft cap stops it
// sooner.
constexpr size_t kEnoughVideoPackets = 30;
constexpr size_t kEnoughAudioPackets = 60;
// Above 16 MiB reading stops once no queue is hungry; above 64 MiB it stops even if one is.
constexpr int64_t kSoftCapBytes = int64_t{16} << 20;
constexpr int64_t kHardCapBytes = int64_t{64} << 20;

// Cover art in a music file is also a video stream, but holds a single still, so it does not
// count.
bool IsMovingVideo(const AVStream& stream) {
    return stream.codecpar->codec_type == AVMEDIA_TYPE_VIDEO &&
           !(stream.disposition & AV_DISPOSITION_ATTACHED_PIC);
}

// The library's best choice may be cover art; then the first moving stream is taken, or -1 if
// there is none.
int FindVideoStream(AVFormatContext& format) {
    const int best = av_find_best_stream(&format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (best >= 0 && IsMovingVideo(*format.streams[best])) return best;
    for (unsigned index = 0; index < format.nb_streams; ++index) {
        if (IsMovingVideo(*format.streams[index])) return static_cast<int>(index);
    }
    return -1;
}

}  // namespace

PlayerSession::PlayerSession() = default;

// The audio thread uses m_output until it returns, so the device is closed only after Join.
PlayerSession::~PlayerSession() {
    Abort();
    Join();
    CloseAudioOutput();
}

// FFmpeg polls this during blocking I/O, and 1 makes the call fail. The deadline counts only while
// m_opening is set, so it does not cut off reads during playback.
int PlayerSession::Interrupt(void* opaque) {
    const auto* session = static_cast<const PlayerSession*>(opaque);
    return session->m_abort || (session->m_opening && session->m_openDeadline.Passed()) ? 1 : 0;
}

bool PlayerSession::Open(const QString& fileName, bool audioDevice, QString& error) {
    m_openDeadline.Start();
    m_opening = true;
    AVFormatContext* format = avformat_alloc_context();
    if (!format) {
        error = QStringLiteral("Out of memory");
        return false;
    }
    // Set before avformat_open_input, so that the opening itself can be interrupted too.
    format->interrupt_callback.callback = &PlayerSession::Interrupt;
    format->interrupt_callback.opaque = this;
    AVDictionary* options = nullptr;
    av_dict_set(&options, "probesize", kProbeSize, 0);
    av_dict_set(&options, "analyzeduration", kAnalyzeDuration, 0);
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    // The prefix keeps a name with a colon in it from being read as a protocol.
    const QByteArray url = QByteArrayLiteral("file:") + fileName.toUtf8();
    const int result = avformat_open_input(&format, url.constData(), nullptr, &options);
    av_dict_free(&options);
    if (result < 0) {  // the library has freed the context
        error = QStringLiteral("Cannot open the file: ") + AvErrorText(result);
        return false;
    }
    m_format.reset(format);
    avformat_find_stream_info(format, nullptr);
    if (m_openDeadline.Passed()) {
        error = QStringLiteral("Timed out while reading the file");
        return false;
    }

    QString why;
    const int video = FindVideoStream(*format);
    // m_video is set only once its decoder is open. A failure leaves the reason in `why` and the
    // sound may still play alone.
    if (video >= 0 && OpenCodec(video, m_videoCodec, why)) m_video = video;
    if (audioDevice) {
        // Naming the video stream makes the search prefer sound from the same program.
        const int audio = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, video, nullptr, 0);
        if (audio >= 0 && OpenCodec(audio, m_audioCodec, why)) {
            m_audio = audio;
            // No device for this format: the picture plays alone.
            if (!OpenAudioOutput()) {
                m_audio = -1;
                m_audioCodec.reset();
            }
        }
    }
    m_opening = false;
    if (m_video < 0 && m_audio < 0) {
        error = why.isEmpty() ? QStringLiteral("Nothing in the file can be played") : why;
        return false;
    }
    // The demuxer can skip the packets of streams nobody plays.
    for (unsigned index = 0; index < format->nb_streams; ++index) {
        const int i = static_cast<int>(index);
        if (i != m_video && i != m_audio) format->streams[index]->discard = AVDISCARD_ALL;
    }
    m_startUs = format->start_time == AV_NOPTS_VALUE ? 0 : format->start_time;
    m_durationUs = format->duration == AV_NOPTS_VALUE ? -1 : format->duration;
    if (m_video >= 0) {
        // 25 frames per second give 40000 us, 30000/1001 give 33367. An unknown rate leaves the
        // default in place.
        const AVRational rate = StreamFrameRate(*format->streams[m_video]);
        if (rate.num > 0 && rate.den > 0)
            m_frameDurationUs = av_rescale(1'000'000, rate.den, rate.num);
        m_rotation = DisplayRotation(*format->streams[m_video]);
    }
    // An absent stream counts as done from the start, so the other one alone decides the end.
    m_videoDone = m_video < 0;
    m_audioDone = m_audio < 0;
    return true;
}

bool PlayerSession::OpenCodec(int stream, CodecContextPtr& codec, QString& error) {
    const AVCodecParameters& parameters = *m_format->streams[stream]->codecpar;
    const AVCodec* decoder = avcodec_find_decoder(parameters.codec_id);
    if (!decoder) {
        error = QStringLiteral("No decoder for the stream");
        return false;
    }
    codec.reset(avcodec_alloc_context3(decoder));
    if (!codec) {
        error = QStringLiteral("Out of memory");
        return false;
    }
    int result = avcodec_parameters_to_context(codec.get(), &parameters);
    if (result >= 0) {
        // Tells the decoder the unit of the packets' timestamps.
        codec->pkt_timebase = m_format->streams[stream]->time_base;
        if (parameters.codec_type == AVMEDIA_TYPE_VIDEO) {
            codec->thread_count = kVideoDecoderThreads;
            codec->thread_type = FF_THREAD_FRAME | FF_THREAD_SLICE;
            // The decoder refuses pictures larger than the converter's limit.
            codec->max_pixels = PictureConverter::kMaxPixels;
        }
        result = avcodec_open2(codec.get(), decoder, nullptr);
    }
    if (result < 0) {
        error = QStringLiteral("Cannot open the decoder: ") + AvErrorText(result);
        codec.reset();
        return false;
    }
    return true;
}

// Hook, volume and clock are set before the threads that use them exist.
void PlayerSession::Start(Events events, Player::VideoHook hook, int volume, bool mute) {
    m_events = std::move(events);
    SetHook(std::move(hook));
    m_volume = volume;
    m_mute = mute;
    // Serial 0 is also what RunDemux starts with, so the first sound queued is accepted by the
    // clock.
    m_clock.Reset(m_startUs, 0);
    SetDevicePaused(false);
    m_demuxThread = std::thread([this] { RunDemux(); });
    if (m_video >= 0) m_videoThread = std::thread([this] { RunVideo(); });
    if (m_audio >= 0) m_audioThread = std::thread([this] { RunAudio(); });
}

void PlayerSession::Abort() {
    {
        // Under the lock, Nap can not find the flag unset and then miss the wake-up just before it
        // starts waiting.
        std::lock_guard lock(m_mutex);
        m_abort = true;
    }
    // Wakes decoders blocked in Pop, which m_wake does not reach.
    m_videoPackets.Abort();
    m_audioPackets.Abort();
    m_wake.notify_all();
}

void PlayerSession::Join() {
    for (std::thread* thread : {&m_demuxThread, &m_videoThread, &m_audioThread}) {
        if (thread->joinable()) thread->join();
    }
}

// An empty hook is stored as null. Whoever still holds the former pointer keeps that hook alive
// after the swap.
void PlayerSession::SetHook(Player::VideoHook hook) {
    auto shared = hook ? std::make_shared<const Player::VideoHook>(std::move(hook)) : nullptr;
    std::lock_guard lock(m_mutex);
    m_hook = std::move(shared);
}

int PlayerSession::Width() const {
    if (m_video < 0) return 0;
    const AVCodecParameters& stored = *m_format->streams[m_video]->codecpar;
    return SwapsSides(m_rotation) ? stored.height : stored.width;
}

int PlayerSession::Height() const {
    if (m_video < 0) return 0;
    const AVCodecParameters& stored = *m_format->streams[m_video]->codecpar;
    return SwapsSides(m_rotation) ? stored.width : stored.height;
}

double PlayerSession::StreamAspect() const {
    if (m_video < 0 || Width() <= 0 || Height() <= 0) return 0;
    AVStream* stream = m_format->streams[m_video];
    const AVRational sample = av_guess_sample_aspect_ratio(m_format.get(), stream, nullptr);
    double pixel = sample.num > 0 && sample.den > 0 ? av_q2d(sample) : 1.0;
    // A turned picture's pixels are turned with it: wide pixels become tall ones.
    if (SwapsSides(m_rotation)) pixel = 1.0 / pixel;
    // Stored 720x576 with 16:15 pixels gives 1.333; turned on its side it is 576x720 with 15:16
    // pixels, 0.75.
    return pixel * Width() / Height();
}

bool PlayerSession::ShownFrame(QImage& frame, int64_t* timeUs) const {
    std::lock_guard lock(m_shownMutex);
    if (m_shown.isNull()) return false;
    // QImage shares its pixels, so little is done under the lock.
    frame = m_shown;
    if (timeUs) *timeUs = m_shownTime;
    return true;
}

PlaybackStats PlayerSession::Stats() const {
    std::lock_guard lock(m_shownMutex);
    PlaybackStats stats = m_stats;
    stats.frameDurationUs = m_frameDurationUs;
    // True only while queued sound drives the clock; an open device whose sound has ended reads
    // false.
    stats.audioDevice = m_clock.AudioMaster();
    return stats;
}

void PlayerSession::SetPaused(bool paused) {
    {
        std::lock_guard lock(m_mutex);
        m_paused = paused;
        m_clock.SetPaused(paused);
    }
    // While sound is live the clock stands still because the paused device takes nothing more from
    // its queue.
    SetDevicePaused(paused);
    m_wake.notify_all();
}

// Does no reading itself. A second seek before the demuxer wakes overwrites the first target, so
// only the latest is carried out.
void PlayerSession::Seek(int64_t timeUs) {
    timeUs = std::max<int64_t>(timeUs, 0);
    {
        std::lock_guard lock(m_mutex);
        const int serial = m_serial.load() + 1;
        m_serial = serial;
        m_seekPending = true;
        m_seekTargetUs = timeUs;
        // Cleared for the streams that play, so a file that had ended can end again under the new
        // serial.
        m_videoDone = m_video < 0;
        m_audioDone = m_audio < 0;
        m_clock.Reset(timeUs, serial);
    }
    {
        std::lock_guard lock(m_shownMutex);
        m_stats.maxAvDiffUs = 0;
    }
    m_wake.notify_all();
}

// Any notification ends the wait early, so callers loop and check their own condition again.
bool PlayerSession::Nap(std::chrono::microseconds most) {
    std::unique_lock lock(m_mutex);
    if (m_abort) return false;
    m_wake.wait_for(lock, most);
    return !m_abort;
}

void PlayerSession::StreamDone(bool video, int serial) {
    bool ended = false;
    {
        std::lock_guard lock(m_mutex);
        if (m_abort || serial != m_serial.load()) return;
        bool& done = video ? m_videoDone : m_audioDone;
        // A repeated report is ignored, so the end is announced at most once for a serial.
        if (done) return;
        done = true;
        ended = m_videoDone && m_audioDone;
    }
    // Called without m_mutex, so a handler reaching a method that takes it does not deadlock. A
    // seek may come in between, hence the serial.
    if (ended && m_events.ended) m_events.ended(serial);
}

void PlayerSession::RunDemux() {
    PacketPtr packet(av_packet_alloc());
    if (!packet) return;
    int serial = 0;
    // Negative until the first seek: after an open nothing is trimmed, while `start` still tells
    // where the clock began.
    int64_t target = -1;
    int64_t start = m_startUs;
    bool atEnd = false;

    auto push = [&](PlayerPacketQueue& queue, PacketPtr item) {
        queue.Push(PlayerPacket{std::move(item), serial, target, start});
    };
    // The order of the tests matters. With 40 video and 5 audio packets reading goes on, since the
    // sound is hungry; with 10 of each it stops only above the soft cap.
    auto full = [&] {
        const int64_t bytes = m_videoPackets.Bytes() + m_audioPackets.Bytes();
        if (bytes > kHardCapBytes) return true;
        const size_t videoCount = m_videoPackets.Count();
        const size_t audioCount = m_audioPackets.Count();
        if ((m_video >= 0 && videoCount < kHungryPackets) ||
            (m_audio >= 0 && audioCount < kHungryPackets)) {
            return false;
        }
        const bool enough = (m_video < 0 || videoCount >= kEnoughVideoPackets) &&
                            (m_audio < 0 || audioCount >= kEnoughAudioPackets);
        return enough || bytes > kSoftCapBytes;
    };

    while (!m_abort) {
        bool seek = false;
        {
            std::lock_guard lock(m_mutex);
            if (m_seekPending) {
                m_seekPending = false;
                seek = true;
                // Read together with the target under the lock, so the two belong to the same
                // seek.
                serial = m_serial.load();
                target = m_seekTargetUs;
                start = target;
            }
        }
        if (seek) {
            // Frees room at once, so full() does not hold up the new position. A packet already
            // popped is known by its old serial.
            m_videoPackets.Clear();
            m_audioPackets.Clear();
            // The keyframe at or before the target; the decoders drop up to the target itself.
            const int stream = m_video >= 0 ? m_video : m_audio;
            const AVRational base = m_format->streams[stream]->time_base;
            // A target of 2,000,000 us in a 1/90000 time base becomes 180000.
            const int64_t position = av_rescale_q(target, AV_TIME_BASE_Q, base);
            // If the target can not be reached, the start of the stream is tried, then the first
            // byte of the file.
            if (av_seek_frame(m_format.get(), stream, position, AVSEEK_FLAG_BACKWARD) < 0 &&
                av_seek_frame(m_format.get(), stream, 0, AVSEEK_FLAG_BACKWARD) < 0) {
                av_seek_frame(m_format.get(), -1, 0, AVSEEK_FLAG_BYTE);
            }
            atEnd = false;
        }
        // The thread stays alive at the end of the file, since a seek can set it reading again;
        // Seek's notification cuts the nap short.
        if (atEnd || full()) {
            Nap(std::chrono::milliseconds(10));
            continue;
        }
        const int read = av_read_frame(m_format.get(), packet.get());
        if (read == AVERROR(EAGAIN)) continue;
        if (read < 0) {
            // Abort makes a blocked read fail through Interrupt; that is not the end of the
            // stream.
            if (m_abort) break;
            // The end, or a rest that can not be read: the decoders empty themselves.
            if (m_video >= 0) push(m_videoPackets, nullptr);
            if (m_audio >= 0) push(m_audioPackets, nullptr);
            atEnd = true;
            continue;
        }
        PlayerPacketQueue* queue = packet->stream_index == m_video   ? &m_videoPackets
                                   : packet->stream_index == m_audio ? &m_audioPackets
                                                                     : nullptr;
        if (queue) {
            PacketPtr item(av_packet_alloc());
            if (item) {
                // Hands over the data without copying and leaves `packet` blank for the next read.
                // Packets that were not moved are released by the unref below.
                av_packet_move_ref(item.get(), packet.get());
                push(*queue, std::move(item));
            }
        }
        av_packet_unref(packet.get());
    }
}

}  // namespace media
