#include "output/pad_filter.h"

#include <cmath>

namespace output {

namespace {

// Nearest integer, ties to even (the default rounding mode).
int64_t Round(double x) {
    return static_cast<int64_t>(std::nearbyint(x));
}

// The even half of x, toward zero: one margin of a pair of bars that together fill x.
int64_t EvenHalf(int64_t x) {
    return ((x / 2) / 2) * 2;
}

QString DiscPad(double As, double At, FrameSize norm) {
    const double Nw = static_cast<double>(norm.width);
    const double Nh = static_cast<double>(norm.height);
    const int64_t B = Round(Nh / (Nw / As) * Nh);
    const int64_t D = Round(static_cast<double>(B) / (Nh / (Nw / At)));
    if ((D - norm.height) / 2 >= 0) {
        const int64_t V = EvenHalf(D - norm.height);
        return PadFilter(norm.width, norm.height, V, V, 0, 0);
    }
    const int64_t F0 = Round(Nw / (Nh * As) * Nw);
    const int64_t F = Round(static_cast<double>(F0) / (Nw / (At * Nh)));
    const int64_t L = EvenHalf(F - norm.width);
    return PadFilter(norm.width, norm.height, 0, 0, L, L);
}

}  // namespace

QString PadFilter(int64_t W, int64_t H, int64_t top, int64_t bottom, int64_t left, int64_t right) {
    top = (top / 2) * 2;
    bottom = (bottom / 2) * 2;
    left = (left / 2) * 2;
    right = (right / 2) * 2;
    if (top <= 0 && bottom <= 0 && left <= 0 && right <= 0) return {};
    // Pictures with half-size colour planes need even sides; an odd source gets one more
    // column or row of black rather than a canvas the filter refuses.
    const auto even = [](int64_t side) { return side + (side & 1); };
    return QStringLiteral("pad=%1:%2:%3:%4:black")
        .arg(even(W + left + right))
        .arg(even(H + top + bottom))
        .arg(left)
        .arg(top);
}

QString ProportionPad(FrameSize source, FrameSize target, std::optional<FrameSize> norm) {
    const double Ws = static_cast<double>(source.width);
    const double Hs = static_cast<double>(source.height);
    const double Wt = static_cast<double>(target.width);
    const double Ht = static_cast<double>(target.height);
    const double As = Ws / Hs;
    const double At = Wt / Ht;
    if (norm) return DiscPad(As, At, *norm);

    const auto sideBars = [&] {
        const int64_t L = EvenHalf(Round(At * Hs) - source.width);
        return PadFilter(source.width, source.height, 0, 0, L, L);
    };
    const auto topBars = [&] {
        const int64_t T = EvenHalf(Round(Ws / At) - source.height);
        return PadFilter(source.width, source.height, T, T, 0, 0);
    };
    if (source.width > source.height) {
        return Round(Wt / As) > target.height ? sideBars() : topBars();
    }
    return Round(Ht * As) > target.width ? topBars() : sideBars();
}

}  // namespace output
