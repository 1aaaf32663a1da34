/*
 * Paints the rectangular stamp and the round seal, and builds a scalloped outline as a path. Both
 * pictures start as a transparent Canvas, draw borders and lettering through the helpers of
 * style.h under a painter tilted about the middle, and end that painter before Wear erases specks
 * from the finished image. Measures are fractions of the stamp's height or the seal's side, so a
 * look keeps its proportions at another size.
 */
#include "stamps.h"

#include <QtMath>
#include <cmath>

namespace examples {

// The absolute cosine gives one rounded bump for each turn of 2π/bumps: the edge touches radius at
// the middle of a bump and falls to radius - depth at the sharp notch between two. With 12
// segments to a bump, the notch falls exactly on the sixth point and stays sharp.
QPainterPath Scallop(QPointF centre, qreal radius, int bumps, qreal depth) {
    QPainterPath path;
    const int steps = bumps * 12;
    for (int i = 0; i <= steps; ++i) {
        const qreal angle = 2 * M_PI * i / steps;
        const qreal r = radius - depth * (1 - std::abs(std::cos(angle * bumps / 2)));
        const QPointF p(centre.x() + r * std::sin(angle), centre.y() - r * std::cos(angle));
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    path.closeSubpath();
    return path;
}

QImage RectStamp(const RectStampLook& look) {
    QImage image = Canvas(look.width, look.height);
    const qreal t = qDegreesToRadians(std::abs(look.tilt));
    const qreal a = look.aspect;
    // A box of height h and width a * h, turned by t, spans h * (a cos t + sin t) across and h *
    // (a sin t + cos t) down. The smaller quotient fits both ways, and 0.94 leaves a margin.
    // Untilted at 400 x 160 with aspect 2.6, that is min(153.8, 160) * 0.94, about 144.6.
    const qreal h = 0.94 * std::min(look.width / (a * std::cos(t) + std::sin(t)),
                                    look.height / (a * std::sin(t) + std::cos(t)));
    const qreal w = a * h;
    QPainter painter(&image);
    Prepare(painter);
    painter.translate(look.width / 2.0, look.height / 2.0);
    painter.rotate(look.tilt);
    const QRectF box(-w / 2, -h / 2, w, h);
    const qreal line = h * 0.06;
    painter.setPen(QPen(look.colour, line, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    // The pen straddles its path, so moving in by half a line keeps the border inside the box.
    QRectF inner = box.adjusted(line / 2, line / 2, -line / 2, -line / 2);
    painter.drawRoundedRect(inner, h * 0.08, h * 0.08);
    if (look.doubleBorder) {
        // Counted from the middle of the outer border, the thin line covers 1.1 to 1.5 line widths
        // and the outer one ends at 0.5, which leaves a gap of 0.6.
        inner = inner.adjusted(line * 1.3, line * 1.3, -line * 1.3, -line * 1.3);
        painter.setPen(QPen(look.colour, line * 0.4));
        painter.drawRoundedRect(inner, h * 0.05, h * 0.05);
    }
    QRectF textBox = inner.adjusted(h * 0.08, h * 0.09, -h * 0.08, -h * 0.09);
    // Taken before the box is cut, so both small lines get the same height. Each one present takes
    // 1.35 * 24 % of the height; with both, about 35 % is left for the main word.
    const qreal small = textBox.height() * 0.24;
    if (!look.above.isEmpty()) {
        DrawText(painter, look.above, Face::Heading,
                 QRectF(textBox.left() + textBox.width() * 0.1, textBox.top(),
                        textBox.width() * 0.8, small),
                 look.colour);
        textBox.setTop(textBox.top() + small * 1.35);
    }
    if (!look.below.isEmpty()) {
        DrawText(painter, look.below, Face::Heading,
                 QRectF(textBox.left() + textBox.width() * 0.1, textBox.bottom() - small,
                        textBox.width() * 0.8, small),
                 look.colour);
        textBox.setBottom(textBox.bottom() - small * 1.35);
    }
    DrawText(painter, look.text, look.face, textBox, look.colour);
    // Wear opens its own painter on the image, and an image takes one painter at a time.
    painter.end();
    if (look.wear > 0) Wear(image, look.seed, look.wear);
    return image;
}

QImage RoundSeal(const SealLook& look) {
    QImage image = Canvas(look.size, look.size);
    QPainter painter(&image);
    Prepare(painter);
    const qreal s = look.size;
    const QPointF c(s / 2, s / 2);
    // Turns the drawing about the centre of the seal, so the code below can use untilted
    // coordinates.
    painter.translate(c);
    painter.rotate(look.tilt);
    painter.translate(-c);
    const qreal outer = s * 0.47;
    const QColor ink = look.filled ? colour::White : look.colour;
    if (look.serrated) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(look.colour);
        // The 36 teeth run between 0.445 and 0.49 of the size. The rim below then shrinks to 0.43,
        // inside the notches.
        painter.drawPath(Star(c, outer + s * 0.02, outer - s * 0.025, 36));
    }
    const qreal rim = look.serrated ? outer - s * 0.04 : outer;
    if (look.filled || look.serrated) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(look.colour);
        painter.drawEllipse(c, rim, rim);
    }
    const qreal line = s * 0.025;
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(ink, line));
    painter.drawEllipse(c, rim - line, rim - line);
    const qreal innerRing = rim - s * 0.14;
    painter.setPen(QPen(ink, line * 0.6));
    painter.drawEllipse(c, innerRing, innerRing);
    // Midway between the two rings. At size 320 without serration the rings lie at 142.4 and
    // 105.6, so the letters run along 124.
    const qreal textRadius = (rim - line + innerRing) / 2;
    const qreal letters = s * 0.075;
    if (!look.top.isEmpty())
        ArcText(painter, look.top, Face::Heading, letters, c, textRadius, 0, ink);
    if (!look.bottom.isEmpty())
        ArcText(painter, look.bottom, Face::Heading, letters, c, textRadius, 180, ink, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    // Small stars at the far left and right separate the upper text from the lower one. ArcText
    // does not shrink its letters, so long rim texts reach further towards them.
    painter.drawPath(Star(QPointF(c.x() - textRadius, c.y()), s * 0.03, s * 0.012, 5));
    painter.drawPath(Star(QPointF(c.x() + textRadius, c.y()), s * 0.03, s * 0.012, 5));
    const qreal inside = innerRing - line;
    if (!look.band.isEmpty()) {
        const QRectF bar(c.x() - outer * 1.02, c.y() - s * 0.085, outer * 2.04, s * 0.17);
        FillOutlined(painter, Ribbon(bar, s * 0.05), look.filled ? colour::White : look.colour, 0);
        DrawText(painter, look.band, Face::Heading,
                 bar.adjusted(s * 0.1, s * 0.03, -s * 0.1, -s * 0.03),
                 look.filled ? look.colour : colour::White);
        if (!look.centre.isEmpty()) {
            // With a band across the middle, the centre text moves to the upper half of the inner
            // ring.
            DrawText(painter, look.centre, Face::Heading,
                     QRectF(c.x() - inside * 0.5, c.y() - inside * 0.85, inside, inside * 0.6),
                     ink);
        }
    } else if (!look.centre.isEmpty()) {
        // The corners of this box lie about 0.85 * inside from the centre, so the fitted text
        // stays within the inner ring.
        const qreal half = inside * 0.72;
        DrawText(painter, look.centre, Face::Heading,
                 QRectF(c.x() - half, c.y() - half * 0.62, 2 * half, 1.24 * half), ink);
    }
    painter.end();
    if (look.wear > 0) Wear(image, look.seed, look.wear);
    return image;
}

}  // namespace examples
