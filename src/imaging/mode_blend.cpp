/*
 * Blends a picture onto a frame with a choice of blend modes, weighted by mask and opacity. Mix
 * holds the formula of each mode for one channel, ModeRun applies it along a run of pixels, and
 * RunFor picks the ModeRun made for the frame's pixel size and the mode. The public functions pass
 * that pointer to the placing, span or turning routines of blend_rows, which do the clipping.
 * RotateModeBlendAt differs in sampling only the box that TurnedReach finds, then blending it as
 * an ordinary placed picture.
 */
#include "imaging/mode_blend.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "imaging/blend_rows.h"
#include "imaging/pixel_rows.h"
#include "imaging/rotate_sample.h"
#include "imaging/sampled_sources.h"

namespace imaging {

namespace {

// Combines a picture channel `s` with a frame channel `d`, both 0..255, at full strength. With s =
// 200 and d = 100, LinearBurn gives 45, Multiply 20000 / 255 = 78, Screen 300 - 78 = 222 and
// Exclusion 300 - 156 = 144. A mode without a branch here gives `s`, which is how Normal works.
template <BlendMode Mode>
inline int Mix(int s, int d) {
    if constexpr (Mode == BlendMode::LinearDodge) return std::min(255, s + d);
    if constexpr (Mode == BlendMode::LinearBurn) return s + d > 254 ? s + d - 255 : 0;
    if constexpr (Mode == BlendMode::Multiply) return s * d / 255;
    if constexpr (Mode == BlendMode::Screen) return s + d - s * d / 255;
    if constexpr (Mode == BlendMode::Lighten) return std::max(s, d);
    if constexpr (Mode == BlendMode::Darken) return std::min(s, d);
    // Never leaves 0..255 for channel values, but the clamp keeps that a local fact.
    if constexpr (Mode == BlendMode::Exclusion) return std::clamp(s + d - s * d / 128, 0, 255);
    if constexpr (Mode == BlendMode::Difference) return std::abs(s - d);
    return s;
}

// One run of pixels: the mode's result, then frame + floor(a * (result - frame) / 256), the
// BlendTable entry computed in place so the loop stays in vector registers.
template <BlendMode Mode, int Step>
void ModeRun(uint8_t* f, const uint8_t* c, const uint8_t* m, int count, int threshold) {
    // The frame advances by Step while only three channels are written, so the fourth byte of a
    // 32-bit pixel keeps its value.
    for (; count > 0; --count, c += 3, m += 3, f += Step) {
        for (int channel = 0; channel < 3; ++channel) {
            // Each channel has its own mask value; at or below the threshold the weight is 0 and
            // the channel is written back unchanged.
            const int alpha = std::max(0, m[channel] - threshold);
            const int d = f[channel];
            const int result = Mix<Mode>(c[channel], d);
            // The shift floors, so rises and falls differ slightly: at weight 255 a difference of
            // 100 adds 99, while -100 takes off the full 100. The step never passes `result`, so
            // the sum stays within 0..255 and the cast loses nothing.
            f[channel] = static_cast<uint8_t>(d + ((alpha * (result - d)) >> 8));
        }
    }
}

using RunFunction = RowBlender;

// Mode and step become template arguments here, so the choice is made once per blend and not for
// each pixel. Normal and any value not listed share the default.
template <int Step>
RunFunction RunFor(BlendMode mode) {
    switch (mode) {
        case BlendMode::LinearDodge:
            return ModeRun<BlendMode::LinearDodge, Step>;
        case BlendMode::LinearBurn:
            return ModeRun<BlendMode::LinearBurn, Step>;
        case BlendMode::Multiply:
            return ModeRun<BlendMode::Multiply, Step>;
        case BlendMode::Screen:
            return ModeRun<BlendMode::Screen, Step>;
        case BlendMode::Lighten:
            return ModeRun<BlendMode::Lighten, Step>;
        case BlendMode::Darken:
            return ModeRun<BlendMode::Darken, Step>;
        case BlendMode::Exclusion:
            return ModeRun<BlendMode::Exclusion, Step>;
        case BlendMode::Difference:
            return ModeRun<BlendMode::Difference, Step>;
        default:
            return ModeRun<BlendMode::Normal, Step>;
    }
}

// Any step other than 4 is treated as three bytes per pixel.
RunFunction RunFor(int step, BlendMode mode) {
    return step == 4 ? RunFor<4>(mode) : RunFor<3>(mode);
}

}  // namespace

// Gives the mode's result for one channel before mask and opacity. It uses the same Mix as the
// runs, so the two agree; a new mode needs a case here and in RunFor, or it acts as Normal.
uint8_t ModeResult(BlendMode mode, uint8_t s, uint8_t d) {
    switch (mode) {
        case BlendMode::LinearDodge:
            return static_cast<uint8_t>(Mix<BlendMode::LinearDodge>(s, d));
        case BlendMode::LinearBurn:
            return static_cast<uint8_t>(Mix<BlendMode::LinearBurn>(s, d));
        case BlendMode::Multiply:
            return static_cast<uint8_t>(Mix<BlendMode::Multiply>(s, d));
        case BlendMode::Screen:
            return static_cast<uint8_t>(Mix<BlendMode::Screen>(s, d));
        case BlendMode::Lighten:
            return static_cast<uint8_t>(Mix<BlendMode::Lighten>(s, d));
        case BlendMode::Darken:
            return static_cast<uint8_t>(Mix<BlendMode::Darken>(s, d));
        case BlendMode::Exclusion:
            return static_cast<uint8_t>(Mix<BlendMode::Exclusion>(s, d));
        case BlendMode::Difference:
            return static_cast<uint8_t>(Mix<BlendMode::Difference>(s, d));
        default:
            return s;
    }
}

void ModeBlend(Image24& frame, const Image24& colour, const Image24& mask, int px, int py,
               uint8_t opacity, BlendMode mode) {
    const PixelRows rows = RowsOf(frame);
    BlendPlaced(rows, colour, mask, px, py, opacity, RunFor(rows.PixelBytes, mode));
}

void ModeBlend(QImage& frame, const Image24& colour, const Image24& mask, int px, int py,
               uint8_t opacity, BlendMode mode) {
    const PixelRows rows = RowsOf(frame);
    BlendPlaced(rows, colour, mask, px, py, opacity, RunFor(rows.PixelBytes, mode));
}

void ModeBlend(QImage& frame, const Image24& colour, const Image24& mask, const MaskSpans& spans,
               uint8_t opacity, BlendMode mode) {
    // Skipping the pixels outside the spans is right for every mode, because a black mask gives
    // weight 0 whatever Mix returns.
    const PixelRows rows = RowsOf(frame);
    BlendInSpans(rows, colour, mask, spans, opacity, RunFor(rows.PixelBytes, mode));
}

void RotateModeBlend(Image24& frame, const Image24& colour, const Image24& mask, int cx, int cy,
                     double angle, uint8_t opacity, BlendMode mode) {
    const PixelRows rows = RowsOf(frame);
    BlendTurned(rows, colour, mask, cx, cy, angle, opacity, RunFor(rows.PixelBytes, mode));
}

void RotateModeBlend(QImage& frame, const Image24& colour, const Image24& mask, int cx, int cy,
                     double angle, uint8_t opacity, BlendMode mode) {
    const PixelRows rows = RowsOf(frame);
    BlendTurned(rows, colour, mask, cx, cy, angle, opacity, RunFor(rows.PixelBytes, mode));
}

// Returns the frame-clipped box that holds the picture turned with its top-left corner at (qx,
// qy), or an empty rectangle when nothing can land. A 100 x 50 picture at 90 degrees about (200,
// 200) covers columns 150 to 200 and rows 200 to 300, which the margin widens to 148..202 and
// 198..302.
QRect TurnedReach(int frameWidth, int frameHeight, int width, int height, int qx, int qy,
                  double angle) {
    if (width <= 0 || height <= 0) return {};
    // The sampler turns frame offsets by -angle into the picture; a picture corner (X, Y)
    // therefore lands at (X c + Y s, -X s + Y c) from (qx, qy).
    const double radians = -angle * std::numbers::pi / 180.0;
    const double s = std::sin(radians);
    const double c = std::cos(radians);
    // The extremes start at 0 because the picture's own corner (0, 0) stays at offset (0, 0) at
    // any angle; the loop adds the other three.
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (const auto& [x, y] : {std::pair<double, double>{width, 0.0},
                               {0.0, height},
                               {static_cast<double>(width), static_cast<double>(height)}}) {
        const double u = x * c + y * s;
        const double v = -x * s + y * c;
        minX = std::min(minX, u);
        maxX = std::max(maxX, u);
        minY = std::min(minY, v);
        maxY = std::max(maxY, v);
    }
    // Two pixels of margin cover the rounding of the source position; clipped to the frame
    // in reals, as a corner far off it does not fit an int.
    const auto clip = [](double value, int size) {
        return static_cast<int>(std::clamp(value, 0.0, static_cast<double>(std::max(0, size))));
    };
    // Near sides round down and far sides up, so the box can only grow; right and bottom are
    // exclusive.
    const int left = clip(std::floor(qx + minX) - 2, frameWidth);
    const int top = clip(std::floor(qy + minY) - 2, frameHeight);
    const int right = clip(std::ceil(qx + maxX) + 2, frameWidth);
    const int bottom = clip(std::ceil(qy + maxY) + 2, frameHeight);
    if (left >= right || top >= bottom) return {};
    return QRect(left, top, right - left, bottom - top);
}

void RotateModeBlendAt(QImage& frame, const Image24& colour, const Image24& mask, int qx, int qy,
                       double angle, uint8_t opacity, BlendMode mode) {
    // Checked before the reach is worked out, so a frame of another format is left as it is and
    // costs no sampling.
    if (opacity == 0 || !HoldsRgb32(frame)) return;
    const QRect reach =
        TurnedReach(frame.width(), frame.height(), std::min(colour.Width(), mask.Width()),
                    std::min(colour.Height(), mask.Height()), qx, qy, angle);
    if (reach.isEmpty()) return;
    Image24 sampledColour;
    Image24 sampledMask;
    RotateSampleWindow(ImagePairSource(colour, mask), reach.x(), reach.y(), reach.width(),
                       reach.height(), qx, qy, qx, qy, angle, sampledColour, sampledMask);
    // The sampled pictures cover only the box, so they go back at its corner and not at (0, 0).
    ModeBlend(frame, sampledColour, sampledMask, reach.x(), reach.y(), opacity, mode);
}

}  // namespace imaging
