#pragma once

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QSize>
#include <QString>

namespace library {

// The picture of a category, in one colour, scaled to `box`.
void PaintCategoryIcon(int category, QPainter& painter, const QRectF& box, const QColor& ink);

// A four-state ImageButton picture for a category: its icon above its name. The fourth
// state, which a disabled button shows, marks the current category on an accent-edged plate
// rather than greying it out.
QImage CategoryButtonStrip(int category, QSize stateSize);

// The window's background: the theme colour with a rule under the category row.
QImage LibraryBackground();

}  // namespace library
