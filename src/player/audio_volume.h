#pragma once

// Internal to src/media: the player's volume, applied to the samples before the device gets them.

#include <cstddef>
#include <cstdint>

namespace media {

// Scales `count` signed 16-bit samples in place by `volume` / 128 (0..255, 128 leaves them as
// they are; louder ones clip), or silences them when `mute` is set. Returns the largest
// magnitude left in the block (0..32767).
int ApplyVolume(int16_t* samples, size_t count, int volume, bool mute);

}  // namespace media
