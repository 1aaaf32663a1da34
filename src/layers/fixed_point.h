#pragma once

#include <cmath>
#include <cstdint>

namespace layers {

// A point in 16.16 fixed point, as shape layers keep their points in frame pixels.
struct TFixedPoint {
    int32_t X = 0;
    int32_t Y = 0;
};

inline constexpr double kFixedOne = 65536.0;

inline double FixedToReal(int32_t value) {
    return value / kFixedOne;
}

// Rounds to the nearest 1/65536, ties to even.
inline int32_t RealToFixed(double value) {
    return static_cast<int32_t>(std::nearbyint(value * kFixedOne));
}

}  // namespace layers
