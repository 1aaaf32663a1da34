#pragma once

#include <cstdint>

namespace effects {

// The eleven whole-frame effect values, all 0 (off) at start and never saved.
struct TEffectSettings {
    int32_t MirrorHorizontal = 0;  // 0 or 1
    int32_t MirrorVertical = 0;    // 0 or 1
    int32_t Brightness = 0;        // -255..255
    int32_t Contrast = 0;          // -255..255
    int32_t Saturation = 0;        // -255..255
    int32_t Mosaic = 0;            // 0..100, block size
    int32_t Blur = 0;              // 0..10
    int32_t Sharpen = 0;           // 0..10
    int32_t Emboss = 0;            // 0..10, any non-zero value embosses alike
    int32_t Noise = 0;             // 0..255
    int32_t OldFilm = 0;           // 0..10
    bool operator==(const TEffectSettings&) const = default;
};

}  // namespace effects
