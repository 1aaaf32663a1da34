// The player's video thread: decodes the pictures, waits for the clock to reach each one, runs
// the hook on it and publishes it.

#include <algorithm>
#include <chrono>

#include "media/display_rotation.h"
#include "player/player_session.h"

namespace media {

namespace {

// Late pictures dropped in a row before one is shown all the same, so that a hook slower than
// the frame rate still moves the picture on.
constexpr int kMostDropsInARow = 8;
// Longest sleep between two looks at the clock (it moves without telling anyone).
constexpr std::chrono::microseconds kLongestNap{10000};

using Steady = std::chrono::steady_clock;

int64_t MicrosecondsSince(Steady::time_point start) {
    return std::chrono::duration_cast<std::chrono::microseconds>(Steady::now() - start).count();
}

}  // namespace

bool PlayerSession::WaitUntilDue(int64_t timeUs, int serial) {
    while (true) {
        if (!Current(serial)) return false;
        const int64_t wait = timeUs - m_clock.Now();
        if (wait <= 0) return true;
        if (!Nap(std::min(std::chrono::microseconds(wait), kLongestNap))) return false;
    }
}

QImage& PlayerSession::FreeImage() {
    for (QImage& image : m_images) {
        if (image.isNull() || image.isDetached()) return image;
    }
    // Every buffer is still shared (a sink keeps several): start a new one.
    m_images[0] = QImage();
    return m_images[0];
}

void PlayerSession::Present(AVFrame& frame, int64_t timeUs, bool paced) {
    const auto start = Steady::now();
    if (!m_fitterSet) {
        m_fitterSet = true;
        // The stream's own description, or the first picture's where it says nothing.
        FrameFitter::Format format = FrameFitter::Format::Of(*m_format->streams[m_video]->codecpar);
        if (!format.Said()) format = FrameFitter::Format::Of(frame);
        m_fitter.SetTarget(format);
    }
    if (!m_fitter.Fit(frame)) return;
    QImage& image = FreeImage();
    if (!m_converter.ToRgb32(frame, image)) return;
    if (m_rotation != 0) image = TurnedUpright(image, m_rotation);
    std::shared_ptr<const Player::VideoHook> hook;
    {
        std::lock_guard lock(m_mutex);
        hook = m_hook;
    }
    if (hook && *hook) (*hook)(image, timeUs);
    {
        std::lock_guard lock(m_shownMutex);
        m_shown = image;
        m_shownTime = timeUs;
        ++m_stats.shownFrames;
        m_stats.presentUs += MicrosecondsSince(start);
        if (paced) {
            m_stats.lastAvDiffUs = m_clock.Now() - timeUs;
            if (std::abs(m_stats.lastAvDiffUs) > std::abs(m_stats.maxAvDiffUs))
                m_stats.maxAvDiffUs = m_stats.lastAvDiffUs;
        }
    }
    if (m_events.frameShown) m_events.frameShown();
}

void PlayerSession::RunVideo() {
    const AVStream& stream = *m_format->streams[m_video];
    FramePtr frame(av_frame_alloc());
    FramePtr held(av_frame_alloc());
    if (!frame || !held) return;

    int serial = -1;
    int64_t target = -1;
    bool seeking = false;  // the next picture shown is the one at the target, at once
    bool hasHeld = false;  // `held` is the latest picture at or before the target
    int64_t heldTime = -1;
    int64_t lastTime = -1;
    int64_t previousTime = -1;
    int drops = 0;
    bool drained = false;

    auto timeOf = [&](const AVFrame& picture) {
        int64_t time = previousTime >= 0 ? previousTime + m_frameDurationUs : m_startUs;
        if (picture.best_effort_timestamp != AV_NOPTS_VALUE)
            time = av_rescale_q(picture.best_effort_timestamp, stream.time_base, AV_TIME_BASE_Q);
        previousTime = std::max<int64_t>(time, 0);
        return previousTime;
    };

    // One decoded picture, in presentation order.
    auto handle = [&](int64_t time) {
        if (seeking) {
            if (target >= 0 && time <= target) {
                std::swap(frame, held);
                hasHeld = true;
                heldTime = time;
                return;
            }
            seeking = false;
            if (!hasHeld) {
                Present(*frame, time, false);
                lastTime = time;
                return;
            }
            Present(*held, heldTime, false);
            lastTime = heldTime;
            hasHeld = false;
        }
        if (!WaitUntilDue(time, serial)) return;
        const int64_t late = m_clock.Now() - time;
        if (late > m_frameDurationUs && drops < kMostDropsInARow) {
            ++drops;
            std::lock_guard lock(m_shownMutex);
            ++m_stats.droppedFrames;
            return;
        }
        drops = 0;
        Present(*frame, time, true);
        lastTime = time;
    };

    PlayerPacket item;
    while (m_videoPackets.Pop(item)) {
        if (!Current(item.serial)) continue;
        if (item.serial != serial) {
            avcodec_flush_buffers(m_videoCodec.get());
            serial = item.serial;
            target = item.targetUs;
            seeking = true;
            hasHeld = false;
            lastTime = previousTime = -1;
            drops = 0;
            drained = false;
        }
        if (drained) continue;

        auto start = Steady::now();
        // A damaged packet is refused and skipped; the decoder picks up at a later one.
        avcodec_send_packet(m_videoCodec.get(), item.packet.get());
        while (Current(serial)) {
            const int received = avcodec_receive_frame(m_videoCodec.get(), frame.get());
            if (received == AVERROR_EOF) {
                drained = true;
                break;
            }
            if (received < 0) break;  // wants more input, or one damaged picture
            {
                std::lock_guard lock(m_shownMutex);
                ++m_stats.decodedFrames;
                m_stats.decodeUs += MicrosecondsSince(start);
            }
            handle(timeOf(*frame));
            start = Steady::now();
        }
        if (!drained || !Current(serial)) continue;

        // The end of the stream: a seek beyond the last picture shows that last one.
        if (seeking && hasHeld) {
            Present(*held, heldTime, false);
            lastTime = heldTime;
            hasHeld = false;
        }
        seeking = false;
        // The last picture stays up for its duration before the stream counts as played.
        const int64_t end = lastTime >= 0 ? lastTime + m_frameDurationUs : 0;
        if (WaitUntilDue(end, serial)) StreamDone(true, serial);
    }
}

}  // namespace media
