// Icon: media and status symbols, on plates or standing alone.

#include <QtMath>

#include "library.h"
#include "style.h"

namespace examples {

namespace {

// None leaves the background transparent, so those glyphs bring their own ink outline; glyphs on a
// plate are mostly flat shapes without one.
enum class Plate { None, Circle, Square };

// Draws the plate and hands the glyph a painter whose unit square is the glyph area.
QImage Icon(int size, Plate plate, const QColor& fill,
            const std::function<void(QPainter&, qreal)>& glyph) {
    QImage image = Canvas(size, size);
    QPainter painter(&image);
    Prepare(painter);
    const qreal o = OutlineWidth(size);
    // The margin is one and a half outline widths on each side. With an outline of 4 and a size of
    // 200, the box starts at 6 and is 188 wide, and the circular plate gets a radius of 94 - 2 =
    // 92.
    const QRectF box(o * 1.5, o * 1.5, size - o * 3, size - o * 3);
    if (plate == Plate::Circle) {
        FillOutlined(painter, Circle(box.center(), box.width() / 2 - o / 2), fill, o);
    } else if (plate == Plate::Square) {
        FillOutlined(painter, RoundRect(box.adjusted(o / 2, o / 2, -o / 2, -o / 2), size * 0.2),
                     fill, o);
    }
    painter.save();
    // Only the origin moves; the scale stays in pixels. Glyphs therefore multiply their fractions
    // by the width they receive, and their pen widths too. The save and restore around the call
    // discard any pen or brush the glyph leaves behind.
    painter.translate(box.topLeft());
    glyph(painter, box.width());
    painter.restore();
    // The painter must let go of the image before the image is returned.
    painter.end();
    return image;
}

// A small block from x 0.16 to 0.3 that flares out to a flat front edge at x 0.48. It is
// symmetrical about y 0.5, so sound waves centred at (0.48, 0.5) line up with it.
QPainterPath Speaker(qreal s) {
    QPainterPath p;
    p.moveTo(s * 0.16, s * 0.4);
    p.lineTo(s * 0.3, s * 0.4);
    p.lineTo(s * 0.48, s * 0.24);
    p.lineTo(s * 0.48, s * 0.76);
    p.lineTo(s * 0.3, s * 0.6);
    p.lineTo(s * 0.16, s * 0.6);
    p.closeSubpath();
    return p;
}

// Strokes concentric arcs around one centre. Angles are in degrees, counter-clockwise from three
// o'clock, and are multiplied by 16 for drawArc: start 45 and span 90 become 720 and 1440, an arc
// that opens upwards. The painter keeps the last pen and an empty brush afterwards.
void Arcs(QPainter& painter, QPointF centre, const std::vector<qreal>& radii, qreal start,
          qreal span, qreal width, const QColor& tone, qreal outline) {
    // All ink goes down before any colour, so the border of one arc cannot cover the coloured
    // stroke of its neighbour. A width of 9 with an outline of 2 gives an ink stroke of 13, which
    // shows 2 on either side.
    for (int pass = 0; pass < 2; ++pass) {
        // Without an outline the ink pass would be hidden under the coloured one, so it is
        // skipped.
        if (pass == 0 && outline <= 0) continue;
        painter.setPen(QPen(pass == 0 ? colour::Ink : tone, pass == 0 ? width + outline * 2 : width,
                            Qt::SolidLine, Qt::RoundCap));
        painter.setBrush(Qt::NoBrush);
        for (qreal r : radii)
            painter.drawArc(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r),
                            qRound(start * 16), qRound(span * 16));
    }
}

}  // namespace

std::vector<Picture> IconPictures() {
    // The outer lambdas copy this colour because they can run after the function has returned. The
    // inner ones may capture by reference, since Icon calls the glyph before it returns.
    const QColor white = colour::White;
    return {
        [=] {
            return Icon(200, Plate::Circle, colour::Red, [&](QPainter& p, qreal s) {
                FillOutlined(p, Polygon(QPointF(s * 0.54, s * 0.5), s * 0.26, 3, 90), white, 0);
            });
        },
        [=] {
            return Icon(180, Plate::Square, colour::Navy, [&](QPainter& p, qreal s) {
                // The two bars span 0.3 to 0.44 and 0.56 to 0.7, so they sit evenly around the
                // middle with a gap of 0.12.
                FillOutlined(p, RoundRect(QRectF(s * 0.3, s * 0.26, s * 0.14, s * 0.48), s * 0.03),
                             white, 0);
                FillOutlined(p, RoundRect(QRectF(s * 0.56, s * 0.26, s * 0.14, s * 0.48), s * 0.03),
                             white, 0);
            });
        },
        [=] {
            return Icon(160, Plate::None, QColor(), [&](QPainter& p, qreal s) {
                // Derived from the glyph width, not from the picture size, since the lambda sees
                // only the former.
                const qreal o = OutlineWidth(s);
                FillOutlined(p, Ring(QPointF(s / 2, s / 2), s * 0.47, s * 0.38), white, o);
                // The disc ends at 0.28 and the ring begins at 0.38, which leaves a see-through
                // band of 0.1 between them, less the outlines.
                FillOutlined(p, Circle(QPointF(s / 2, s / 2), s * 0.28), colour::Red, o);
            });
        },
        [=] {
            return Icon(160, Plate::Circle, colour::Slate, [&](QPainter& p, qreal s) {
                FillOutlined(p, RoundRect(QRectF(s * 0.31, s * 0.31, s * 0.38, s * 0.38), s * 0.04),
                             white, 0);
            });
        },
        [=] {
            return Icon(240, Plate::None, QColor(), [&](QPainter& p, qreal s) {
                const qreal o = OutlineWidth(s);
                QPainterPath body =
                    RoundRect(QRectF(s * 0.04, s * 0.28, s * 0.92, s * 0.6), s * 0.1);
                // The hump reaches down to 0.36 and the body starts at 0.28, so they overlap by
                // 0.08. simplified() then merges them into one contour; otherwise the outline
                // would also follow the edges inside the overlap.
                body.addPath(RoundRect(QRectF(s * 0.3, s * 0.16, s * 0.4, s * 0.2), s * 0.05));
                FillOutlined(p, body.simplified(), colour::Navy, o);
                // The lens is built from the outside in, and each smaller circle covers the middle
                // of the one before.
                FillOutlined(p, Circle(QPointF(s / 2, s * 0.57), s * 0.21), colour::Silver, o);
                FillOutlined(p, Circle(QPointF(s / 2, s * 0.57), s * 0.13), colour::Blue, o * 0.6);
                FillOutlined(p, Circle(QPointF(s * 0.45, s * 0.52), s * 0.04), white, 0);
                FillOutlined(p, Circle(QPointF(s * 0.83, s * 0.4), s * 0.04), colour::Red, 0);
            });
        },
        [=] {
            return Icon(200, Plate::Square, colour::Teal, [&](QPainter& p, qreal s) {
                FillOutlined(p, RoundRect(QRectF(s * 0.16, s * 0.32, s * 0.46, s * 0.36), s * 0.06),
                             white, 0);
                QPainterPath lens;
                // The narrow side lies exactly on the right edge of the body, 0.16 + 0.46 = 0.62.
                // Both shapes are white without an outline, so they read as one. The piece widens
                // from 0.08 to 0.32 around y 0.5, the middle of the body.
                lens.moveTo(s * 0.62, s * 0.46);
                lens.lineTo(s * 0.84, s * 0.34);
                lens.lineTo(s * 0.84, s * 0.66);
                lens.lineTo(s * 0.62, s * 0.54);
                lens.closeSubpath();
                FillOutlined(p, lens, white, 0);
            });
        },
        [=] {
            return Icon(200, Plate::Circle, colour::Purple, [&](QPainter& p, qreal s) {
                FillOutlined(p, RoundRect(QRectF(s * 0.4, s * 0.18, s * 0.2, s * 0.38), s * 0.1),
                             white, 0);
                p.setPen(QPen(white, s * 0.05, Qt::SolidLine, Qt::RoundCap));
                p.setBrush(Qt::NoBrush);
                // Starting at 180 degrees and running another 180 counter-clockwise gives the
                // lower half of the circle. Its lowest point is 0.26 + 0.4 = 0.66, where the stem
                // begins.
                p.drawArc(QRectF(s * 0.3, s * 0.26, s * 0.4, s * 0.4), 180 * 16, 180 * 16);
                p.drawLine(QPointF(s * 0.5, s * 0.66), QPointF(s * 0.5, s * 0.78));
                p.drawLine(QPointF(s * 0.38, s * 0.78), QPointF(s * 0.62, s * 0.78));
            });
        },
        [=] {
            return Icon(200, Plate::Square, colour::Blue, [&](QPainter& p, qreal s) {
                FillOutlined(p, Speaker(s), white, 0);
                // From -45 over 90 degrees the waves open to the right, centred on the front edge
                // of the speaker. The plate gives enough contrast, so the outline is 0.
                Arcs(p, QPointF(s * 0.48, s * 0.5), {s * 0.14, s * 0.25, s * 0.36}, -45, 90,
                     s * 0.05, white, 0);
            });
        },
        [=] {
            return Icon(220, Plate::None, QColor(), [&](QPainter& p, qreal s) {
                const qreal o = OutlineWidth(s);
                // The centre sits low because the arcs open upwards from it: the largest one peaks
                // at 0.82 - 0.56 = 0.26. The smallest begins at 0.24 - 0.045 = 0.195 from the
                // centre, clear of the dot with radius 0.08.
                Arcs(p, QPointF(s / 2, s * 0.82), {s * 0.24, s * 0.4, s * 0.56}, 45, 90, s * 0.09,
                     colour::Green, o);
                FillOutlined(p, Circle(QPointF(s / 2, s * 0.82), s * 0.08), colour::Green, o);
            });
        },
        [=] {
            return Icon(200, Plate::None, QColor(), [&](QPainter& p, qreal s) {
                const qreal o = OutlineWidth(s);
                const QColor tones[] = {colour::Red, colour::Amber, colour::Yellow, colour::Green};
                for (int i = 0; i < 4; ++i) {
                    // Heights are 0.22, 0.42, 0.62 and 0.82. Subtracting the height from 0.92 puts
                    // all four bars on the same base line, and the last one ends at 0.77 + 0.16 =
                    // 0.93.
                    const qreal h = s * (0.22 + 0.2 * i);
                    FillOutlined(p,
                                 RoundRect(QRectF(s * (0.08 + 0.23 * i), s * 0.92 - h, s * 0.16, h),
                                           s * 0.03),
                                 tones[i], o);
                }
            });
        },
        [=] {
            return Icon(240, Plate::None, QColor(), [&](QPainter& p, qreal s) {
                const qreal o = OutlineWidth(s);
                const QRectF body(s * 0.04, s * 0.28, s * 0.82, s * 0.44);
                // The terminal is drawn first because it starts at 0.84 while the body ends at
                // 0.86; the body then covers the overlap.
                FillOutlined(p, RoundRect(QRectF(s * 0.84, s * 0.4, s * 0.1, s * 0.2), s * 0.03),
                             colour::Ink, 0);
                FillOutlined(p, RoundRect(body, s * 0.08), white, o);
                for (int i = 0; i < 3; ++i)
                    FillOutlined(
                        p,
                        RoundRect(QRectF(s * (0.1 + 0.18 * i), s * 0.34, s * 0.15, s * 0.32),
                                  s * 0.03),
                        colour::Green, 0);
                // Continues the row of cells one step of 0.18 further, from 0.46 to 0.64, in a
                // faint green to show an empty cell.
                FillOutlined(p, RoundRect(QRectF(s * 0.64, s * 0.34, s * 0.15, s * 0.32), s * 0.03),
                             WithAlpha(colour::Green, 70), 0);
            });
        },
        [=] {
            return Icon(200, Plate::Circle, colour::Amber, [&](QPainter& p, qreal s) {
                QPainterPath bell;
                // The right side runs down from the top and the left side back up. The points
                // mirror each other about x 0.5, such as 0.74 and 0.26, so a change on one side
                // needs its counterpart on the other.
                bell.moveTo(s * 0.5, s * 0.2);
                bell.cubicTo(s * 0.7, s * 0.2, s * 0.68, s * 0.5, s * 0.74, s * 0.62);
                bell.lineTo(s * 0.78, s * 0.7);
                bell.lineTo(s * 0.22, s * 0.7);
                bell.lineTo(s * 0.26, s * 0.62);
                bell.cubicTo(s * 0.32, s * 0.5, s * 0.3, s * 0.2, s * 0.5, s * 0.2);
                FillOutlined(p, bell, white, 0);
                FillOutlined(p, Circle(QPointF(s * 0.5, s * 0.76), s * 0.06), white, 0);
                // The badge comes after the bell because it overlaps its shoulder. The text box
                // below spans 0.68 to 0.8 and 0.16 to 0.32, which centres it on the badge at
                // (0.74, 0.24).
                FillOutlined(p, Circle(QPointF(s * 0.74, s * 0.24), s * 0.14), colour::Red,
                             OutlineWidth(s) * 0.6, white);
                DrawText(p, QStringLiteral("3"), Face::Heading,
                         QRectF(s * 0.68, s * 0.16, s * 0.12, s * 0.16), white);
            });
        },
        [=] {
            return Icon(220, Plate::None, QColor(), [&](QPainter& p, qreal s) {
                const qreal o = OutlineWidth(s);
                QPainterPath pin;
                // The contour starts and ends at the tip, and is widest at y 0.36, the height of
                // the hole.
                pin.moveTo(s * 0.5, s * 0.96);
                pin.cubicTo(s * 0.36, s * 0.74, s * 0.16, s * 0.56, s * 0.16, s * 0.36);
                pin.cubicTo(s * 0.16, s * 0.16, s * 0.32, s * 0.03, s * 0.5, s * 0.03);
                pin.cubicTo(s * 0.68, s * 0.03, s * 0.84, s * 0.16, s * 0.84, s * 0.36);
                pin.cubicTo(s * 0.84, s * 0.56, s * 0.64, s * 0.74, s * 0.5, s * 0.96);
                // Subtracting the circle cuts a real hole, so the background shows through it, and
                // the outline follows its rim as well.
                FillOutlined(p, pin.subtracted(Circle(QPointF(s * 0.5, s * 0.36), s * 0.13)),
                             colour::Red, o);
            });
        },
        [=] {
            return Icon(180, Plate::Square, colour::Green, [&](QPainter& p, qreal s) {
                const QPointF a(s * 0.68, s * 0.26), b(s * 0.3, s * 0.5), c(s * 0.68, s * 0.74);
                p.setPen(QPen(white, s * 0.05));
                p.drawLine(a, b);
                p.drawLine(b, c);
                // The discs are drawn after the lines so that they cover the line ends and the
                // joint at b.
                for (const QPointF& at : {a, b, c}) FillOutlined(p, Circle(at, s * 0.11), white, 0);
            });
        },
    };
}

}  // namespace examples
