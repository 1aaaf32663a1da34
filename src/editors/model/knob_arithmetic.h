#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "editors/model/keyed_layer.h"

namespace editors {

// The opacity and rotation knobs travel 160 pixels, from left 551 to left 711.
inline constexpr int32_t kKnobLeftMin = 551;
inline constexpr int32_t kKnobLeftMax = 711;
// ROTATE_X, the whole-turn multiplier of the rotation dial.
inline constexpr int32_t kRotateXMin = 1;
inline constexpr int32_t kRotateXMax = 10000;

// A knob's new left after the mouse moved from `lastMouseX` to `mouseX` (screen pixels), kept
// within lowest .. highest: a quick move past an end leaves the knob at that end.
int32_t DraggedKnobLeft(int32_t knobLeft, int32_t mouseX, int32_t lastMouseX, int32_t lowest,
                        int32_t highest);
// The same for the opacity and rotation knobs, which stop at 551 and 711.
int32_t DraggedValueKnobLeft(int32_t knobLeft, int32_t mouseX, int32_t lastMouseX);

// Knob place to value.
int32_t OpacityOfKnob(int32_t knobLeft);       // 0 .. 255
int32_t RotationDialOfKnob(int32_t knobLeft);  // 0 .. 360
int64_t RotationOfKnob(int32_t knobLeft, int32_t rotateX);

// Value to knob place and label.
int32_t OpacityKnobLeft(int32_t opacity);
int32_t OpacityPercent(int32_t opacity);
int32_t OpacityOfPercent(int32_t percent);  // 0 .. 100 to 0 .. 255
int32_t RotationKnobLeft(int32_t rotationDial);
// The multiplier that reproduces a keyed rotation from its dial; 1 when the dial is at 0.
int64_t RotateXOf(int64_t rotation, int32_t rotationDial);

// What the shared controls show for a layer's live settings or one of its keys.
struct KnobControls {
    double X = 0;
    double Y = 0;
    int32_t OpacityLeft = kKnobLeftMin;
    QString OpacityLabel;  // percent
    int32_t RotateLeft = kKnobLeftMin;
    QString RotationLabel;  // degrees of the dial
    int64_t RotateX = 1;
    bool operator==(const KnobControls&) const = default;
};
KnobControls ControlsFor(const Placement& placement);

// A knob drag writes the value into the live settings and into the selected key; these
// return the label to show.
QString ApplyOpacityKnob(KeyedLayer& layer, int32_t knobLeft);
QString ApplyRotationKnob(KeyedLayer& layer, int32_t knobLeft, int32_t rotateX);

}  // namespace editors
