#pragma once

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QSize>
#include <QString>
#include <functional>

namespace dialogs {

// Paints a glyph in its normal look into `box` on a transparent layer.
using GlyphPainter = std::function<void(QPainter& painter, const QRectF& box)>;

// A four-state picture for ImageButton: normal; hot (lighter, with an accent glow);
// pressed (darker, 1 px down and right); disabled (grey, faded into the background).
// The result is an opaque 24-bit strip of 4 * width by height on the window colour.
QImage MakeFourStateStrip(QSize stateSize, const GlyphPainter& paintGlyph);

// A four-state strip whose glyph is a caption in bold type of `pointSize` points.
QImage CaptionButtonStrip(QSize stateSize, const QString& caption, int pointSize = 8);

}  // namespace dialogs
