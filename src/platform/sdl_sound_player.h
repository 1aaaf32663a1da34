#pragma once

#include <QString>
#include <cstdint>

#include "platform/sound_player.h"

namespace platform {

// SDL2 audio: each sound gets an audio device of its own, opened for the file's format, whose
// queue SDL's audio thread drains while the caller goes on. A new sound closes the previous
// device, so sounds never overlap; the last one is closed with the player. SDL's audio
// subsystem is started at the first sound, not before. Used on one thread only.
class SdlSoundPlayer final : public SoundPlayer {
public:
    SdlSoundPlayer() = default;
    ~SdlSoundPlayer() override;
    SdlSoundPlayer(const SdlSoundPlayer&) = delete;
    SdlSoundPlayer& operator=(const SdlSoundPlayer&) = delete;

    void PlayAsync(const QString& wavFile) override;

    // True while samples of the last sound are still waiting to be played.
    bool Playing() const;

private:
    void CloseDevice();

    bool m_audioStarted = false;
    uint32_t m_device = 0;  // SDL_AudioDeviceID, 0 when none is open
};

}  // namespace platform
