#pragma once

#include <QtGlobal>

// How much a project file may ask for. Each bound lies far beyond what the program's windows
// make, so only a damaged or hostile file meets one; it is refused at once instead of taking
// minutes and gigabytes to load and draw.
namespace project {

// A saved project is a few kilobytes; anything this big is no project and is left unparsed.
inline constexpr qint64 kLargestProjectBytes = qint64{16} * 1024 * 1024;

// Layers are added one by one in the layer list, and a real job holds a handful.
inline constexpr qsizetype kMostLayers = 200;

// A text watermark is a few lines (a name, a date, a notice); 100 already fill any frame.
inline constexpr qsizetype kMostTextLines = 100;

// A few hundred characters already run past any frame; UTF-16 units, as Qt's editors count.
inline constexpr qsizetype kLongestTextLine = 1000;

}  // namespace project
