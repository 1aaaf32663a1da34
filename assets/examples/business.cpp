// Business: shop and marketing badges, tags and ribbons.

#include <QtMath>

#include "library.h"
#include "stamps.h"
#include "style.h"

namespace examples {

namespace {

// Draws a starburst badge with a dashed ring and the given lines stacked in the middle. The outer
// radius gives up the outline width so that the tips keep their room inside the square picture.
// The ring, at 0.32 of the size, stays inside the star's inner radius of 0.39. An empty list still
// gives the plain badge, since the text loop never runs.
QImage Burst(const QStringList& lines, int size, const QColor& fill, const QColor& ink,
             int points) {
    Drawing d(size, size);
    const QPointF c(size / 2.0, size / 2.0);
    const qreal o = OutlineWidth(size);
    FillOutlined(d.painter, Star(c, size * 0.47 - o, size * 0.39, points), fill, o);
    d.painter.setPen(QPen(WithAlpha(colour::White, 200), o * 0.7, Qt::DashLine));
    d.painter.setBrush(Qt::NoBrush);
    d.painter.drawEllipse(c, size * 0.32, size * 0.32);
    // The text block is 0.36 of the size tall, from 0.18 above the centre to 0.18 below it, shared
    // out equally before the first row is favoured.
    const qreal lineH = size * 0.36 / lines.size();
    for (int i = 0; i < lines.size(); ++i) {
        // The first row is a tenth taller than an equal share and later rows a tenth shorter. With
        // two lines at size 300, lineH is 54: the first row takes 96 to 155.4 and the second 155.4
        // to 204, which is exactly the bottom of the block.
        const qreal h = i == 0 ? lineH * 1.1 : lineH * 0.9;
        const qreal top = c.y() - size * 0.18 + (i == 0 ? 0 : lineH * 1.1 + (i - 1) * lineH);
        DrawText(d.painter, lines[i], Face::Heading,
                 QRectF(c.x() - size * 0.25, top + h * 0.08, size * 0.5, h * 0.84), ink);
    }
    return d.Done();
}

// Draws a tilted price tag hanging from a string. Positive tilt turns the tag clockwise and
// negative tilt lifts its right end. The layers go on in order: string, tag, dashed stitching,
// text, then the ring round the hole.
QImage SaleTag(const QString& text, const QColor& fill, int width, int height, qreal tilt) {
    Drawing d(width, height);
    const qreal o = OutlineWidth(height);
    // Moving the origin to the middle before rotating makes the tag turn about its own centre.
    // From here on the coordinates are relative to that centre, so the box runs from negative to
    // positive.
    d.painter.translate(width / 2.0, height / 2.0);
    d.painter.rotate(tilt);
    const QRectF box(-width * 0.4, -height * 0.3, width * 0.8, height * 0.6);
    // The string through the hole.
    const QPointF hole(box.left() + box.height() * 0.42 * 0.85, 0);
    d.painter.setPen(OutlinePen(o * 0.8, colour::Brown));
    d.painter.setBrush(Qt::NoBrush);
    QPainterPath string;
    string.moveTo(hole);
    // The string ends 0.36 of the height above the hole, while the tag's top edge is at 0.3, so
    // its end shows above the tag. It is drawn before the tag so that the tag is painted over the
    // part they share.
    string.cubicTo(hole + QPointF(-width * 0.05, -height * 0.3),
                   hole + QPointF(-width * 0.02, -height * 0.35),
                   hole + QPointF(width * 0.04, -height * 0.36));
    d.painter.drawPath(string);
    FillOutlined(d.painter, Tag(box, box.height() * 0.08), fill, o);
    d.painter.setPen(QPen(WithAlpha(colour::White, 210), o * 0.6, Qt::DashLine));
    d.painter.setBrush(Qt::NoBrush);
    d.painter.drawPath(Tag(box.adjusted(box.height() * 0.12, box.height() * 0.1,
                                        -box.height() * 0.1, -box.height() * 0.1),
                           0));
    // The text starts 0.7 of the box height in from the left to clear the hole, and stops 0.25
    // short of the right edge. At 380 by 220 the box is 304 by 132, so the text runs from about
    // -60 to 119, with the box edge at 152.
    DrawText(d.painter, text, Face::Heading,
             QRectF(box.left() + box.height() * 0.7, box.top() + box.height() * 0.22,
                    box.width() - box.height() * 0.95, box.height() * 0.56),
             colour::White);
    // The ring comes last so that it covers the start of the string and the edge of the tag around
    // the hole.
    d.painter.setPen(OutlinePen(o * 0.7));
    d.painter.setBrush(colour::Cream);
    d.painter.drawEllipse(hole, box.height() * 0.08, box.height() * 0.08);
    return d.Done();
}

// Draws a round medal with two ribbon tails. The medal's centre and radius come from the width
// alone, so extra height only lengthens the tails. The medal ends near 0.88 of the width, so the
// height has to be well above that for the tails to show: 260 by 360 puts the medal's edge near
// 229.
QImage Rosette(const QString& top, const QString& word, const QColor& medal, const QColor& tails,
               int width, int height) {
    Drawing d(width, height);
    const qreal o = OutlineWidth(width);
    const QPointF c(width / 2.0, width * 0.46);
    const qreal r = width * 0.42;
    // One pass draws the left tail and the other the right, with side mirroring both the offset
    // and the outward lean. The tops start at the medal's centre height, so the medal, drawn
    // afterwards, hides them. The middle point of the lower edge is 0.2 r higher than its
    // neighbours, which makes the swallowtail notch.
    for (int side : {-1, 1}) {
        QPainterPath tail;
        const qreal x = c.x() + side * r * 0.35;
        tail.moveTo(x - r * 0.22, c.y());
        tail.lineTo(x + side * r * 0.25 - r * 0.22, height - o * 2);
        tail.lineTo(x + side * r * 0.25, height - r * 0.2 - o * 2);
        tail.lineTo(x + side * r * 0.25 + r * 0.22, height - o * 2);
        tail.lineTo(x + r * 0.22, c.y());
        tail.closeSubpath();
        FillOutlined(d.painter, tail, tails, o);
    }
    FillOutlined(d.painter, Scallop(c, r, 18, r * 0.06), medal, o);
    d.painter.setPen(QPen(WithAlpha(colour::White, 220), o * 0.8));
    d.painter.setBrush(medal.darker(112));
    d.painter.drawEllipse(c, r * 0.72, r * 0.72);
    // Measured from the centre in units of r, the top text takes -0.45 to -0.17, the word -0.1 to
    // 0.2 and the stars 0.29 to 0.47. Both text boxes keep their corners inside the inner disc of
    // 0.72, so moving or widening one means checking these figures again.
    DrawText(d.painter, top, Face::Heading, QRectF(c.x() - r * 0.5, c.y() - r * 0.45, r, r * 0.28),
             colour::White);
    DrawText(d.painter, word, Face::Heading,
             QRectF(c.x() - r * 0.56, c.y() - r * 0.1, r * 1.12, r * 0.3), colour::White);
    for (int i = -1; i <= 1; ++i) {
        d.painter.setPen(Qt::NoPen);
        d.painter.setBrush(colour::Yellow);
        d.painter.drawPath(
            Star(QPointF(c.x() + i * r * 0.22, c.y() + r * 0.38), r * 0.09, r * 0.04, 5));
    }
    return d.Done();
}

// Draws a button with semicircular ends, since the corner radius is half the pill's height. With
// play set, a white disc holding a triangle sits in the left end and the text moves right to make
// room.
QImage Pill(const QString& text, const QColor& fill, int width, int height, bool play) {
    Drawing d(width, height);
    const qreal o = OutlineWidth(height) * 0.8;
    const QRectF pill(o * 1.5, height * 0.15, width - o * 3, height * 0.7);
    const qreal r = pill.height() / 2;
    FillOutlined(d.painter, RoundRect(pill, r), fill, o);
    qreal textLeft = pill.left() + r * 0.6;
    if (play) {
        const QPointF c(pill.left() + r, pill.center().y());
        FillOutlined(d.painter, Circle(c, r * 0.7), colour::White, 0);
        FillOutlined(d.painter, Polygon(c + QPointF(r * 0.08, 0), r * 0.38, 3, 90), fill, 0);
        // The disc is centred r from the left edge with radius 0.7 r, so it ends at 1.7 r, and
        // starting the text at 2 r leaves a gap of 0.3 r. The text width is worked out from
        // textLeft, so the right margin stays 0.6 r in both cases.
        textLeft = pill.left() + r * 2;
    }
    DrawText(d.painter, text, Face::Heading,
             QRectF(textLeft, pill.top() + r * 0.5, pill.right() - r * 0.6 - textLeft, r),
             colour::White);
    return d.Done();
}

// Draws a flat panel over a darker ribbon. The ribbon goes first so that the panel hides its
// middle. It shows at both sides and below, because the panel ends at 0.7 of the height and the
// ribbon at 0.86.
QImage NotchedBanner(const QString& text, const QColor& fill, int width, int height) {
    Drawing d(width, height);
    const qreal o = OutlineWidth(height);
    const QRectF back(o, height * 0.36, width - 2 * o, height * 0.5);
    FillOutlined(d.painter, Ribbon(back, height * 0.16), fill.darker(135), o);
    const QRectF front(width * 0.13, height * 0.08, width * 0.74, height * 0.62);
    FillOutlined(d.painter, RoundRect(front, height * 0.04), fill, o);
    DrawText(d.painter, text, Face::Heading,
             front.adjusted(width * 0.05, height * 0.14, -width * 0.05, -height * 0.14),
             colour::White);
    return d.Done();
}

QImage StarsPlate(int width, int height) {
    Drawing d(width, height);
    const qreal o = OutlineWidth(height);
    const QRectF plate(o, o, width - 2 * o, height - 2 * o);
    FillOutlined(d.painter, RoundRect(plate, height * 0.18), colour::Navy, o * 0.6);
    // The centres fall at 0.14, 0.32, 0.5, 0.68 and 0.86 of the plate's width, symmetric about the
    // middle. Spacing follows the width but star size follows the height, so a plate less than
    // about twice as wide as it is high makes the stars touch.
    for (int i = 0; i < 5; ++i) {
        const QPointF c(plate.left() + plate.width() * (0.14 + 0.18 * i),
                        plate.top() + plate.height() * 0.34);
        FillOutlined(d.painter, Star(c, height * 0.17, height * 0.07, 5), colour::Amber, o * 0.4);
    }
    DrawText(d.painter, QStringLiteral("TOP RATED"), Face::Heading,
             QRectF(plate.left() + width * 0.12, plate.top() + plate.height() * 0.62, width * 0.76,
                    plate.height() * 0.24),
             colour::White);
    return d.Done();
}

// Draws a shield in layers: a gold shape, a smaller navy one that leaves a gold rim, then a red
// ribbon that reaches past both sides. The ribbon takes 0.44 to 0.6 of the height, so the
// percentage has to end above it and the tick has to start below it.
QImage GuaranteeShield(int width, int height) {
    Drawing d(width, height);
    const qreal o = OutlineWidth(width);
    const QRectF s(width * 0.08, height * 0.03, width * 0.84, height * 0.92);
    FillOutlined(d.painter, Shield(s), colour::Gold, o);
    FillOutlined(d.painter,
                 Shield(s.adjusted(width * 0.06, height * 0.05, -width * 0.06, -height * 0.06)),
                 colour::Navy, 0);
    DrawText(d.painter, QStringLiteral("100%"), Face::Heading,
             QRectF(width * 0.24, height * 0.2, width * 0.52, height * 0.2), colour::Amber);
    const QRectF band(width * 0.02, height * 0.44, width * 0.96, height * 0.16);
    FillOutlined(d.painter, Ribbon(band, height * 0.04), colour::Red, o);
    DrawText(d.painter, QStringLiteral("GUARANTEE"), Face::Heading,
             band.adjusted(width * 0.12, height * 0.035, -width * 0.12, -height * 0.035),
             colour::White);
    d.painter.setPen(OutlinePen(o * 1.8, colour::Amber));
    d.painter.setBrush(Qt::NoBrush);
    QPainterPath tick;
    tick.moveTo(width * 0.38, height * 0.7);
    tick.lineTo(width * 0.47, height * 0.78);
    tick.lineTo(width * 0.63, height * 0.64);
    d.painter.drawPath(tick);
    return d.Done();
}

// Draws a round badge with a flame breaking out of its top. The disc's centre sits below the
// middle to leave headroom: its top is at 0.14 of the size and the flame's tip at 0.03, which is
// 33 pixels higher at size 300.
QImage HotDeal(int size) {
    Drawing d(size, size);
    const qreal o = OutlineWidth(size);
    const QPointF c(size / 2.0, size * 0.54);
    FillOutlined(d.painter, Circle(c, size * 0.4), colour::Ink, 0);
    // A second disc, smaller by o, leaves the dark one showing as an even rim.
    FillOutlined(d.painter, Circle(c, size * 0.4 - o), colour::Red, 0);
    // A flame rising out of the top.
    QPainterPath flame;
    // The last curve returns to the starting point, so the outline is closed. The flame's lowest
    // point is at about 0.475 of the size, just inside the box for the upper word, which is why
    // the words are drawn after it.
    flame.moveTo(size * 0.5, size * 0.03);
    flame.cubicTo(size * 0.62, size * 0.16, size * 0.74, size * 0.26, size * 0.7, size * 0.4);
    flame.cubicTo(size * 0.66, size * 0.5, size * 0.34, size * 0.5, size * 0.3, size * 0.4);
    flame.cubicTo(size * 0.27, size * 0.3, size * 0.36, size * 0.24, size * 0.4, size * 0.18);
    flame.cubicTo(size * 0.42, size * 0.26, size * 0.46, size * 0.28, size * 0.48, size * 0.28);
    flame.cubicTo(size * 0.44, size * 0.18, size * 0.46, size * 0.1, size * 0.5, size * 0.03);
    FillOutlined(d.painter, flame, colour::Orange, o);
    FillOutlined(d.painter, Drop(QRectF(size * 0.42, size * 0.24, size * 0.16, size * 0.2)),
                 colour::Yellow, 0);
    DrawText(d.painter, QStringLiteral("HOT"), Face::Heading,
             QRectF(size * 0.22, size * 0.47, size * 0.56, size * 0.2), colour::Yellow, o * 0.6);
    DrawText(d.painter, QStringLiteral("DEAL"), Face::Heading,
             QRectF(size * 0.3, size * 0.7, size * 0.4, size * 0.12), colour::White);
    return d.Done();
}

// Draws a band across the top right corner. Turning the axes 45 degrees clockwise makes local up
// point at that corner, so the band's negative y values place it between the picture's diagonal
// and the corner.
QImage CornerRibbon(const QString& text, const QColor& fill, int size) {
    Drawing d(size, size);
    const qreal o = OutlineWidth(size) * 0.7;
    d.painter.translate(size / 2.0, size / 2.0);
    d.painter.rotate(45);
    // The picture's diagonal is about 1.41 times its size, so a band of 1.5 times runs past the
    // edges and its square ends are never seen.
    const qreal w = size * 1.5;
    const QRectF band(-w / 2, -size * 0.36, w, size * 0.2);
    d.painter.setClipRect(QRectF(-size, -size * 0.7, size * 2, size));
    FillOutlined(d.painter, RoundRect(band, 0), fill, o);
    d.painter.setPen(QPen(colour::White, o * 0.8, Qt::DashLine));
    d.painter.drawLine(QPointF(band.left(), band.top() + o * 2.5),
                       QPointF(band.right(), band.top() + o * 2.5));
    d.painter.drawLine(QPointF(band.left(), band.bottom() - o * 2.5),
                       QPointF(band.right(), band.bottom() - o * 2.5));
    DrawText(
        d.painter, text, Face::Heading,
        QRectF(-size * 0.3, band.top() + band.height() * 0.28, size * 0.6, band.height() * 0.44),
        colour::White);
    // Qt allows one active painter on an image at a time, so this one must end before the next
    // begins. The new painter also starts without the rotation and clip set above, so its
    // coordinates are plain pixels again.
    d.painter.end();
    // Keep only the corner triangle so the band ends flush with the picture's edges.
    QPainter cut(&d.image);
    cut.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    QPainterPath corner;
    corner.moveTo(0, 0);
    corner.lineTo(size, 0);
    corner.lineTo(size, size);
    corner.closeSubpath();
    cut.fillPath(corner, Qt::black);
    cut.end();
    // The image is returned directly because its painter has already been ended above.
    return d.image;
}

// Draws a board hung from a nail by two strings. The strings go first so that the nail and the
// board cover their ends. They meet the board 15 percent in from each side, at about x 74 and 286
// when the sign is 360 wide.
QImage OpenSign(int width, int height) {
    Drawing d(width, height);
    const qreal o = OutlineWidth(width);
    const QPointF nail(width / 2.0, height * 0.08);
    const QRectF board(width * 0.08, height * 0.36, width * 0.84, height * 0.56);
    d.painter.setPen(OutlinePen(o, colour::Ink));
    d.painter.drawLine(nail, QPointF(board.left() + board.width() * 0.15, board.top()));
    d.painter.drawLine(nail, QPointF(board.right() - board.width() * 0.15, board.top()));
    FillOutlined(d.painter, Circle(nail, o * 2), colour::Silver, o * 0.6);
    FillOutlined(d.painter, RoundRect(board, height * 0.06), colour::Green, o);
    d.painter.setPen(QPen(colour::Cream, o * 0.8));
    d.painter.setBrush(Qt::NoBrush);
    d.painter.drawRoundedRect(board.adjusted(o * 3, o * 3, -o * 3, -o * 3), height * 0.04,
                              height * 0.04);
    DrawText(d.painter, QStringLiteral("OPEN"), Face::Heading,
             board.adjusted(width * 0.14, height * 0.13, -width * 0.14, -height * 0.13),
             colour::Cream);
    return d.Done();
}

}  // namespace

// Returns the set as functions without captures, so building the list draws nothing and each
// picture is made when its function is called. A new picture needs an entry here, with its text,
// colours and size fixed inside the lambda.
std::vector<Picture> BusinessPictures() {
    return {
        [] { return Burst({QStringLiteral("NEW")}, 256, colour::Red, colour::White, 16); },
        [] { return SaleTag(QStringLiteral("SALE"), colour::Orange, 380, 220, -12); },
        [] {
            return Burst({QStringLiteral("50%"), QStringLiteral("OFF")}, 300, colour::Yellow,
                         colour::Crimson, 24);
        },
        [] {
            return Rosette(QStringLiteral("BEST"), QStringLiteral("SELLER"), colour::Red,
                           colour::Navy, 260, 360);
        },
        [] {
            // Designated initialisers must follow the order in which the struct declares its
            // fields, and fields left out keep their defaults. The centre mark is a text
            // character, a star here and a tick in the later seal, so it depends on a font that
            // has it.
            return RoundSeal({.top = QStringLiteral("PREMIUM"),
                              .bottom = QStringLiteral("QUALITY"),
                              .centre = QStringLiteral("\u2605"),
                              .colour = colour::Gold,
                              .size = 320,
                              .wear = 0,
                              .serrated = true,
                              .filled = true});
        },
        [] { return Pill(QStringLiteral("PREVIEW"), colour::Blue, 420, 140, true); },
        [] { return SaleTag(QStringLiteral("$9.99"), colour::Green, 360, 240, 10); },
        [] {
            return RoundSeal({.top = QStringLiteral("QUALITY CHECKED"),
                              .bottom = QStringLiteral("PASSED"),
                              .centre = QStringLiteral("\u2714"),
                              .band = QStringLiteral("APPROVED"),
                              .colour = colour::Green,
                              .size = 300,
                              .tilt = -8,
                              .seed = 31,
                              .wear = 0.2});
        },
        [] { return NotchedBanner(QStringLiteral("LIMITED OFFER"), colour::Red, 480, 160); },
        [] { return StarsPlate(420, 180); },
        [] { return GuaranteeShield(300, 340); },
        [] {
            return RectStamp({.text = QStringLiteral("SOLD OUT"),
                              .colour = colour::Red,
                              .width = 400,
                              .height = 180,
                              .tilt = -10,
                              .seed = 32,
                              .aspect = 2.8});
        },
        [] { return HotDeal(300); },
        [] { return CornerRibbon(QStringLiteral("PROMO"), colour::Purple, 256); },
        [] { return OpenSign(360, 300); },
    };
}

}  // namespace examples
