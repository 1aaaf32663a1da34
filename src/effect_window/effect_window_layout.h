#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where the effect window's controls sit, in client pixels. The two sliders' thumb ranges are
// fixed by their scales (seek_arithmetic.h, effect_scales.h); the rest is this program's look.
namespace effect_window::layout {

inline constexpr int kClientWidth = 654;
inline constexpr int kClientHeight = 456;

// Image32, the untouched frame, and Image, the frame through the effects, side by side under
// their captions.
inline constexpr QRect kOriginalCaption{4, 4, 322, 18};
inline constexpr QRect kOriginalView{4, 24, 322, 240};
inline constexpr QRect kEffectCaption{330, 4, 320, 18};
inline constexpr QRect kEffectView{330, 24, 320, 240};

// Thumbs of both sliders; grooves run from a thumb's first place to past its last.
inline constexpr QSize kThumbSize{13, 14};
inline constexpr int kSeekTop = 272;
inline constexpr int kSeekGrooveRight = 621;

inline constexpr QSize kPlayButtonSize{28, 28};
inline constexpr QPoint kPlace_Play{4, 294};
inline constexpr QPoint kPlace_Stop{36, 294};

// The mirror and flip toggles, each two pictures in one place.
inline constexpr QRect kMirrorToggle{458, 294, 94, 28};
inline constexpr QRect kFlipToggle{556, 294, 94, 28};

inline constexpr int kSeparatorTop = 332;

// The nine effect buttons in one row, with a mark under the chosen one.
inline constexpr QSize kEffectButtonSize{70, 26};
inline constexpr int kEffectRowTop = 342;
inline constexpr int kEffectRowLeft = 4;
inline constexpr int kEffectButtonStep = 72;
inline constexpr int kChosenMarkTop = 370;
inline constexpr int kChosenMarkHeight = 3;

// The effect slider: the chosen effect's name on the left, its value on the right.
inline constexpr int kEffectSliderTop = 386;
inline constexpr int kEffectGrooveRight = 538;
inline constexpr QRect kEffectNameLabel{4, 384, 96, 18};
inline constexpr QRect kValueLabel{542, 384, 40, 18};
inline constexpr QRect kResetButton{590, 380, 60, 26};

inline constexpr QRect kResetAllButton{4, 420, 86, 28};
inline constexpr QRect kOkButton{492, 420, 76, 28};
inline constexpr QRect kCancelButton{574, 420, 76, 28};

}  // namespace effect_window::layout
