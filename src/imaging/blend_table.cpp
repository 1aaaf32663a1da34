#include "imaging/blend_table.h"

namespace imaging {

BlendTable::BlendTable() {
    for (int alpha = 0; alpha < kAlphas; ++alpha) {
        for (int difference = -255; difference <= 255; ++difference) {
            // >> on a negative int is an arithmetic shift since C++20: it floors.
            m_entries[static_cast<std::size_t>(alpha)][static_cast<std::size_t>(difference + 255)] =
                static_cast<int16_t>((alpha * difference) >> 8);
        }
    }
}

const BlendTable& BlendTable::Instance() {
    static const BlendTable table;
    return table;
}

}  // namespace imaging
