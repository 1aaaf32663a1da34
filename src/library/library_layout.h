#pragma once

#include <QRect>
#include <QSize>

#include "library/library_categories.h"
#include "library/strip_geometry.h"

// Where the picture library window puts its controls, in client pixels.
namespace library::layout {

inline constexpr int kClientWidth = 656;
inline constexpr int kClientHeight = 188;

// Eleven category buttons in one row across the top, one pixel apart.
inline constexpr QSize kCategorySize(58, 40);
inline constexpr int kCategoryTop = 5;
inline constexpr int kCategoryLeft = 4;
inline constexpr int kCategoryPitch = 59;

constexpr QRect CategoryPlace(int category) {
    return QRect(QPoint(kCategoryLeft + kCategoryPitch * category, kCategoryTop), kCategorySize);
}

// The strip's box spans the window.
inline constexpr QRect kStripBox(0, 50, kBoxWidth, kStripHeight);

// The bottom row: adding and deleting on the left, a hint, confirming on the right.
inline constexpr QRect kBrowseButton(8, 146, 92, 32);
inline constexpr QRect kDeleteButton(104, 146, 92, 32);
inline constexpr QRect kHint(204, 146, 260, 32);
inline constexpr QRect kOkButton(468, 146, 88, 32);
inline constexpr QRect kCancelButton(560, 146, 88, 32);

}  // namespace library::layout
