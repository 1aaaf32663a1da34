#include "platform/sdl_sound_player.h"

#include <SDL.h>

#include <QFile>
#include <utility>

namespace platform {

SdlSoundPlayer::SdlSoundPlayer(BeforeOpen beforeOpen) : m_beforeOpen(std::move(beforeOpen)) {}

SdlSoundPlayer::~SdlSoundPlayer() {
    // A device being opened is waited for: SDL can not be told to give up on it.
    if (m_worker.joinable()) {
        m_worker.request_stop();
        m_worker.join();
    }
}

void SdlSoundPlayer::PlayAsync(const QString& wavFile) {
    {
        std::lock_guard lock(m_mutex);
        m_next = wavFile;
    }
    if (!m_worker.joinable()) {
        m_worker = std::jthread([this](std::stop_token stop) { Run(std::move(stop)); });
    } else {
        m_wake.notify_one();
    }
}

bool SdlSoundPlayer::Opening() const {
    std::lock_guard lock(m_mutex);
    return m_next.has_value() || m_busy;
}

bool SdlSoundPlayer::Playing() const {
    std::lock_guard lock(m_mutex);
    if (m_next || m_busy) return true;
    // Under the lock: the worker forgets the device here before it closes it.
    return m_device != 0 && SDL_GetAudioDeviceStatus(m_device) == SDL_AUDIO_PLAYING &&
           SDL_GetQueuedAudioSize(m_device) > 0;
}

void SdlSoundPlayer::Run(std::stop_token stop) {
    while (true) {
        QString wavFile;
        {
            std::unique_lock lock(m_mutex);
            if (!m_wake.wait(lock, stop, [this] { return m_next.has_value(); })) break;
            wavFile = *std::exchange(m_next, std::nullopt);
            m_busy = true;
        }
        if (m_beforeOpen) m_beforeOpen(wavFile, stop);
        bool superseded = false;
        {
            std::lock_guard lock(m_mutex);
            superseded = m_next.has_value();
        }
        // A newer sound would close this one at once.
        if (!stop.stop_requested() && !superseded) Open(wavFile);
        std::lock_guard lock(m_mutex);
        m_busy = false;
    }
    CloseDevice();
    // SDL counts the starts of a subsystem, so the preview player's audio stays up.
    if (m_audioStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlSoundPlayer::Open(const QString& wavFile) {
    CloseDevice();
    if (!m_audioStarted) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;  // no sound on this machine
        m_audioStarted = true;
    }

    SDL_AudioSpec spec;
    Uint8* samples = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(QFile::encodeName(wavFile).constData(), &spec, &samples, &length)) return;

    // No allowed changes: SDL converts the file's format to whatever the hardware takes.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &spec, nullptr, 0);
    if (device != 0) {
        if (SDL_QueueAudio(device, samples, length) == 0) {
            SDL_PauseAudioDevice(device, 0);
            std::lock_guard lock(m_mutex);
            m_device = device;
        } else {
            SDL_CloseAudioDevice(device);
        }
    }
    SDL_FreeWAV(samples);  // the queue holds its own copy
}

void SdlSoundPlayer::CloseDevice() {
    uint32_t device = 0;
    {
        std::lock_guard lock(m_mutex);
        device = std::exchange(m_device, 0);
    }
    if (device != 0) SDL_CloseAudioDevice(device);
}

}  // namespace platform
