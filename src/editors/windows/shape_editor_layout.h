#pragma once

#include <QPoint>
#include <QRect>

// Where the shape editor's own controls sit, in client pixels, between the preview and the
// layer list: the line's colour and width, then each shape type's radio heading the options
// of that type.
namespace editors::shape_editor_layout {

inline constexpr QRect kAddButton{744, 22, 144, 28};

inline constexpr QRect kColourCaption{490, 60, 40, 16};
inline constexpr QRect kColour{532, 59, 30, 18};
inline constexpr QRect kWidthCaption{586, 60, 40, 16};
inline constexpr QRect kWidth{628, 57, 64, 22};

// Line segments: the radio, then arrow and closing, then the fill.
inline constexpr QRect kLineRadio{490, 88, 160, 18};
inline constexpr QRect kLineArrow{506, 110, 60, 18};
inline constexpr QRect kLineArrowSizeCaption{568, 111, 28, 16};
inline constexpr QRect kLineArrowSize{598, 108, 56, 22};
inline constexpr QRect kLineClose{664, 110, 70, 18};
inline constexpr QRect kLineFill{506, 134, 50, 18};
inline constexpr QRect kLineFillColour{558, 134, 30, 18};

inline constexpr QRect kCurveRadio{490, 162, 160, 18};
inline constexpr QRect kCurveArrow{506, 184, 60, 18};
inline constexpr QRect kCurveArrowSizeCaption{568, 185, 28, 16};
inline constexpr QRect kCurveArrowSize{598, 182, 56, 22};

inline constexpr QRect kRectangleRadio{490, 214, 110, 18};
inline constexpr QRect kRectangleFill{606, 214, 50, 18};
inline constexpr QRect kRectangleFillColour{658, 214, 30, 18};

inline constexpr QRect kEllipseRadio{490, 240, 110, 18};
inline constexpr QRect kEllipseFill{606, 240, 50, 18};
inline constexpr QRect kEllipseFillColour{658, 240, 30, 18};

inline constexpr QRect kCloseButton{652, 414, 80, 28};

}  // namespace editors::shape_editor_layout
