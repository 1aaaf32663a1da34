#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace imaging {

// Alpha blending of one 8-bit channel by table lookup, shared by every mask blend of the
// layers and the old-film multiply. Entry [a][d + 255] = (a * d) >> 8, an arithmetic shift,
// so negative differences round down and frame + entry always stays within 0..255.
class BlendTable {
public:
    static constexpr int kAlphas = 256;
    static constexpr int kDifferences = 511;

    // Built on first use, safely from any thread.
    static const BlendTable& Instance();

    // (alpha * difference) >> 8 for alpha 0..255 and difference -255..255.
    int Lookup(int alpha, int difference) const {
        return m_entries[static_cast<std::size_t>(alpha)]
                        [static_cast<std::size_t>(difference + 255)];
    }

    // frame + floor(alpha * (colour - frame) / 256).
    uint8_t Blend(uint8_t frame, uint8_t colour, uint8_t alpha) const {
        return static_cast<uint8_t>(frame + Lookup(alpha, colour - frame));
    }

private:
    BlendTable();

    // int16_t keeps the table at 256 KiB; it is read for every pixel of every frame.
    std::array<std::array<int16_t, kDifferences>, kAlphas> m_entries;
};

inline uint8_t BlendChannel(uint8_t frame, uint8_t colour, uint8_t alpha) {
    return BlendTable::Instance().Blend(frame, colour, alpha);
}

}  // namespace imaging
