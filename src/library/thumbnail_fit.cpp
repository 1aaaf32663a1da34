#include "library/thumbnail_fit.h"

#include <algorithm>
#include <cmath>

#include "library/strip_geometry.h"

namespace library {
namespace {

// The side rounded to whole pixels, at least one.
int Pixels(double side) {
    return std::max(1, static_cast<int>(std::nearbyint(side)));
}

// A side shorter than the cell starts after half of what is left over: the leftover is
// rounded first, then halved with the fraction dropped.
int Offset(double side) {
    if (side >= kCellSize) return 0;
    return static_cast<int>(std::nearbyint(kCellSize - side)) / 2;
}

}  // namespace

QRect FitThumbnail(int width, int height) {
    if (width <= 0 || height <= 0) return {};
    // 66 * r and 66 / r with r = width / height, in an order that keeps them exact.
    double w = static_cast<double>(kCellSize) * width / height;
    double h = kCellSize;
    if (w > kCellSize) {
        w = kCellSize;
        h = static_cast<double>(kCellSize) * height / width;
    }
    return QRect(Offset(w), Offset(h), Pixels(w), Pixels(h));
}

}  // namespace library
