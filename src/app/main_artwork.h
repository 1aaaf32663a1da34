#pragma once

#include <QColor>
#include <QImage>

// The main window's pictures, painted at start-up in the program's dark theme.
namespace main_artwork {

inline const QColor kAccent{0xe0, 0x7b, 0x39};

// 837 x 520 background of the whole client area.
QImage Background();
// 404 x 81 job row, unselected and selected.
QImage RowNormal();
QImage RowSelected();
// 435 x 408 shading picture that the list is multiplied with.
QImage ListShade();
// Filled part of the seek and volume bars, stretched to the wanted width.
QImage BarFill(int height);
// `side` x `side` glyph of the minimise-to-tray button: an arrow down into a tray.
QImage ToTrayGlyph(int side);

}  // namespace main_artwork
