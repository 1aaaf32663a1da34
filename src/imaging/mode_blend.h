#pragma once

#include <QImage>
#include <QRect>
#include <cstdint>

#include "imaging/image24.h"
#include "imaging/mask_spans.h"

namespace imaging {

// How a picture's channel s mixes with the frame's channel d before the mask blend.
enum class BlendMode : int32_t {
    Normal = 0,       // s
    LinearDodge = 1,  // min(255, s + d)
    LinearBurn = 2,   // s + d - 255 when s + d > 254, else 0
    Multiply = 3,     // s * d / 255
    Screen = 4,       // s + d - s * d / 255
    Lighten = 5,      // max(s, d)
    Darken = 6,       // min(s, d)
    Exclusion = 7,    // s + d - s * d / 128
    Difference = 8,   // |s - d|
};
inline constexpr int kBlendModes = 9;

// The mode's result for one channel (integer divisions); out-of-range indices act as Normal.
uint8_t ModeResult(BlendMode mode, uint8_t s, uint8_t d);

// MaskBlend with the blend mode applied first: each colour channel s becomes the mode's result
// for s and the frame's channel d, then a = max(0, mask + opacity - 255) and
// frame := d + floor(a * (result - d) / 256), exactly as the BlendTable gives it.
void ModeBlend(Image24& frame, const Image24& colour, const Image24& mask, int px, int py,
               uint8_t opacity, BlendMode mode);
void ModeBlend(QImage& frame, const Image24& colour, const Image24& mask, int px, int py,
               uint8_t opacity, BlendMode mode);
// At (0, 0), only inside `spans` (made from `mask`); the pixels outside them have a black mask
// and would stay as they are anyway.
void ModeBlend(QImage& frame, const Image24& colour, const Image24& mask, const MaskSpans& spans,
               uint8_t opacity, BlendMode mode);

// RotateMaskBlend with the blend mode: colour and mask are sampled exactly as RotateMaskBlend
// samples them (bilinear, each channel rounded and clamped), then blended as in ModeBlend. A
// positive angle turns the picture clockwise on the screen, about (cx, cy) with the picture
// centred on the frame's centre.
void RotateModeBlend(Image24& frame, const Image24& colour, const Image24& mask, int cx, int cy,
                     double angle, uint8_t opacity, BlendMode mode);
void RotateModeBlend(QImage& frame, const Image24& colour, const Image24& mask, int cx, int cy,
                     double angle, uint8_t opacity, BlendMode mode);

// The picture's top-left corner placed on the frame point (qx, qy) and the picture turned about
// that corner by `angle` (positive: clockwise on the screen), sampled and blended as in
// RotateModeBlend. Only the frame pixels the turned picture can reach are visited.
void RotateModeBlendAt(QImage& frame, const Image24& colour, const Image24& mask, int qx, int qy,
                       double angle, uint8_t opacity, BlendMode mode);

// The rectangle of frame pixels that a picture of width x height turned by `angle` about its
// top-left corner at (qx, qy) can reach, clipped to the frame; empty when it misses the frame.
QRect TurnedReach(int frameWidth, int frameHeight, int width, int height, int qx, int qy,
                  double angle);

}  // namespace imaging
