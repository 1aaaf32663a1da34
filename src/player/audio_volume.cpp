/*
 * Scales a block of samples in place and measures its peak in the same pass.
 */
#include "player/audio_volume.h"

#include <algorithm>
#include <cstdlib>

namespace media {

int ApplyVolume(int16_t* samples, size_t count, int volume, bool mute) {
    volume = std::clamp(volume, 0, 255);
    if (mute || volume == 0) {
        std::fill_n(samples, count, int16_t{0});
        return 0;
    }
    int peak = 0;
    for (size_t i = 0; i < count; ++i) {
        int value = samples[i];
        // At volume 255 a sample of 20000 becomes 39843 and clips to 32767.
        if (volume != 128) value = std::clamp(value * volume / 128, -32768, 32767);
        samples[i] = static_cast<int16_t>(value);
        // A sample of -32768 counts as 32767.
        peak = std::max(peak, std::min(std::abs(value), 32767));
    }
    return peak;
}

}  // namespace media
