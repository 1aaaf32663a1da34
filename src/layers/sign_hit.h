#pragma once

#include <cstdint>

namespace layers {

class TSignLayer;

// Pixels from a shape's outline within which a click picks the shape.
inline constexpr double kHitReach = 5.0;

// True when (x, y) lies within the box of the segment widened by kHitReach on every side
// (edges excluded) and at most kHitReach from the line through its ends. A segment of zero
// length needs only the box.
bool SegmentHit(double x, double y, double x1, double y1, double x2, double y2);

// True when (x, y), in frame pixels, is near one of the segments of the shape's outline as a
// draw at `time` shows it (its keys evaluated, its points turned). A closed line shape's
// closing segment does not count.
bool HitShape(const TSignLayer& layer, int64_t time, double x, double y);

}  // namespace layers
