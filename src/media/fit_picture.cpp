/*
 * Tries the display's full width first and falls back to its full height when the picture would be
 * too tall, then centres the result.
 */
#include "media/fit_picture.h"

#include <cmath>

namespace media {

QRect FitPicture(QSize picture, double aspect, QSize display) {
    if (picture.isEmpty() || display.isEmpty()) return {};
    if (!(aspect > 0) || !std::isfinite(aspect))
        aspect = static_cast<double>(picture.width()) / picture.height();
    int width = display.width();
    int height = static_cast<int>(std::nearbyint(width / aspect));
    if (height > display.height()) {
        height = display.height();
        width = static_cast<int>(std::nearbyint(height * aspect));
    }
    // An extremely flat or narrow shape can round to 0.
    width = std::max(width, 1);
    height = std::max(height, 1);
    return {(display.width() - width) / 2, (display.height() - height) / 2, width, height};
}

}  // namespace media
