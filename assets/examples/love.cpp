// Love: hearts, roses, rings and sweet words.

#include <QtMath>

#include "library.h"
#include "style.h"

namespace examples {

namespace {

// A heart with an outline and a soft highlight on its left lobe.
void GlossyHeart(QPainter& painter, const QRectF& box, const QColor& fill, qreal outline) {
    FillOutlined(painter, Heart(box), fill, outline);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(WithAlpha(colour::White, 150));
    // Moves the origin to the highlight's centre so that rotate() tilts the ellipse around its own
    // middle. In a 100 by 100 box the centre is (26, 22) and the half-axes are 10 and 5.5. save()
    // and restore() matter to callers such as HeartWreath, which come in with a rotation of their
    // own.
    painter.translate(box.left() + box.width() * 0.26, box.top() + box.height() * 0.22);
    painter.rotate(-35);
    painter.drawEllipse(QPointF(0, 0), box.width() * 0.1, box.height() * 0.055);
    painter.restore();
}

QImage BigHeart(int size, const QColor& fill) {
    Drawing d(size, size);
    const qreal o = OutlineWidth(size);
    GlossyHeart(d.painter, QRectF(size * 0.06, size * 0.1, size * 0.88, size * 0.8), fill, o);
    return d.Done();
}

QImage TwoHearts(int width, int height) {
    Drawing d(width, height);
    const qreal o = OutlineWidth(height);
    d.painter.save();
    // The origin goes to the pivot first, so the heart turns around a point near its own middle,
    // and the box is given relative to that pivot. Without restore() the second heart would
    // inherit this shift and tilt.
    d.painter.translate(width * 0.36, height * 0.5);
    d.painter.rotate(-14);
    GlossyHeart(d.painter, QRectF(-width * 0.3, -height * 0.36, width * 0.56, height * 0.66),
                colour::Pink, o);
    d.painter.restore();
    d.painter.translate(width * 0.64, height * 0.55);
    d.painter.rotate(12);
    GlossyHeart(d.painter, QRectF(-width * 0.28, -height * 0.34, width * 0.54, height * 0.64),
                colour::Red, o);
    return d.Done();
}

QImage ArrowHeart(int width, int height) {
    Drawing d(width, height);
    const qreal o = OutlineWidth(height);
    const QPointF from(width * 0.06, height * 0.8);
    const QPointF to(width * 0.94, height * 0.2);
    // Arrow behind the heart, then the part in front.
    d.painter.setPen(OutlinePen(o * 3.2, colour::Ink));
    // Ink of 3.2 * o under gold of 1.4 * o leaves a border of 0.9 * o on both sides. The whole
    // shaft is drawn now and the heart then hides its middle.
    d.painter.drawLine(from, to);
    d.painter.setPen(OutlinePen(o * 1.4, colour::Gold));
    d.painter.drawLine(from, to);
    const QRectF heart(width * 0.26, height * 0.12, width * 0.48, height * 0.74);
    GlossyHeart(d.painter, heart, colour::Red, o);
    // 62% along the shaft is about (0.61, 0.43) as fractions of the canvas, inside the heart's
    // box, so the arrow seems to come out of the heart there.
    const QPointF enter = from + (to - from) * 0.62;
    d.painter.setPen(OutlinePen(o * 3.2, colour::Ink));
    d.painter.drawLine(enter, to);
    d.painter.setPen(OutlinePen(o * 1.4, colour::Gold));
    d.painter.drawLine(enter, to);
    FillOutlined(d.painter,
                 Arrow(to - (to - from) * 0.08, to + (to - from) * 0.02, 0, height * 0.08),
                 colour::Silver, o * 0.6);
    // Feathers.
    for (int i = 0; i < 3; ++i) {
        const QPointF at = from + (to - from) * (0.04 + 0.06 * i);
        // Dividing by the length makes along a unit vector, and swapping its parts with one sign
        // changed gives the normal. For 400 by 300 the shaft is (352, -180), about 395 long, so
        // along is about (0.89, -0.46) and normal (0.46, 0.89). Feather sizes are thus set by the
        // height alone. The two points must differ, or this divides by zero.
        const QPointF along = (to - from) / std::hypot(to.x() - from.x(), to.y() - from.y());
        const QPointF normal(-along.y(), along.x());
        for (int side : {-1, 1}) {
            FillOutlined(
                d.painter,
                Leaf(at, at - along * height * 0.1 + normal * side * height * 0.09, height * 0.025),
                colour::Rose, o * 0.4);
        }
    }
    return d.Done();
}

// A word with a heart standing in for one of its letters.
QImage WordWithHeart(const QString& before, const QString& after, const QColor& letters,
                     const QColor& heart, int width, int height) {
    Drawing d(width, height);
    const qreal o = OutlineWidth(height);
    const QRectF box(o * 2, height * 0.12, width - o * 4, height * 0.76);
    // Measure the letters at a common size to share the width out.
    const QPainterPath left = TextPath(before, Face::Heading, QRectF(0, 0, 1000, 100));
    const QPainterPath right = TextPath(after, Face::Heading, QRectF(0, 0, 1000, 100));
    const qreal lw = before.isEmpty() ? 0 : left.boundingRect().width();
    const qreal rw = after.isEmpty() ? 0 : right.boundingRect().width();
    // Heart width and gap are in the units of the measurement, in which the row is 100 high.
    const qreal hw = 110;
    const qreal gap = 14;
    const qreal total = lw + rw + hw + gap * 2;
    // The smaller ratio wins, so the row fits both ways. With lw 60 and rw 130 the total is 60 +
    // 130 + 110 + 28 = 328; a box of 410 by 136.8 gives 1.25 for the width and 1.368 for the
    // height, and 1.25 is used.
    const qreal scale = std::min(box.width() / total, box.height() / 100);
    // x is the left end of the centred row and moves on by a part's scaled width plus gap, so the
    // parts must be placed in reading order.
    qreal x = box.center().x() - total * scale / 2;
    const qreal top = box.center().y() - 50 * scale;
    if (!before.isEmpty()) {
        FillOutlined(d.painter,
                     TextPath(before, Face::Heading, QRectF(x, top, lw * scale, 100 * scale)),
                     letters, o);
        x += (lw + gap) * scale;
    }
    GlossyHeart(d.painter, QRectF(x, top, hw * scale, 100 * scale), heart, o);
    x += (hw + gap) * scale;
    if (!after.isEmpty())
        FillOutlined(d.painter,
                     TextPath(after, Face::Heading, QRectF(x, top, rw * scale, 100 * scale)),
                     letters, o);
    return d.Done();
}

QImage HeartBalloon(int width, int height) {
    Drawing d(width, height);
    const qreal o = OutlineWidth(width);
    QPainterPath string;
    string.moveTo(width * 0.5, height * 0.62);
    string.cubicTo(width * 0.4, height * 0.72, width * 0.62, height * 0.82, width * 0.48,
                   height * 0.97);
    d.painter.setPen(OutlinePen(o * 0.7, colour::Ink));
    // With a brush set, drawPath would also fill the area between the open curve and its chord.
    d.painter.setBrush(Qt::NoBrush);
    d.painter.drawPath(string);
    GlossyHeart(d.painter, QRectF(width * 0.06, height * 0.04, width * 0.88, height * 0.56),
                colour::Red, o);
    QPainterPath knot;
    knot.moveTo(width * 0.5, height * 0.6);
    knot.lineTo(width * 0.45, height * 0.64);
    knot.lineTo(width * 0.55, height * 0.64);
    knot.closeSubpath();
    FillOutlined(d.painter, knot, colour::Crimson, o * 0.5);
    return d.Done();
}

QImage LoveLetter(int width, int height) {
    Drawing d(width, height);
    const qreal o = OutlineWidth(height);
    const QRectF env(width * 0.06, height * 0.12, width * 0.88, height * 0.76);
    FillOutlined(d.painter, RoundRect(env, height * 0.04), colour::Cream, o);
    d.painter.setPen(OutlinePen(o * 0.8));
    d.painter.setBrush(Qt::NoBrush);
    d.painter.drawLine(env.bottomLeft() + QPointF(o, -o),
                       QPointF(env.center().x(), env.top() + env.height() * 0.5));
    d.painter.drawLine(env.bottomRight() + QPointF(-o, -o),
                       QPointF(env.center().x(), env.top() + env.height() * 0.5));
    QPainterPath flap;
    flap.moveTo(env.topLeft());
    flap.lineTo(env.center().x(), env.top() + env.height() * 0.58);
    flap.lineTo(env.topRight());
    flap.closeSubpath();
    FillOutlined(d.painter, flap, colour::Tan.lighter(112), o * 0.8);
    // The seal is 1.1 * hs wide, so 0.55 * hs centres it. It starts at 0.42 of the canvas height
    // and lies over the flap's tip at 0.56.
    const qreal hs = height * 0.32;
    GlossyHeart(d.painter,
                QRectF(env.center().x() - hs * 0.55, env.top() + env.height() * 0.4, hs * 1.1, hs),
                colour::Red, o);
    return d.Done();
}

QImage DiamondRing(int size) {
    Drawing d(size, size);
    const qreal o = OutlineWidth(size);
    const QPointF c(size * 0.5, size * 0.62);
    FillOutlined(d.painter, Ring(c, size * 0.33, size * 0.26), colour::Gold, o);
    d.painter.setPen(QPen(WithAlpha(colour::White, 180), o * 0.8, Qt::SolidLine, Qt::RoundCap));
    d.painter.setBrush(Qt::NoBrush);
    // The radius of 0.295 is the middle between the band's 0.33 and 0.26. In Qt's sixteenths of a
    // degree, counter-clockwise from three o'clock, the gleam runs from 120 to 170 degrees, on the
    // upper left.
    d.painter.drawArc(QRectF(c.x() - size * 0.295, c.y() - size * 0.295, size * 0.59, size * 0.59),
                      120 * 16, 50 * 16);
    // The stone.
    const qreal top = size * 0.1;
    const qreal w = size * 0.34;
    QPainterPath stone;
    // The stone ends at 0.35 of the size, over the band's upper part, which lies between 0.29 and
    // 0.36, so it looks set into the ring.
    stone.moveTo(c.x() - w / 2, top + size * 0.08);
    stone.lineTo(c.x() - w * 0.3, top);
    stone.lineTo(c.x() + w * 0.3, top);
    stone.lineTo(c.x() + w / 2, top + size * 0.08);
    stone.lineTo(c.x(), top + size * 0.25);
    stone.closeSubpath();
    FillOutlined(d.painter, stone, colour::Sky.lighter(125), o);
    d.painter.setPen(OutlinePen(o * 0.5, colour::Blue));
    d.painter.drawLine(QPointF(c.x() - w / 2, top + size * 0.08),
                       QPointF(c.x() + w / 2, top + size * 0.08));
    d.painter.drawLine(QPointF(c.x() - w * 0.15, top + size * 0.08),
                       QPointF(c.x(), top + size * 0.25));
    d.painter.drawLine(QPointF(c.x() + w * 0.15, top + size * 0.08),
                       QPointF(c.x(), top + size * 0.25));
    d.painter.drawLine(QPointF(c.x() - w * 0.15, top + size * 0.08), QPointF(c.x() - w * 0.3, top));
    d.painter.drawLine(QPointF(c.x() + w * 0.15, top + size * 0.08), QPointF(c.x() + w * 0.3, top));
    FillOutlined(d.painter, Star(QPointF(size * 0.8, size * 0.14), size * 0.07, size * 0.02, 4),
                 colour::White, o * 0.4);
    return d.Done();
}

QImage Rose(int width, int height) {
    Drawing d(width, height);
    const qreal o = OutlineWidth(width);
    // The y comes from the width, as the blossom's radius does, so the blossom keeps its place and
    // shape when the height changes and the stem takes up the difference.
    const QPointF c(width * 0.5, width * 0.42);
    d.painter.setPen(OutlinePen(o * 3.4));
    d.painter.drawLine(c, QPointF(width * 0.5, height * 0.97));
    d.painter.setPen(OutlinePen(o * 1.6, colour::Leaf));
    d.painter.drawLine(c, QPointF(width * 0.5, height * 0.97));
    FillOutlined(
        d.painter,
        Leaf(QPointF(width * 0.5, height * 0.74), QPointF(width * 0.16, height * 0.6), width * 0.1),
        colour::Green, o);
    FillOutlined(
        d.painter,
        Leaf(QPointF(width * 0.5, height * 0.84), QPointF(width * 0.84, height * 0.7), width * 0.1),
        colour::Green, o);
    const qreal r = width * 0.36;
    for (int i = 0; i < 6; ++i) {
        // The petals are 60 degrees apart, starting 30 degrees right of the top. They reach 0.42 +
        // 0.5 = 0.92 of r, and the disc after the loop covers their crossing outlines in the
        // middle.
        const qreal a = qDegreesToRadians(60.0 * i + 30);
        FillOutlined(d.painter, Circle(c + QPointF(std::sin(a), -std::cos(a)) * r * 0.42, r * 0.5),
                     colour::Red, o);
    }
    FillOutlined(d.painter, Circle(c, r * 0.62), colour::Red, o);
    d.painter.setPen(OutlinePen(o * 0.8, colour::Crimson));
    d.painter.setBrush(Qt::NoBrush);
    for (int i = 0; i < 3; ++i) {
        // Radii of 0.5, 0.35 and 0.2 of r go with starts at 30, 150 and 270 degrees. An arc of 250
        // degrees leaves a gap of 110, and the shifted starts turn the gaps to different sides,
        // which gives the curl.
        const qreal rr = r * (0.5 - i * 0.15);
        d.painter.drawArc(QRectF(c.x() - rr, c.y() - rr, rr * 2, rr * 2), (30 + i * 120) * 16,
                          250 * 16);
    }
    return d.Done();
}

QImage Xoxo(int width, int height) {
    Drawing d(width, height);
    const qreal o = OutlineWidth(height);
    DrawText(d.painter, QStringLiteral("XOXO"), Face::Heading,
             QRectF(width * 0.12, height * 0.2, width * 0.76, height * 0.6), colour::Pink, o);
    for (const QPointF& at : {QPointF(0.06, 0.22), QPointF(0.94, 0.2), QPointF(0.92, 0.82)}) {
        const qreal s = height * 0.2;
        GlossyHeart(d.painter, QRectF(width * at.x() - s / 2, height * at.y() - s / 2, s, s * 0.9),
                    colour::Red, o * 0.7);
    }
    return d.Done();
}

QImage HeartLock(int width, int height) {
    Drawing d(width, height);
    const qreal o = OutlineWidth(width);
    const QPointF c(width / 2.0, height * 0.3);
    // The ink arc is 2 * o wider than the silver one, which leaves o on either side. Flat caps end
    // both arcs on the same line; round ones would bulge out below.
    d.painter.setPen(QPen(colour::Ink, width * 0.12 + o * 2, Qt::SolidLine, Qt::FlatCap));
    d.painter.setBrush(Qt::NoBrush);
    const QRectF shackle(c.x() - width * 0.25, c.y() - height * 0.24, width * 0.5, height * 0.5);
    d.painter.drawArc(shackle, 0, 180 * 16);
    d.painter.setPen(QPen(colour::Silver, width * 0.12, Qt::SolidLine, Qt::FlatCap));
    d.painter.drawArc(shackle, 0, 180 * 16);
    const QRectF body(width * 0.08, height * 0.32, width * 0.84, height * 0.64);
    GlossyHeart(d.painter, body, colour::Red, o);
    const QPointF key(width / 2.0, height * 0.58);
    FillOutlined(d.painter, Circle(key, width * 0.06), colour::Ink, 0);
    QPainterPath slot;
    // The slot starts at the circle's centre, so the two dark shapes join. The path is left open,
    // which is enough here, since Qt closes it for filling.
    slot.moveTo(key + QPointF(-width * 0.03, 0));
    slot.lineTo(key + QPointF(-width * 0.045, width * 0.14));
    slot.lineTo(key + QPointF(width * 0.045, width * 0.14));
    slot.lineTo(key + QPointF(width * 0.03, 0));
    FillOutlined(d.painter, slot, colour::Ink, 0);
    return d.Done();
}

QImage HeartWreath(int size) {
    Drawing d(size, size);
    const qreal o = OutlineWidth(size) * 0.7;
    const QPointF c(size / 2.0, size / 2.0);
    const QColor tones[] = {colour::Red, colour::Pink, colour::Rose, colour::Crimson};
    for (int i = 0; i < 12; ++i) {
        const qreal a = qDegreesToRadians(30.0 * i);
        const QPointF at = c + QPointF(std::sin(a), -std::cos(a)) * size * 0.36;
        d.painter.save();
        d.painter.translate(at);
        // Position and rotation use the same clockwise angle, so the lobes face outwards and the
        // tips face the centre: i = 3 sits at the right and is turned by 90 degrees. save() and
        // restore() keep the turns from adding up.
        d.painter.rotate(30.0 * i);
        const qreal s = size * 0.2;
        GlossyHeart(d.painter, QRectF(-s / 2, -s / 2, s, s * 0.92), tones[i % 4], o);
        d.painter.restore();
    }
    DrawText(d.painter, QStringLiteral("Love"), Face::Script,
             QRectF(c.x() - size * 0.22, c.y() - size * 0.12, size * 0.44, size * 0.24),
             colour::Red, o * 0.7, colour::White);
    return d.Done();
}

QImage CandyHeart(int size, const QString& text, const QColor& fill) {
    Drawing d(size, size);
    const qreal o = OutlineWidth(size);
    const QRectF box(size * 0.05, size * 0.08, size * 0.9, size * 0.84);
    FillOutlined(d.painter, Heart(box), fill, o);
    d.painter.setPen(QPen(WithAlpha(colour::White, 170), o * 0.8, Qt::DashLine));
    d.painter.setBrush(Qt::NoBrush);
    d.painter.drawPath(Heart(box.adjusted(size * 0.07, size * 0.07, -size * 0.07, -size * 0.07)));
    // One line of text per word. A double space would give an empty entry, which still takes a
    // row.
    const QStringList lines = text.split(' ');
    for (int i = 0; i < lines.size(); ++i) {
        // Rows start at 0.27 and 0.44 and are 0.14 high, leaving 0.03 between them. A third would
        // end at 0.75, where the heart is already narrower.
        DrawText(d.painter, lines[i], Face::Heading,
                 QRectF(size * 0.28, size * (0.27 + 0.17 * i), size * 0.44, size * 0.14),
                 colour::Crimson);
    }
    return d.Done();
}

}  // namespace

std::vector<Picture> LovePictures() {
    return {
        [] { return BigHeart(256, colour::Red); },
        [] { return TwoHearts(340, 260); },
        [] { return ArrowHeart(400, 300); },
        [] {
            return WordWithHeart(QStringLiteral("L"), QStringLiteral("VE"), colour::Red,
                                 colour::Pink, 440, 180);
        },
        [] {
            return WordWithHeart(QStringLiteral("I"), QStringLiteral("YOU"), colour::Crimson,
                                 colour::Red, 440, 170);
        },
        [] { return HeartBalloon(220, 360); },
        [] { return LoveLetter(360, 260); },
        [] { return DiamondRing(300); },
        [] { return Rose(260, 380); },
        [] { return Xoxo(400, 170); },
        [] { return HeartLock(280, 340); },
        [] { return HeartWreath(360); },
        [] { return CandyHeart(300, QStringLiteral("BE MINE"), colour::Rose); },
    };
}

}  // namespace examples
