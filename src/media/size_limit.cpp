#include "media/size_limit.h"

#include <algorithm>

namespace media {

QString SizeRefusal(int width, int height) {
    const int longSide = std::max(width, height);
    const int shortSide = std::min(width, height);
    if (longSide <= kLongestSide && shortSide <= kShortSide) return {};
    return QStringLiteral(
               "%1x%2 pixels, more than a job can take: at most %3 pixels on the long side "
               "and %4 on the short side")
        .arg(width)
        .arg(height)
        .arg(kLongestSide)
        .arg(kShortSide);
}

}  // namespace media
