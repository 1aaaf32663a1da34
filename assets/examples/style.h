#pragma once

// The shared look of the example pictures: one palette, one set of fonts, one outline weight,
// and the shape helpers every category draws with.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <cstdint>

namespace examples {

// The palette. Every picture takes its colours from here.
namespace colour {
inline const QColor Red{0xE0, 0x3A, 0x3E};
inline const QColor Crimson{0xB0, 0x1E, 0x2C};
inline const QColor Orange{0xF5, 0x7C, 0x20};
inline const QColor Amber{0xF9, 0xB2, 0x33};
inline const QColor Gold{0xD9, 0xA4, 0x1E};
inline const QColor Yellow{0xFF, 0xD8, 0x4D};
inline const QColor Green{0x3D, 0xAE, 0x5B};
inline const QColor Leaf{0x2E, 0x7D, 0x32};
inline const QColor Teal{0x14, 0xA3, 0xA3};
inline const QColor Sky{0x5B, 0xC0, 0xEB};
inline const QColor Blue{0x2D, 0x6C, 0xDF};
inline const QColor Navy{0x1D, 0x2B, 0x53};
inline const QColor Purple{0x7E, 0x57, 0xC2};
inline const QColor Pink{0xF0, 0x62, 0x92};
inline const QColor Rose{0xFF, 0xB3, 0xC6};
inline const QColor Brown{0x8D, 0x5B, 0x3A};
inline const QColor Tan{0xE8, 0xC3, 0x97};
inline const QColor Cream{0xFF, 0xF4, 0xDC};
inline const QColor White{0xFF, 0xFF, 0xFF};
inline const QColor Silver{0xC9, 0xD1, 0xDA};
inline const QColor Gray{0x8C, 0x96, 0xA3};
inline const QColor Slate{0x4A, 0x55, 0x68};
inline const QColor Ink{0x23, 0x26, 0x2E};
}  // namespace colour

// A palette colour with its alpha replaced.
QColor WithAlpha(const QColor& colour, int alpha);

enum class Face {
    Heading,    // bold sans serif for most lettering
    Condensed,  // narrow bold sans serif for long words
    Serif,      // bold serif for seals and certificates
    Mono,       // bold monospace for counters and codes
    Script,     // italic serif for greetings
};

QFont FontFor(Face face, qreal pixelSize = 100);

// A transparent picture ready to paint on.
QImage Canvas(int width, int height);

// A painter with antialiasing and smooth scaling turned on.
void Prepare(QPainter& painter);

// A canvas with its prepared painter; Done() ends the painting and gives the picture.
struct Drawing {
    QImage image;
    QPainter painter;
    Drawing(int width, int height) : image(Canvas(width, height)), painter(&image) {
        Prepare(painter);
    }
    QImage Done() {
        painter.end();
        return image;
    }
};

// The outline weight for a picture whose shorter side is `side` pixels.
qreal OutlineWidth(qreal side);

QPen OutlinePen(qreal width, const QColor& colour = colour::Ink);

// Glyph outlines of `text` scaled to fit `box` (keeping proportions) and centred in it.
QPainterPath TextPath(const QString& text, Face face, const QRectF& box);

// Fills `text` fitted into `box`; with a positive `outline` the letters get an outline of that
// width drawn behind them, so the outline never eats into the letters.
void DrawText(QPainter& painter, const QString& text, Face face, const QRectF& box,
              const QColor& fill, qreal outline = 0, const QColor& outlineColour = colour::Ink);

// Draws `path` with an outline behind the fill.
void FillOutlined(QPainter& painter, const QPainterPath& path, const QColor& fill, qreal outline,
                  const QColor& outlineColour = colour::Ink);

// Letters set along a circle, centred on the angle `centreDegrees` (0 is up, clockwise). Text
// on the lower half reads left to right when `lower` is set.
void ArcText(QPainter& painter, const QString& text, Face face, qreal pixelSize, QPointF centre,
             qreal radius, qreal centreDegrees, const QColor& fill, bool lower = false);

// Shapes.
QPainterPath Star(QPointF centre, qreal outer, qreal inner, int points, qreal degrees = 0);
QPainterPath Polygon(QPointF centre, qreal radius, int sides, qreal degrees = 0);
QPainterPath Heart(const QRectF& box);
QPainterPath Cloud(const QRectF& box);
QPainterPath Gear(QPointF centre, qreal outer, qreal inner, int teeth, qreal degrees = 0);
QPainterPath Ribbon(const QRectF& band, qreal tail);
QPainterPath Tag(const QRectF& box, qreal holeRadius);
QPainterPath Shield(const QRectF& box);
QPainterPath Drop(const QRectF& box);
QPainterPath Leaf(QPointF base, QPointF tip, qreal width);
QPainterPath RoundRect(const QRectF& box, qreal radius);
QPainterPath Circle(QPointF centre, qreal radius);
QPainterPath Ring(QPointF centre, qreal outer, qreal inner);
QPainterPath Arrow(QPointF from, QPointF to, qreal shaft, qreal head);

// Removes small flecks of paint the way a rubber stamp leaves gaps; the same seed gives the
// same wear.
void Wear(QImage& image, std::uint32_t seed, qreal amount);

// A soft dark shadow under the opaque parts, offset down and right.
void AddShadow(QImage& image, int offset, int blur, int alpha);

// Rotates the whole picture about its centre, keeping its size.
QImage Rotated(const QImage& image, qreal degrees);

}  // namespace examples
