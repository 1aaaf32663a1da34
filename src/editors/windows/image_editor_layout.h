#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where the image editor's own controls sit, in client pixels: the thumbnail with the picture
// button, the presets and the position boxes beside it, the size and tile knobs under it. The
// knob ranges are fixed by their arithmetic; the rest is this look.
namespace editors::image_editor_layout {

inline constexpr QRect kAddButton{744, 22, 144, 28};
inline constexpr QRect kEffectBox{744, 54, 144, 22};

inline constexpr QRect kThumbnail{490, 54, 120, 120};
inline constexpr QRect kPictureButton{618, 54, 122, 26};
// The nine presets, three rows of three, with the position boxes to their right.
inline constexpr QPoint kPresetOrigin{618, 88};
inline constexpr QSize kPresetSize{18, 18};
inline constexpr int kPresetStep = 20;
inline constexpr QRect kXBox{680, 88, 60, 22};
inline constexpr QRect kYBox{680, 114, 60, 22};
inline constexpr QRect kKeepLoop{618, 152, 122, 18};

// Width and height: caption, value, then the knob on 669 .. 711; the lock joins the rows.
inline constexpr QRect kWidthCaption{490, 182, 44, 16};
// Boxes to type the sizes in, between the captions and the lock.
inline constexpr QRect kWidthValue{536, 179, 52, 22};
inline constexpr int kWidthKnobTop = 183;
inline constexpr QRect kWidthTrack{669, 189, 55, 2};
inline constexpr QRect kHeightCaption{490, 206, 44, 16};
inline constexpr QRect kHeightValue{536, 203, 52, 22};
inline constexpr int kHeightKnobTop = 207;
inline constexpr QRect kHeightTrack{669, 213, 55, 2};
inline constexpr QRect kSizeLock{630, 188, 24, 24};

// The tile list, then the gap's caption and value and its knob on 639 .. 711.
inline constexpr QRect kTileBox{490, 230, 84, 22};
inline constexpr QRect kGapCaption{580, 233, 26, 16};
inline constexpr QRect kGapValue{606, 233, 28, 16};
inline constexpr int kGapKnobTop = 234;
inline constexpr QRect kGapTrack{639, 240, 85, 2};

inline constexpr QRect kAutoSize{490, 258, 250, 18};

inline constexpr QRect kCloseButton{652, 414, 80, 28};

}  // namespace editors::image_editor_layout
