#pragma once

#include <QImage>
#include <array>
#include <cstdint>

namespace dialogs {

// Entry [level][difference + 255] is the largest whole number not above
// level * difference / 256, for levels 0..255 and differences -255..255, so that a
// cross-fade costs one lookup and one addition per colour channel.
using FadeBlendTable = std::array<std::array<std::int16_t, 511>, 256>;

// Built on first use and shared by every button.
const FadeBlendTable& FadeTable();

// Moves each byte of `normal` towards the byte of `hot` at the same place by
// FadeTable()[level][hot - normal]. Rows are 24-bit pixels, `byteCount` bytes long.
void BlendRow24(std::uint8_t* normal, const std::uint8_t* hot, int byteCount, int level);

// Blends two RGB888 pictures of one size in place; other formats or sizes are left alone.
void BlendTowards(QImage& normal, const QImage& hot, int level);

}  // namespace dialogs
