#pragma once

#include <QString>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>

#include "platform/sound_player.h"

namespace platform {

// SDL2 audio: each sound gets an audio device of its own, opened for the file's format, whose
// queue SDL's audio thread drains. Starting SDL's audio, reading the file and opening a device
// can take long when the sound server is slow or missing, so all of it happens on a worker
// thread of the player's and PlayAsync only hands the file over. The worker closes the previous
// device before it opens the next, so sounds never overlap, and a sound still waiting to be
// opened gives way to a newer one. SDL's audio subsystem is started at the first sound, not
// before; the destructor waits for the worker, which closes the last device and lets the
// subsystem go. The member functions are called on one thread.
class SdlSoundPlayer final : public SoundPlayer {
public:
    // Called on the worker before each sound is opened, with the file and a token stopped when
    // the player goes; lets tests stand in for a slow device.
    using BeforeOpen = std::function<void(const QString& wavFile, std::stop_token stop)>;

    explicit SdlSoundPlayer(BeforeOpen beforeOpen = {});
    ~SdlSoundPlayer() override;
    SdlSoundPlayer(const SdlSoundPlayer&) = delete;
    SdlSoundPlayer& operator=(const SdlSoundPlayer&) = delete;

    void PlayAsync(const QString& wavFile) override;

    // True from PlayAsync until the worker has opened that sound or given it up.
    bool Opening() const;
    // True while the last sound is being opened or its samples still wait to be played.
    bool Playing() const;

private:
    // The worker's.
    void Run(std::stop_token stop);
    void Open(const QString& wavFile);
    void CloseDevice();

    BeforeOpen m_beforeOpen;
    mutable std::mutex m_mutex;
    std::condition_variable_any m_wake;
    std::optional<QString> m_next;  // under m_mutex
    bool m_busy = false;            // under m_mutex: the worker is opening a sound
    uint32_t m_device = 0;          // under m_mutex: SDL_AudioDeviceID, 0 when none is open
    bool m_audioStarted = false;    // the worker's
    std::jthread m_worker;          // started at the first sound
};

}  // namespace platform
