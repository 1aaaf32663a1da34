#include "platform/sdl_sound_player.h"

#include <SDL.h>

#include <QFile>

namespace platform {

SdlSoundPlayer::~SdlSoundPlayer() {
    CloseDevice();
    // SDL counts the starts of a subsystem, so the preview player's audio stays up.
    if (m_audioStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlSoundPlayer::PlayAsync(const QString& wavFile) {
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
            m_device = device;
        } else {
            SDL_CloseAudioDevice(device);
        }
    }
    SDL_FreeWAV(samples);  // the queue holds its own copy
}

bool SdlSoundPlayer::Playing() const {
    return m_device != 0 && SDL_GetAudioDeviceStatus(m_device) == SDL_AUDIO_PLAYING &&
           SDL_GetQueuedAudioSize(m_device) > 0;
}

void SdlSoundPlayer::CloseDevice() {
    if (m_device == 0) return;
    SDL_CloseAudioDevice(m_device);
    m_device = 0;
}

}  // namespace platform
