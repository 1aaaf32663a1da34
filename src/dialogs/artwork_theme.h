#pragma once

#include <QRgb>

// Colours of the program's painted artwork: a dark slate window with light icons and
// one warm accent. Windows paint their background with kWindow so that the opaque
// button pictures sit on it without a seam.
namespace dialogs::theme {

inline constexpr QRgb kWindow = qRgb(0x1b, 0x20, 0x28);
inline constexpr QRgb kPlateTop = qRgb(0x35, 0x3d, 0x4a);
inline constexpr QRgb kPlateBottom = qRgb(0x27, 0x2d, 0x37);
inline constexpr QRgb kPlateEdge = qRgb(0x48, 0x52, 0x61);
inline constexpr QRgb kInk = qRgb(0xe9, 0xed, 0xf2);
inline constexpr QRgb kInkDim = qRgb(0x9a, 0xa4, 0xb2);
inline constexpr QRgb kAccent = qRgb(0xe0, 0x7b, 0x39);
inline constexpr QRgb kAccentLight = qRgb(0xf6, 0xa8, 0x5e);
inline constexpr QRgb kAccentDeep = qRgb(0xb5, 0x3f, 0x24);
inline constexpr QRgb kDanger = qRgb(0xd9, 0x53, 0x4f);
// Where text is typed and boxes are ticked.
inline constexpr QRgb kBase = qRgb(0x12, 0x16, 0x1c);
// The edge of anything that can be clicked: at least 3:1 against the window.
inline constexpr QRgb kControlEdge = qRgb(0x7a, 0x85, 0x96);
// Text and marks on the accent: white on it would fall short of 4.5:1.
inline constexpr QRgb kInkOnAccent = qRgb(0x12, 0x16, 0x1c);

}  // namespace dialogs::theme
