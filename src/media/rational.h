#pragma once

namespace media {

// An exact ratio of two whole numbers, such as a frame rate of 30000/1001. A denominator of 0
// means the value is unknown.
struct Rational {
    int num = 0;
    int den = 0;

    double ToDouble() const { return den != 0 ? static_cast<double>(num) / den : 0.0; }
    friend bool operator==(const Rational&, const Rational&) = default;
};

// A picture size in pixels.
struct FrameSize {
    int width = 0;
    int height = 0;

    friend bool operator==(const FrameSize&, const FrameSize&) = default;
};

}  // namespace media
