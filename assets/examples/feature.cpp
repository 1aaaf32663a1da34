// Feature: broadcast and channel labels such as HD, 4K, LIVE and news bars.

#include <QtMath>

#include "library.h"
#include "style.h"

namespace examples {

namespace {

// Letters in a frame: a hollow rounded outline, or a filled plate.
QImage FramedLetters(const QString& text, const QString& small, int width, int height,
                     const QColor& tone, bool filled) {
    Drawing d(width, height);
    const qreal o = OutlineWidth(height);
    const QRectF box(o * 2, o * 2, width - o * 4, height - o * 4);
    const qreal r = height * 0.16;
    if (filled) {
        FillOutlined(d.painter, RoundRect(box, r), tone, o);
    } else {
        // The hollow frame is stroked twice, a wide dark pass and then the tone, leaving (4.5 -
        // 2.2) / 2 = 1.15 o of ink on both sides of the line. The first pass also lays a
        // translucent tint over the inside.
        d.painter.setPen(QPen(colour::Ink, o * 4.5));
        d.painter.setBrush(WithAlpha(colour::Ink, 90));
        d.painter.drawRoundedRect(box, r, r);
        d.painter.setPen(QPen(tone, o * 2.2));
        // Without this the second pass would fill the box with the tint again and darken it.
        d.painter.setBrush(Qt::NoBrush);
        d.painter.drawRoundedRect(box, r, r);
    }
    // White letters on a solid plate need no edge. On a hollow frame the letters take the frame's
    // tone, and a dark edge separates them from whatever shows through the tint.
    const QColor letters = filled ? colour::White : tone;
    const qreal outline = filled ? 0 : o * 0.8;
    if (small.isEmpty()) {
        DrawText(d.painter, text, Face::Heading,
                 box.adjusted(width * 0.12, height * 0.2, -width * 0.12, -height * 0.2), letters,
                 outline);
    } else {
        DrawText(d.painter, text, Face::Heading,
                 QRectF(box.left() + width * 0.12, box.top() + height * 0.14,
                        box.width() - width * 0.24, height * 0.46),
                 letters, outline);
        DrawText(d.painter, small, Face::Heading,
                 QRectF(box.left() + width * 0.16, box.top() + height * 0.64,
                        box.width() - width * 0.32, height * 0.16),
                 letters, outline);
    }
    return d.Done();
}

// The parts inside the pill are measured from its height, so a longer text just needs a larger
// width. With height 100 the pill is 76 high, the halo ends about 56 pixels from its left edge and
// the text starts at 64.6.
QImage LivePill(const QString& text, int width, int height, const QColor& plate,
                const QColor& dot) {
    Drawing d(width, height);
    const qreal o = OutlineWidth(height);
    const QRectF pill(o * 1.5, height * 0.12, width - o * 3, height * 0.76);
    FillOutlined(d.painter, RoundRect(pill, pill.height() * 0.22), plate, o);
    const qreal r = pill.height() * 0.17;
    const QPointF c(pill.left() + pill.height() * 0.45, pill.center().y());
    d.painter.setPen(Qt::NoPen);
    // The translucent halo goes under the solid dot; painted afterwards it would tint the dot.
    d.painter.setBrush(WithAlpha(dot, 90));
    d.painter.drawEllipse(c, r * 1.7, r * 1.7);
    d.painter.setBrush(dot);
    d.painter.drawEllipse(c, r, r);
    // The width gives up 1.1 pill heights: 0.85 on the left for the dot and 0.25 as margin on the
    // right.
    DrawText(d.painter, text, Face::Heading,
             QRectF(pill.left() + pill.height() * 0.85, pill.top() + pill.height() * 0.26,
                    pill.width() - pill.height() * 1.1, pill.height() * 0.48),
             colour::White);
    return d.Done();
}

// The red label stands on the white bar, sharing the line at half the height. It is painted after
// the bar, so its own outline is the one seen along that line.
QImage BreakingNews(int width, int height) {
    Drawing d(width, height);
    const qreal o = OutlineWidth(height) * 0.6;
    const QRectF bar(o, height * 0.5, width - 2 * o, height * 0.42);
    FillOutlined(d.painter, RoundRect(bar, 2), colour::White, o);
    QPainterPath label;
    label.moveTo(o, height * 0.08);
    label.lineTo(width * 0.8, height * 0.08);
    // The right edge slants from 0.80 of the width at the top to 0.76 at the bottom. The
    // headline's box ends at 0.04 + 0.68 = 0.72, so it stays clear of the slant.
    label.lineTo(width * 0.76, height * 0.5);
    label.lineTo(o, height * 0.5);
    label.closeSubpath();
    FillOutlined(d.painter, label, colour::Red, o);
    DrawText(d.painter, QStringLiteral("BREAKING NEWS"), Face::Heading,
             QRectF(width * 0.04, height * 0.15, width * 0.68, height * 0.28), colour::White);
    d.painter.setPen(Qt::NoPen);
    d.painter.setBrush(colour::Navy);
    // Inset by o on three sides so that the block does not cover the bar's outline.
    d.painter.drawRect(QRectF(bar.left() + o, bar.top() + o, width * 0.16, bar.height() - 2 * o));
    DrawText(d.painter, QStringLiteral("LIVE"), Face::Heading,
             QRectF(bar.left() + width * 0.03, bar.top() + bar.height() * 0.28, width * 0.11,
                    bar.height() * 0.44),
             colour::White);
    d.painter.setBrush(WithAlpha(colour::Slate, 110));
    // Three grey strips stand for a line of text. They start at 0.22, 0.47 and 0.72 of the width;
    // the last is shortened to 0.18 and ends at 0.90, before the end of the bar.
    for (int i = 0; i < 3; ++i)
        d.painter.drawRoundedRect(
            QRectF(width * (0.22 + 0.25 * i), bar.center().y() - height * 0.04,
                   width * (i == 2 ? 0.18 : 0.21), height * 0.08),
            height * 0.03, height * 0.03);
    return d.Done();
}

// The button takes 74% of the width and the bell is centred at 88%. The bell is sized from the
// height, so a picture that is too narrow for its height would make the two collide.
QImage Subscribe(int width, int height) {
    Drawing d(width, height);
    const qreal o = OutlineWidth(height);
    const QRectF button(o * 1.5, height * 0.14, width * 0.74, height * 0.72);
    FillOutlined(d.painter, RoundRect(button, height * 0.12), colour::Red, o);
    DrawText(d.painter, QStringLiteral("SUBSCRIBE"), Face::Heading,
             button.adjusted(width * 0.06, height * 0.22, -width * 0.06, -height * 0.22),
             colour::White);
    // Bell beside the button.
    const qreal s = height * 0.7;
    const QPointF top(width * 0.88, height * 0.16);
    QPainterPath bell;
    // The outline runs down the right side, across the bottom and back up the left with the same
    // offsets negated, which keeps the bell symmetric about top. It ends where it began, so it
    // needs no closing line.
    bell.moveTo(top);
    bell.cubicTo(top + QPointF(s * 0.3, 0), top + QPointF(s * 0.28, s * 0.38),
                 top + QPointF(s * 0.36, s * 0.56));
    bell.lineTo(top + QPointF(s * 0.42, s * 0.66));
    bell.lineTo(top + QPointF(-s * 0.42, s * 0.66));
    bell.lineTo(top + QPointF(-s * 0.36, s * 0.56));
    bell.cubicTo(top + QPointF(-s * 0.28, s * 0.38), top + QPointF(-s * 0.3, 0), top);
    // Drawn before the bell so that the bell covers its upper part: the ball starts at 0.64 s and
    // the bell reaches down to 0.66 s.
    FillOutlined(d.painter, Circle(top + QPointF(0, s * 0.74), s * 0.1), colour::Amber, o);
    FillOutlined(d.painter, bell, colour::Amber, o);
    return d.Done();
}

QImage Slanted(const QString& text, int width, int height, const QColor& fill,
               const QColor& accent) {
    Drawing d(width, height);
    const qreal o = OutlineWidth(height);
    // How far the slanted ends shift sideways between top and bottom. It comes from the height, so
    // labels of different widths keep the same angle.
    const qreal lean = height * 0.3;
    QPainterPath back;
    back.moveTo(lean + o, o * 2);
    back.lineTo(width - o * 2, o * 2);
    back.lineTo(width - lean - o, height - o * 2);
    back.lineTo(o * 2, height - o * 2);
    back.closeSubpath();
    FillOutlined(d.painter, back, fill, o);
    // The accent shares the plate's left edge. Its right edge moves back by one full lean, from
    // 1.6 to 0.6, which at height 120 is from x = 57.6 at the top to 21.6 at the bottom.
    QPainterPath stripe;
    stripe.moveTo(lean + o, o * 2);
    stripe.lineTo(lean * 1.6, o * 2);
    stripe.lineTo(lean * 0.6, height - o * 2);
    stripe.lineTo(o * 2, height - o * 2);
    stripe.closeSubpath();
    FillOutlined(d.painter, stripe, accent, 0);
    // The box ends at 1.5 lean + width - 2.8 lean, which is 1.3 lean before the right edge,
    // because the plate narrows there towards the bottom.
    DrawText(d.painter, text, Face::Heading,
             QRectF(lean * 1.5, height * 0.26, width - lean * 2.8, height * 0.48), colour::White);
    return d.Done();
}

// Painted from back to front: the star, the ribbon across its lower half, then the word on the
// ribbon. Another order would hide the ribbon or the text.
QImage Premiere(int size) {
    Drawing d(size, size);
    const qreal o = OutlineWidth(size);
    const QPointF c(size / 2.0, size / 2.0);
    FillOutlined(d.painter, Star(c, size * 0.46, size * 0.22, 5), colour::Amber, o);
    const QRectF band(size * 0.02, size * 0.5, size * 0.96, size * 0.2);
    FillOutlined(d.painter, Ribbon(band, size * 0.06), colour::Navy, o);
    DrawText(d.painter, QStringLiteral("PREMIERE"), Face::Heading,
             band.adjusted(size * 0.14, size * 0.05, -size * 0.14, -size * 0.05), colour::White);
    return d.Done();
}

QImage Replay(int size) {
    Drawing d(size, size);
    const qreal o = OutlineWidth(size);
    const QPointF c(size / 2.0, size * 0.44);
    const qreal r = size * 0.3;
    QPainterPath arc;
    // Moves to the start of the arc without drawing; otherwise arcTo would add a line from the
    // origin. Qt counts these angles in degrees anticlockwise from three o'clock, so 110 plus a
    // sweep of 300 ends at 410, or 50, leaving a gap of 60 degrees at the top.
    arc.arcMoveTo(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), 110);
    arc.arcTo(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), 110, 300);
    // The ink pass is 2 o wider than the teal one, giving an edge of o on both sides. Flat caps
    // make the stroke stop exactly at the arc's end angles.
    d.painter.setPen(QPen(colour::Ink, size * 0.1 + o * 2, Qt::SolidLine, Qt::FlatCap));
    d.painter.setBrush(Qt::NoBrush);
    d.painter.drawPath(arc);
    d.painter.setPen(QPen(colour::Teal, size * 0.1, Qt::SolidLine, Qt::FlatCap));
    d.painter.drawPath(arc);
    // The head sits where the arc ends, pointing on round the circle.
    const qreal a = qDegreesToRadians(50.0);
    // The sine is subtracted because y grows downwards on screen while the angle runs
    // anticlockwise. At size 220 the centre is (110, 96.8) and r is 66, so the end lies near
    // (152.4, 46.2).
    const QPointF end(c.x() + r * std::cos(a), c.y() - r * std::sin(a));
    // The unit tangent in the anticlockwise direction, about (-0.77, -0.64) here. It moves the
    // head a little into the gap, so that it covers the flat end of the stroke. The 310 passed for
    // the head is 360 minus the same 50 degrees.
    const QPointF ahead(-std::sin(a), -std::cos(a));
    FillOutlined(d.painter, Polygon(end + ahead * size * 0.03, size * 0.11, 3, 310), colour::Teal,
                 o);
    FillOutlined(d.painter, Polygon(c + QPointF(size * 0.02, 0), size * 0.1, 3, 90), colour::Teal,
                 o);
    DrawText(d.painter, QStringLiteral("REPLAY"), Face::Heading,
             QRectF(size * 0.14, size * 0.8, size * 0.72, size * 0.16), colour::Teal, o * 0.8);
    return d.Done();
}

QImage SlowMotion(int width, int height) {
    Drawing d(width, height);
    const qreal o = OutlineWidth(height);
    d.painter.setPen(QPen(colour::Sky, height * 0.05, Qt::SolidLine, Qt::RoundCap));
    // The middle line is shorter: it ends at 0.11 of the width, the other two at 0.15.
    for (int i = 0; i < 3; ++i) {
        const qreal y = height * (0.3 + 0.2 * i);
        d.painter.drawLine(QPointF(width * 0.04, y), QPointF(width * (0.15 - 0.04 * (i % 2)), y));
    }
    DrawText(d.painter, QStringLiteral("SLOW"), Face::Heading,
             QRectF(width * 0.2, height * 0.06, width * 0.56, height * 0.52), colour::White, o,
             colour::Navy);
    DrawText(d.painter, QStringLiteral("MOTION"), Face::Heading,
             QRectF(width * 0.2, height * 0.64, width * 0.56, height * 0.3), colour::Sky, o * 0.8,
             colour::Navy);
    // The two bars of a pause sign. They span 0.81 to 0.86 and 0.90 to 0.95 of the width, to the
    // right of the text boxes, which end at 0.76.
    for (qreal x : {0.81, 0.9}) {
        FillOutlined(
            d.painter,
            RoundRect(QRectF(width * x, height * 0.26, width * 0.05, height * 0.48), height * 0.02),
            colour::Sky, o * 0.6, colour::Navy);
    }
    return d.Done();
}

QImage OnAir(int width, int height) {
    Drawing d(width, height);
    const qreal o = OutlineWidth(height);
    const QRectF box(o * 2, height * 0.1, width - o * 4, height * 0.8);
    FillOutlined(d.painter, RoundRect(box, height * 0.1), colour::Ink, 0);
    // The lamp is inset from the dark housing, leaving a frame 2.5 o wide around it.
    const QRectF lamp = box.adjusted(o * 2.5, o * 2.5, -o * 2.5, -o * 2.5);
    d.painter.setPen(Qt::NoPen);
    // The radius of 0.6 lamp widths goes past the sides, which are 0.5 away. At mid-height the
    // left and right edges are therefore about 83% of the way to crimson, not fully there.
    QRadialGradient glow(lamp.center(), lamp.width() * 0.6);
    glow.setColorAt(0, colour::Red.lighter(135));
    glow.setColorAt(1, colour::Crimson);
    d.painter.setBrush(glow);
    d.painter.drawRoundedRect(lamp, height * 0.06, height * 0.06);
    DrawText(d.painter, QStringLiteral("ON AIR"), Face::Heading,
             lamp.adjusted(width * 0.08, height * 0.16, -width * 0.08, -height * 0.16),
             colour::White);
    // One small silver stud on either side, at 0.1 and 0.9 of the width.
    for (int side : {-1, 1}) {
        FillOutlined(d.painter,
                     Circle(QPointF(width / 2.0 + side * width * 0.4, box.top() + o * 1.2), o),
                     colour::Silver, 0);
    }
    return d.Done();
}

QImage Clapper(int width, int height) {
    Drawing d(width, height);
    const qreal o = OutlineWidth(width);
    const QRectF board(width * 0.08, height * 0.36, width * 0.84, height * 0.56);
    FillOutlined(d.painter, RoundRect(board, height * 0.03), colour::Ink, o * 0.5, colour::Slate);
    // The hinged stick, lifted.
    d.painter.save();
    // Puts the origin just above the board's top left corner, which becomes the hinge. A negative
    // angle turns anticlockwise on screen, so the right end of the stick rises while the left end
    // stays by the board.
    d.painter.translate(board.left(), board.top() - height * 0.02);
    d.painter.rotate(-14);
    const QRectF stick(0, -height * 0.16, board.width(), height * 0.14);
    FillOutlined(d.painter, RoundRect(stick, height * 0.02), colour::White, o * 0.5, colour::Ink);
    // Set after the stick is painted, so its outline is not cut. The clip is in the rotated
    // coordinates and therefore follows the tilt.
    d.painter.setClipRect(stick);
    d.painter.setPen(Qt::NoPen);
    d.painter.setBrush(colour::Ink);
    for (int i = 0; i < 6; ++i) {
        QPainterPath slash;
        // Dividing by 5 spreads six slashes from end to end. The first leans out past the left end
        // and the last begins at the right end; the clip trims both.
        const qreal x = stick.left() + stick.width() * i / 5.0;
        slash.moveTo(x, stick.top());
        slash.lineTo(x + stick.width() * 0.09, stick.top());
        slash.lineTo(x + stick.width() * 0.03, stick.bottom());
        slash.lineTo(x - stick.width() * 0.06, stick.bottom());
        slash.closeSubpath();
        d.painter.drawPath(slash);
    }
    // Drops the rotation and the clip together. Without it the title below would come out tilted
    // and be clipped to the stick.
    d.painter.restore();
    DrawText(d.painter, QStringLiteral("TRAILER"), Face::Heading,
             board.adjusted(width * 0.08, height * 0.16, -width * 0.08, -height * 0.16),
             colour::White);
    return d.Done();
}

QImage ThreeD(int width, int height) {
    Drawing d(width, height);
    const qreal o = OutlineWidth(height);
    const QRectF box(width * 0.1, height * 0.08, width * 0.8, height * 0.84);
    // The letters are turned into a path once and the coloured copies are shifted versions of it,
    // so the three layers match exactly. At width 240 the shift is 8.4 pixels each way.
    const QPainterPath letters = TextPath(QStringLiteral("3D"), Face::Heading, box);
    QTransform left;
    left.translate(-width * 0.035, 0);
    QTransform right;
    right.translate(width * 0.035, 0);
    FillOutlined(d.painter, left.map(letters), colour::Red, o * 0.5);
    FillOutlined(d.painter, right.map(letters), colour::Teal, o * 0.5);
    // The white copy goes last, so red shows along the left edges and teal along the right.
    FillOutlined(d.painter, letters, colour::White, o * 0.5);
    return d.Done();
}

QImage TopTen(int size) {
    Drawing d(size, size);
    const qreal o = OutlineWidth(size);
    const QPointF c(size / 2.0, size / 2.0);
    FillOutlined(d.painter, Polygon(c, size * 0.46, 6, 30), colour::Purple, o);
    // The same hexagon, smaller and darker, leaves a lighter rim. The radii differ by 0.08 of the
    // size, 17.6 pixels at 220.
    FillOutlined(d.painter, Polygon(c, size * 0.38, 6, 30), colour::Purple.darker(125), 0);
    DrawText(d.painter, QStringLiteral("TOP"), Face::Heading,
             QRectF(size * 0.3, size * 0.22, size * 0.4, size * 0.14), colour::Amber);
    DrawText(d.painter, QStringLiteral("10"), Face::Heading,
             QRectF(size * 0.24, size * 0.4, size * 0.52, size * 0.36), colour::White);
    return d.Done();
}

}  // namespace

// The entries draw when they are called, and they capture nothing because their texts, sizes and
// colours are fixed inside them. Passing QString() as the small text picks the one-line layout of
// FramedLetters.
std::vector<Picture> FeaturePictures() {
    return {
        [] {
            return FramedLetters(QStringLiteral("HD"), QString(), 200, 140, colour::White, false);
        },
        [] {
            return FramedLetters(QStringLiteral("4K"), QStringLiteral("ULTRA HD"), 240, 180,
                                 colour::Navy, true);
        },
        [] { return LivePill(QStringLiteral("LIVE"), 260, 100, colour::Red, colour::White); },
        [] { return Slanted(QStringLiteral("EXCLUSIVE"), 440, 120, colour::Gold, colour::Ink); },
        [] { return BreakingNews(512, 140); },
        [] { return Subscribe(440, 130); },
        [] { return Slanted(QStringLiteral("NEW EPISODE"), 420, 110, colour::Blue, colour::Sky); },
        [] {
            return FramedLetters(QStringLiteral("FULL HD"), QStringLiteral("1080p"), 260, 170,
                                 colour::Teal, true);
        },
        [] { return Premiere(300); },
        [] { return Replay(220); },
        [] { return SlowMotion(300, 150); },
        [] { return OnAir(300, 130); },
        [] { return Clapper(300, 260); },
        [] { return ThreeD(240, 160); },
        [] { return TopTen(220); },
    };
}

}  // namespace examples
