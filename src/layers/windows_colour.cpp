#include "layers/windows_colour.h"

#include <array>

namespace layers {

namespace {

constexpr uint32_t kSystemColourFlag = 0x80000000u;

// The system colours by index (scroll bar, desktop, captions, menus, window, ... menu bar), as
// a standard desktop scheme sets them.
constexpr std::array<QRgb, 31> kSystemColours = {
    0xC8C8C8, 0x000000, 0x99B4D1, 0xBFCDDB, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000,
    0x000000, 0x000000, 0xB4B4B4, 0xF4F7FC, 0xABABAB, 0x3399FF, 0xFFFFFF, 0xF0F0F0,
    0xA0A0A0, 0x6D6D6D, 0x000000, 0x434E54, 0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000,
    0xFFFFE1, 0x000000, 0x0066CC, 0xB9D1EA, 0xD7E4F2, 0x3399FF, 0xF0F0F0,
};

}  // namespace

QRgb ColourToRgb(uint32_t colour) {
    if (colour & kSystemColourFlag) {
        const uint32_t index = colour & 0xFFu;
        return 0xFF000000u | (index < kSystemColours.size() ? kSystemColours[index] : 0u);
    }
    return qRgb(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                static_cast<int>((colour >> 16) & 0xFF));
}

QRgb ColourToArgb(uint32_t colour, int alpha) {
    const QRgb rgb = ColourToRgb(colour);
    return qRgba(qRed(rgb), qGreen(rgb), qBlue(rgb), alpha);
}

}  // namespace layers
