/*
 * Converts between knob positions in pixels and the opacity and rotation values of a layer, in
 * both directions. A drag first becomes a clamped knob position, then a value that is written
 * through KeyedLayer, and the label text comes back to the caller. ControlsFor goes the other way
 * and sets all controls from a placement. Positions count from kKnobLeftMin, which each conversion
 * takes off or adds back.
 */
#include "editors/model/knob_arithmetic.h"

#include <algorithm>
#include <cmath>

namespace editors {
namespace {

// The knob's 160 pixels cover 255 opacity steps or 360 degrees.
constexpr double kOpacityPerPixel = 1.59375;
constexpr double kDegreesPerPixel = 2.25;
constexpr double kPixelsPerOpacity = 160.0 / 255.0;
constexpr double kPercentPerOpacity = 100.0 / 255.0;
constexpr double kPixelsPerDegree = 160.0 / 360.0;

// Under the default rounding mode a tie goes to the even number: 80 pixels of opacity give 127.5,
// which becomes 128, and 128 leads back to 80 pixels.
int64_t Round(double value) {
    return static_cast<int64_t>(std::nearbyint(value));
}

}  // namespace

int32_t DraggedKnobLeft(int32_t knobLeft, int32_t mouseX, int32_t lastMouseX, int32_t lowest,
                        int32_t highest) {
    // Moves the knob by the mouse's way since the last event: knob at 100, mouse from 50 to 57,
    // gives 107. The sum is made in 64 bits so that it can not overflow before it is clamped.
    const int64_t left = int64_t{mouseX} + knobLeft - lastMouseX;
    return static_cast<int32_t>(std::clamp<int64_t>(left, lowest, highest));
}

int32_t DraggedValueKnobLeft(int32_t knobLeft, int32_t mouseX, int32_t lastMouseX) {
    return DraggedKnobLeft(knobLeft, mouseX, lastMouseX, kKnobLeftMin, kKnobLeftMax);
}

int32_t OpacityOfKnob(int32_t knobLeft) {
    return static_cast<int32_t>(Round((knobLeft - kKnobLeftMin) * kOpacityPerPixel));
}

int32_t RotationDialOfKnob(int32_t knobLeft) {
    return static_cast<int32_t>(Round((knobLeft - kKnobLeftMin) * kDegreesPerPixel));
}

int64_t RotationOfKnob(int32_t knobLeft, int32_t rotateX) {
    // Rounded once, after multiplying, so the result need not be the rounded dial times rotateX:
    // one pixel with rotateX 3 gives 6.75, so 7, while the dial shows 2.
    return Round((knobLeft - kKnobLeftMin) * kDegreesPerPixel * rotateX);
}

int32_t OpacityKnobLeft(int32_t opacity) {
    return static_cast<int32_t>(Round(opacity * kPixelsPerOpacity)) + kKnobLeftMin;
}

int32_t OpacityPercent(int32_t opacity) {
    return static_cast<int32_t>(Round(opacity * kPercentPerOpacity));
}

int32_t OpacityOfPercent(int32_t percent) {
    // Percent is cut to 0 to 100 first, which keeps the result within 0 to 255. For example 25
    // gives 63.75, so 64, and 64 shows as 25 again.
    return static_cast<int32_t>(Round(std::clamp(percent, 0, 100) / kPercentPerOpacity));
}

int32_t RotationKnobLeft(int32_t rotationDial) {
    return static_cast<int32_t>(Round(rotationDial * kPixelsPerDegree)) + kKnobLeftMin;
}

int64_t RotateXOf(int64_t rotation, int32_t rotationDial) {
    // A dial at 0 says nothing about the factor and would divide by zero, so 1 is used. Otherwise
    // 540 with a dial of 180 gives 3; a remainder is dropped.
    return rotationDial != 0 ? rotation / rotationDial : 1;
}

KnobControls ControlsFor(const Placement& placement) {
    KnobControls controls;
    controls.X = placement.X;
    controls.Y = placement.Y;
    controls.OpacityLeft = OpacityKnobLeft(placement.Opacity);
    controls.OpacityLabel = QString::number(OpacityPercent(placement.Opacity));
    controls.RotateLeft = RotationKnobLeft(placement.RotationDial);
    controls.RotationLabel = QString::number(placement.RotationDial);
    controls.RotateX = RotateXOf(placement.Rotation, placement.RotationDial);
    return controls;
}

QString ApplyOpacityKnob(KeyedLayer& layer, int32_t knobLeft) {
    const int32_t opacity = OpacityOfKnob(knobLeft);
    layer.SetOpacity(opacity);
    return QString::number(OpacityPercent(opacity));
}

QString ApplyRotationKnob(KeyedLayer& layer, int32_t knobLeft, int32_t rotateX) {
    const int32_t dial = RotationDialOfKnob(knobLeft);
    // The layer gets the full rotation and the dial together, since RotateXOf later finds the
    // factor from the two. The label shows the dial only.
    layer.SetRotation(RotationOfKnob(knobLeft, rotateX), dial);
    return QString::number(dial);
}

}  // namespace editors
