/*
 * Cross-fades 24-bit pictures through a table that the first blend fills and later ones reuse.
 * BlendTowards checks format and size, then passes each row to BlendRow24, which picks one table
 * row by level.
 */
#include "dialogs/fade_blend.h"

#include <algorithm>

namespace dialogs {

const FadeBlendTable& FadeTable() {
    static const FadeBlendTable table = [] {
        FadeBlendTable t{};
        for (int level = 0; level < 256; ++level) {
            for (int d = -255; d <= 255; ++d) {
                // Right shift of a negative value is arithmetic in C++20, so this floors.
                t[level][d + 255] = static_cast<std::int16_t>((level * d) >> 8);
            }
        }
        return t;
    }();
    return table;
}

void BlendRow24(std::uint8_t* normal, const std::uint8_t* hot, int byteCount, int level) {
    const auto& row = FadeTable()[std::clamp(level, 0, 255)];
    for (int i = 0; i < byteCount; ++i) {
        // Normal 100, hot 200 and level 128 give a step of 50, so 150. The step never overshoots
        // hot, so the sum stays within a byte.
        normal[i] = static_cast<std::uint8_t>(normal[i] + row[hot[i] - normal[i] + 255]);
    }
}

void BlendTowards(QImage& normal, const QImage& hot, int level) {
    if (normal.format() != QImage::Format_RGB888 || hot.format() != QImage::Format_RGB888 ||
        normal.size() != hot.size()) {
        return;
    }
    // Pixel bytes only, since scan lines may carry padding.
    const int bytes = normal.width() * 3;
    for (int y = 0; y < normal.height(); ++y) {
        BlendRow24(normal.scanLine(y), hot.constScanLine(y), bytes, level);
    }
}

}  // namespace dialogs
