#pragma once

#include <QPoint>
#include <QRect>

// Where the shared controls of the editor windows sit, in client pixels. The knob and timeline
// arithmetic depends on the knob ranges, so those are fixed; the rest is this program's look.
namespace editors::editor_window_layout {

inline constexpr int kClientWidth = 896;
inline constexpr int kClientHeight = 585;

inline constexpr QRect kPreview{0, 24, 481, 361};

// Seek slider: the knob's top, the filled track's height and the track's right end.
inline constexpr int kSeekTop = 392;
inline constexpr QSize kKnobSize{13, 14};
inline constexpr int kSeekTrackRight = 473;

inline constexpr QPoint kPlace_Play{10, 414};
inline constexpr QPoint kPlace_Stop{42, 414};
inline constexpr QSize kPlayButtonSize{28, 28};
inline constexpr QRect kTimeLabel{80, 420, 60, 16};
inline constexpr QRect kSlashLabel{142, 420, 8, 16};
inline constexpr QRect kDurationLabel{152, 420, 60, 16};
inline constexpr QRect kSpeedCaption{268, 420, 86, 16};
inline constexpr QRect kSpeedBox{356, 416, 100, 24};

// Key buttons in one row under the play controls.
inline constexpr QSize kKeyButtonSize{68, 24};
inline constexpr int kKeyRowTop = 452;
inline constexpr int kAddKeyLeft = 10;
inline constexpr int kKeyButtonStep = 72;
inline constexpr QRect kShiftHint{310, 456, 420, 16};

// Scale switch: "Min." and "Sec." beside a switch that shows the scale in use.
inline constexpr QRect kMinCaption{776, 456, 30, 16};
inline constexpr QPoint kScaleSwitch{808, 453};
inline constexpr QSize kScaleSwitchSize{40, 22};
inline constexpr QRect kSecCaption{852, 456, 30, 16};

// The timeline's scroll box: 80 for the timeline plus the horizontal bar.
inline constexpr int kScrollBarHeight = 12;
inline constexpr QRect kScrollBox{0, 493, 896, 80 + kScrollBarHeight};

// Opacity and rotation knobs travel 551 .. 711; captions left, values under the track end.
inline constexpr int kOpacityTop = 306;
inline constexpr int kRotateTop = 350;
inline constexpr QRect kOpacityCaption{490, 305, 58, 16};
// Boxes to type the value in, under the right end of their own track: above it, the opacity
// box stood on the text editor's fade row and read as the fade's value.
inline constexpr QRect kOpacityValue{672, 323, 52, 22};
inline constexpr QRect kRotateCaption{490, 349, 58, 16};
inline constexpr QRect kRotateValue{672, 367, 52, 22};
inline constexpr QRect kRotateXCaption{490, 376, 58, 16};
inline constexpr QRect kRotateX{551, 373, 80, 22};
inline constexpr int kValueTrackRight = 724;

inline constexpr QRect kAddHint{490, 30, 250, 16};

}  // namespace editors::editor_window_layout
