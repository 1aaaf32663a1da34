#pragma once

// Internal to src/media: the player's master clock.

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>

namespace media {

// Stream time in microseconds as the viewer experiences it. While an audio device plays, the
// clock is the time of the samples leaving the device: the end of what was queued minus what
// is still waiting (queue and device buffer). Otherwise, and as soon as the sound has ended, it
// runs on a steady clock from the last value it had, so the picture plays on without the sound.
// Thread-safe.
class PlayerClock {
public:
    using Steady = std::chrono::steady_clock;
    // Microseconds of sound queued but not yet heard; called under the clock's lock.
    using PendingAudio = std::function<int64_t()>;

    void SetPendingAudio(PendingAudio pending);

    // A new start (open or seek) at `timeUs`: audio reports of older serials are ignored and
    // the clock runs steadily until the sound of `serial` has been queued.
    void Reset(int64_t timeUs, int serial);
    void SetPaused(bool paused);
    // The sound queued for `serial` so far ends at `endUs`.
    void AudioQueued(int serial, int64_t endUs);
    // No more sound for `serial`: the clock runs on steadily from here.
    void AudioEnded(int serial);
    bool AudioMaster() const;

    int64_t Now() const;

private:
    int64_t NowLocked() const;

    mutable std::mutex m_mutex;
    PendingAudio m_pending;
    // Steady running: the clock read m_anchorUs at m_anchorAt.
    mutable int64_t m_anchorUs = 0;
    mutable Steady::time_point m_anchorAt = Steady::now();
    bool m_paused = false;
    int m_serial = 0;
    bool m_audioLive = false;
    int64_t m_audioEndUs = 0;
};

}  // namespace media
