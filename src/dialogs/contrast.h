#pragma once

#include <QRgb>

namespace dialogs {

// The relative luminance of an sRGB colour, 0 (black) .. 1 (white), as WCAG 2 defines it.
double RelativeLuminance(QRgb colour);
// The contrast ratio of two colours, 1 .. 21, as WCAG 2 defines it: text wants 4.5, the
// edges and states of controls 3.
double ContrastRatio(QRgb first, QRgb second);

}  // namespace dialogs
