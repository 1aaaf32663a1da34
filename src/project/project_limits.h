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

// Keys are added one click at a time on the timeline; a key a second for almost three hours.
inline constexpr qsizetype kMostKeys = 10000;

// Shape points are placed one click at a time in the shape editor. A curve is stroked along
// its whole length whenever its points move, and 1000 points zigzagging over a frame already
// take about a second.
inline constexpr qsizetype kMostShapePoints = 1000;

// Every key of a shape holds its own copy of the points; this many in all, the layer's and
// its keys', keep a shape to a few megabytes and its key steps quick.
inline constexpr qsizetype kMostKeyedPoints = 1000000;

// Each line of text is rasterised only where the frame shows it, so it costs at most one frame
// of pixels (two with a shadow); this many lines in all keep a frame to a bounded amount of
// drawing. Twenty layers of 100 lines, or all 200 layers of ten lines each.
inline constexpr qsizetype kMostTextLinesInAll = 2000;

}  // namespace project
