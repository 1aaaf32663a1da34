/*
 * Blends a coloured picture into one cell of the strip in place, pixel by pixel, with the mask's
 * brightness and an overall opacity setting the share.
 */
#include "library/selection_blend.h"

#include <algorithm>
#include <cmath>

#include "library/strip_geometry.h"

namespace library {

void BlendSelection(imaging::Image24& strip, int index, const imaging::Image24& mask,
                    const imaging::Image24& picture, int opacity) {
    const QRect cell = CellRect(index);
    const QRect area =
        cell.intersected(QRect(0, 0, strip.Width(), strip.Height()))
            .intersected(QRect(cell.topLeft(), QSize(mask.Width(), mask.Height())))
            .intersected(QRect(cell.topLeft(), QSize(picture.Width(), picture.Height())));
    const double floor = 255.0 - 2.55 * opacity;
    // A cell wholly outside the strip leaves an empty area, whose bottom lies above its top, so
    // neither loop runs.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const int cx = x - cell.left(), cy = y - cell.top();
            const uint8_t* m = mask.Pixel(cx, cy);
            if (m[0] == 0 && m[1] == 0 && m[2] == 0) continue;
            const double mean = (m[0] + m[1] + m[2]) / 3.0;
            const double a = std::max(0.0, (mean - floor) / 255.0);
            const uint8_t* s = picture.Pixel(cx, cy);
            uint8_t* p = strip.Pixel(x, y);
            for (int c = 0; c < 3; ++c) {
                // The shares are rounded apart: with a = 0.4, picture 4 and strip 3 give 2 + 2 =
                // 4, where rounding the sum 3.4 once would give 3.
                const double mixed = std::nearbyint(s[c] * a) + std::nearbyint(p[c] * (1.0 - a));
                p[c] = static_cast<uint8_t>(std::min(255.0, mixed));
            }
        }
    }
}

}  // namespace library
