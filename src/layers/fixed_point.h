#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace layers {

// A point in 16.16 fixed point, as shape layers keep their points in frame pixels.
struct TFixedPoint {
    int32_t X = 0;
    int32_t Y = 0;
    bool operator==(const TFixedPoint&) const = default;
};

inline constexpr double kFixedOne = 65536.0;

inline double FixedToReal(int32_t value) {
    return value / kFixedOne;
}

// Rounds to the nearest 1/65536, ties to even. A value beyond what 16.16 holds (a point
// turned far out of the frame) stops at its nearest end; NaN gives 0.
inline int32_t RealToFixed(double value) {
    const double fixed = std::nearbyint(value * kFixedOne);
    if (std::isnan(fixed)) return 0;
    constexpr double kLowest = std::numeric_limits<int32_t>::min();
    constexpr double kHighest = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::clamp(fixed, kLowest, kHighest));
}

}  // namespace layers
