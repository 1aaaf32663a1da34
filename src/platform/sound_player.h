#pragma once

#include <QString>

namespace platform {

// Plays a short WAV file without making the caller wait (the completion sound of a batch).
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Starts playing `wavFile` and returns at once; a file that can not be played, or a machine
    // without sound, plays nothing and reports nothing.
    virtual void PlayAsync(const QString& wavFile) = 0;
};

}  // namespace platform
