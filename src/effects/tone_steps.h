#pragma once

#include <array>
#include <cstdint>

#include "imaging/image24.h"
#include "imaging/pixel_rows.h"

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

// These work pixel by pixel on B, G, R channels, so they run on a 24-bit work picture or
// straight on a 32-bit frame (its alpha left alone) with the same result.

// Every channel of every pixel through the table.
void ApplyTable(const imaging::PixelRows& pixels, const ToneTable& table);

// With g = (B + G + R) / 3, each channel c := g - (f g) >> 8 + (f c) >> 8: 0 gives grey, 256
// leaves colours nearly as they are, 510 nearly doubles their distance from grey.
void Saturate(const imaging::PixelRows& pixels, int factor);

// Each channel c := c + random(n) - n / 2, random(n) uniform in 0..n - 1, drawn for each
// channel from the row's own stream under `key`.
void AddNoise(const imaging::PixelRows& pixels, int amount, uint64_t key);

}  // namespace effects
