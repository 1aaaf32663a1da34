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

}  // namespace dialogs::theme
