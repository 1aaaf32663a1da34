#pragma once

#include <array>
#include <cstdint>

#include "imaging/image24.h"

namespace effects {

// Per-channel value tables of the frame effects, and the steps that change colours pixel by
// pixel. All integer arithmetic; results clamped to 0..255.
using ToneTable = std::array<uint8_t, 256>;

ToneTable IdentityTable();
// b > 0: i + (b (255 - i)) >> 8; b < 0: i - (i |b|) >> 8.
ToneTable BrightnessTable(int brightness);
// i -/+ |128 - i| k / 256 (below 127 / from 127 up), truncated toward zero.
ToneTable ContrastTable(int contrast);
// `second` applied after `first`.
ToneTable Compose(const ToneTable& first, const ToneTable& second);

// Every channel of every pixel through the table.
void ApplyTable(imaging::Image24& image, const ToneTable& table);

// With g = (B + G + R) / 3, each channel c := g - (f g) >> 8 + (f c) >> 8: 0 gives grey, 256
// leaves colours nearly as they are, 510 nearly doubles their distance from grey.
void Saturate(imaging::Image24& image, int factor);

// Each channel c := c + random(n) - n / 2, random(n) uniform in 0..n - 1, drawn for each
// channel from the row's own stream under `key`.
void AddNoise(imaging::Image24& image, int amount, uint64_t key);

}  // namespace effects
