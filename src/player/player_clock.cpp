/*
 * Holds one stream time with two sources: a steady clock counted from an anchor, or, while sound
 * is live, the end of the queued sound minus what is pending. AudioQueued switches to the sound,
 * AudioEnded and Reset switch back. Reports carrying a serial other than the last Reset's are
 * dropped.
 */
#include "player/player_clock.h"

namespace media {

void PlayerClock::SetPendingAudio(PendingAudio pending) {
    std::lock_guard lock(m_mutex);
    m_pending = std::move(pending);
}

void PlayerClock::Reset(int64_t timeUs, int serial) {
    std::lock_guard lock(m_mutex);
    m_anchorUs = timeUs;
    m_anchorAt = Steady::now();
    m_serial = serial;
    m_audioLive = false;
}

void PlayerClock::SetPaused(bool paused) {
    std::lock_guard lock(m_mutex);
    if (paused == m_paused) return;
    // Re-anchor so that the steady part neither counts the pause nor jumps.
    m_anchorUs = NowLocked();
    m_anchorAt = Steady::now();
    // Set last: NowLocked above must still go by the old state, or resuming would add the whole
    // pause.
    m_paused = paused;
}

void PlayerClock::AudioQueued(int serial, int64_t endUs) {
    std::lock_guard lock(m_mutex);
    if (serial != m_serial) return;
    m_audioEndUs = endUs;
    m_audioLive = m_pending != nullptr;
}

void PlayerClock::AudioEnded(int serial) {
    std::lock_guard lock(m_mutex);
    if (serial != m_serial || !m_audioLive) return;
    m_anchorUs = NowLocked();
    m_anchorAt = Steady::now();
    m_audioLive = false;
}

bool PlayerClock::AudioMaster() const {
    std::lock_guard lock(m_mutex);
    return m_audioLive;
}

int64_t PlayerClock::Now() const {
    std::lock_guard lock(m_mutex);
    return NowLocked();
}

int64_t PlayerClock::NowLocked() const {
    const auto now = Steady::now();
    if (m_audioLive) {
        // The steady part follows the sound, so a switch to it later does not jump.
        m_anchorUs = m_audioEndUs - m_pending();
        m_anchorAt = now;
        return m_anchorUs;
    }
    if (m_paused) return m_anchorUs;
    return m_anchorUs +
           std::chrono::duration_cast<std::chrono::microseconds>(now - m_anchorAt).count();
}

}  // namespace media
