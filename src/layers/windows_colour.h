#pragma once

#include <QRgb>
#include <cstdint>

namespace layers {

// Layer colours are stored as the colour dialogs give them: 0x00BBGGRR, or a system colour
// (0x80000000 | index). Resolved to an opaque RGB value only when drawing.
QRgb ColourToRgb(uint32_t colour);

// `colour` resolved, with alpha `alpha`.
QRgb ColourToArgb(uint32_t colour, int alpha);

}  // namespace layers
