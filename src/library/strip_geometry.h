#pragma once

#include <QRect>

namespace library {

// The thumbnail strip: one 66 x 66 cell per picture every 73 pixels, 9 pixels in from the
// left and 4 from the top, in a scrolling box 656 x 87.
inline constexpr int kCellSize = 66;
inline constexpr int kCellPitch = 73;
inline constexpr int kCellLeft = 9;
inline constexpr int kCellTop = 4;
inline constexpr int kStripHeight = 87;
inline constexpr int kBoxWidth = 656;

constexpr int CellLeft(int index) {
    return kCellLeft + kCellPitch * index;
}

constexpr QRect CellRect(int index) {
    return QRect(CellLeft(index), kCellTop, kCellSize, kCellSize);
}

// 73 per picture and 18 to spare.
constexpr int StripWidth(int count) {
    return kCellPitch * count + 18;
}

// The cell index under strip position x; the gap before a cell belongs to it.
constexpr int IndexAt(int x) {
    return x / kCellPitch;
}

}  // namespace library
