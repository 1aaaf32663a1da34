#pragma once

#include <cmath>
#include <concepts>

#include "layers/fixed_point.h"
#include "layers/key_lookup.h"

namespace layers {

// The four ways keyed values move from key i (`from`) to key i + 1 (`to`) along a segment.
// Each differs in where it rounds, and the rounding (ties to even) shows in the output.

// (from - to) * (t - t_i) / (t_j - t_i): how far the value has left `from`.
inline double KeyDelta(double from, double to, const KeySegment& segment) {
    return (from - to) * static_cast<double>(segment.Time - segment.StartTime) /
           static_cast<double>(segment.EndTime - segment.StartTime);
}

// Positions in percent stay reals.
inline double InterpolateReal(double from, double to, const KeySegment& segment) {
    return from - KeyDelta(from, to, segment);
}

// Opacity and size percent: only the distance travelled is rounded.
template <std::integral T>
T InterpolateRoundedDelta(T from, T to, const KeySegment& segment) {
    const double delta = KeyDelta(static_cast<double>(from), static_cast<double>(to), segment);
    return static_cast<T>(static_cast<double>(from) - std::nearbyint(delta));
}

// Rotation: the whole result is rounded.
template <std::integral T>
T InterpolateRoundedWhole(T from, T to, const KeySegment& segment) {
    const double value =
        InterpolateReal(static_cast<double>(from), static_cast<double>(to), segment);
    return static_cast<T>(std::nearbyint(value));
}

// Shape points: interpolated as reals, back to the nearest 1/65536.
inline int32_t InterpolateFixed(int32_t from, int32_t to, const KeySegment& segment) {
    return RealToFixed(InterpolateReal(FixedToReal(from), FixedToReal(to), segment));
}

inline TFixedPoint InterpolateFixed(TFixedPoint from, TFixedPoint to, const KeySegment& segment) {
    return {InterpolateFixed(from.X, to.X, segment), InterpolateFixed(from.Y, to.Y, segment)};
}

// The placement that text and image layers key alike: position in percent, opacity and
// rotation, and the rotation dial that only the last key brings.
template <typename Record>
void TakePlaceFromLastKey(Record& settings, const Record& last) {
    settings.X = last.X;
    settings.Y = last.Y;
    settings.Opacity = last.Opacity;
    settings.Rotation = last.Rotation;
    settings.RotationDial = last.RotationDial;
}

template <typename Record>
void InterpolatePlace(Record& settings, const Record& from, const Record& to,
                      const KeySegment& segment) {
    settings.X = InterpolateReal(from.X, to.X, segment);
    settings.Y = InterpolateReal(from.Y, to.Y, segment);
    settings.Opacity = InterpolateRoundedDelta(from.Opacity, to.Opacity, segment);
    settings.Rotation = InterpolateRoundedWhole(from.Rotation, to.Rotation, segment);
}

}  // namespace layers
