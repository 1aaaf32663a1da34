#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where the text editor's own controls sit, in client pixels, between the preview and the
// layer list. The tile gap knob's range is fixed by its arithmetic; the rest is this look.
namespace editors::text_editor_layout {

inline constexpr QRect kAddButton{744, 22, 144, 28};
inline constexpr QRect kMemo{490, 54, 230, 71};
inline constexpr QRect kFontButton{490, 130, 76, 24};
inline constexpr QRect kXCaption{490, 160, 14, 16};
inline constexpr QRect kXBox{504, 157, 66, 22};
inline constexpr QRect kYCaption{576, 160, 14, 16};
inline constexpr QRect kYBox{590, 157, 66, 22};
// The nine presets, three rows of three.
inline constexpr QPoint kPresetOrigin{664, 130};
inline constexpr QSize kPresetSize{18, 18};
inline constexpr int kPresetStep = 20;
inline constexpr QRect kAutoSize{490, 192, 250, 18};

inline constexpr QRect kTileBox{490, 214, 84, 22};
inline constexpr QRect kGapCaption{580, 217, 26, 16};
inline constexpr int kGapKnobTop = 218;
inline constexpr QRect kGapTrack{639, 224, 85, 2};
inline constexpr QRect kGapValue{606, 217, 28, 16};

inline constexpr QRect kScrollCheck{490, 241, 118, 18};
inline constexpr QRect kScrollDirection{614, 238, 96, 22};
inline constexpr QRect kSpeedCaption{490, 266, 40, 16};
inline constexpr QRect kSpeedBox{532, 264, 54, 20};
inline constexpr QRect kBoxCaption{594, 266, 30, 16};
inline constexpr QRect kBoxSize{626, 264, 54, 20};
// Loop, fade out and fade in, each a box with its caption after it.
inline constexpr int kScrollChecksTop = 287;
inline constexpr int kScrollCheckLefts[] = {490, 542, 612};
inline constexpr int kScrollCaptionWidths[] = {30, 50, 44};

inline constexpr QRect kCloseButton{652, 414, 80, 28};

}  // namespace editors::text_editor_layout
