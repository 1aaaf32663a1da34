/*
 * Picks a shape by its outline: HitShape evaluates the layer at the asked time, builds the outline
 * from those values and tries SegmentHit on neighbouring points until one hits.
 */
#include "layers/sign_hit.h"

#include <algorithm>
#include <cmath>

#include "layers/sign_layer.h"
#include "layers/sign_outline.h"

namespace layers {

bool SegmentHit(double x, double y, double x1, double y1, double x2, double y2) {
    const bool inBox = std::min(x1, x2) - kHitReach < x && x < std::max(x1, x2) + kHitReach &&
                       std::min(y1, y2) - kHitReach < y && y < std::max(y1, y2) + kHitReach;
    if (!inBox) return false;
    const double length = std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1));
    if (length == 0) return true;
    // The cross product over the length is the distance to the line. From (0, 0) to (100, 100),
    // the point (90, 10) is inside the box, but 8000 / 141.4 is about 57, so it misses.
    return std::fabs((x2 - x1) * (y1 - y) - (x1 - x) * (y2 - y1)) / length <= kHitReach;
}

bool HitShape(const TSignLayer& layer, int64_t time, double x, double y) {
    const TMySign_LAYER shown = KeyedValuesAt(layer, time);
    const QPolygonF outline = ShapeOutline(layer.ShapeKind, shown.Points, shown.Rotation);
    for (qsizetype i = 0; i + 1 < outline.size(); ++i) {
        const QPointF& a = outline[i];
        const QPointF& b = outline[i + 1];
        if (SegmentHit(x, y, a.x(), a.y(), b.x(), b.y())) return true;
    }
    return false;
}

}  // namespace layers
