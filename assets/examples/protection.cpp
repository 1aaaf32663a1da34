// Protection: marks that claim a video or say what it may be used for.

#include <QtMath>

#include "library.h"
#include "stamps.h"
#include "style.h"

namespace examples {

namespace {

// Large hollow letters for a see-through watermark across a frame.
QImage HollowWord(const QString& word, int width, int height, qreal tilt, const QColor& line) {
    QImage image = Canvas(width, height);
    QPainter painter(&image);
    Prepare(painter);
    // Moving the origin to the centre before rotating makes the tilt turn about the middle of the
    // picture, so the letters can be laid out in a box centred on (0, 0).
    painter.translate(width / 2.0, height / 2.0);
    painter.rotate(tilt);
    const qreal t = qDegreesToRadians(std::abs(tilt));
    // A box w wide and 0.3 w high, turned by t, spans w * (cos t + 0.3 * sin t) across. Solving
    // that for the canvas width and keeping 90% leaves a margin at both sides. For width 480 and
    // tilt -12 the divisor is about 1.04, so fitW is about 415 and the turned box spans 432
    // pixels. The absolute value above makes tilts to either side fit alike.
    const qreal fitW = width / (std::cos(t) + 0.3 * std::sin(t)) * 0.9;
    const QPainterPath letters =
        TextPath(word, Face::Heading, QRectF(-fitW / 2, -height * 0.3, fitW, height * 0.6));
    const qreal outline = OutlineWidth(height) * 0.8;
    // The broad dark line goes down first, without a fill, so that the narrower line drawn next
    // leaves a dark rim showing around it. The second pass also lays translucent white inside the
    // letters, which keeps the picture beneath visible.
    painter.setPen(OutlinePen(outline * 2.4, WithAlpha(colour::Ink, 150)));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(letters);
    painter.setPen(OutlinePen(outline, line));
    painter.setBrush(WithAlpha(colour::White, 120));
    painter.drawPath(letters);
    return image;
}

// Repeats one word over a square in slanted, staggered rows. The outline path is built once around
// the origin, and a moved copy is drawn for each cell.
QImage TiledWord(const QString& word, int size) {
    QImage image = Canvas(size, size);
    QPainter painter(&image);
    Prepare(painter);
    painter.translate(size / 2.0, size / 2.0);
    painter.rotate(-30);
    // For size 512 a cell is 204.8 by 76.8 pixels. The word's box takes 84% of the width and 60%
    // of the height, and the rest is the gap between neighbours.
    const qreal cellW = size * 0.4;
    const qreal cellH = size * 0.15;
    const QPainterPath word1 = TextPath(
        word, Face::Heading, QRectF(-cellW * 0.42, -cellH * 0.3, cellW * 0.84, cellH * 0.6));
    // The grid has to cover the corners of the square after the turn by 30 degrees, which takes
    // about 0.68 of the size in each direction from the centre. Rows reach 6 * 0.15 = 0.9 of it
    // and columns 4 * 0.4 = 1.6, so smaller cells would need wider loop ranges.
    for (int row = -6; row <= 6; ++row) {
        for (int col = -4; col <= 4; ++col) {
            // Odd rows shift by half a cell, like bricks. In C++ -3 % 2 is -1, which still counts
            // as true, so rows above the centre are staggered in the same way as those below.
            const QPointF at(col * cellW + (row % 2 ? cellW / 2 : 0), row * cellH);
            QTransform move;
            move.translate(at.x(), at.y());
            const QPainterPath placed = move.map(word1);
            // Words run on past the edges, as a tiled watermark does across a frame.
            painter.setPen(OutlinePen(size / 160.0, WithAlpha(colour::Ink, 120)));
            painter.setBrush(WithAlpha(colour::White, 150));
            painter.drawPath(placed);
        }
    }
    return image;
}

// Draws an eight-cornered sign with one centred row of text for each entry in lines. Row height
// depends on size alone, so more entries make a taller block, not smaller letters; five rows would
// already fill the full height.
QImage StopSign(const QStringList& lines, int size) {
    QImage image = Canvas(size, size);
    QPainter painter(&image);
    Prepare(painter);
    const QPointF c(size / 2.0, size / 2.0);
    const qreal r = size * 0.47;
    // The angle 22.5 is half of the 45 degrees between neighbouring corners. The white shape is
    // drawn first, and the red one at 90% of its radius leaves a white border.
    FillOutlined(painter, Polygon(c, r, 8, 22.5), colour::White, OutlineWidth(size) * 0.6);
    FillOutlined(painter, Polygon(c, r * 0.9, 8, 22.5), colour::Red, 0);
    const qreal lineH = size * 0.2;
    // Half the height of the text block is taken off the centre. With size 300 and two lines,
    // lineH is 60 and top is 90, so the rows start at 90 and 150. Each text box is 48 high with 6
    // pixels free above and below.
    const qreal top = c.y() - lineH * lines.size() / 2;
    for (int i = 0; i < lines.size(); ++i) {
        DrawText(painter, lines[i], Face::Heading,
                 QRectF(c.x() - r * 0.72, top + i * lineH + lineH * 0.1, r * 1.44, lineH * 0.8),
                 colour::White);
    }
    return image;
}

// Draws a see-through bar with a thin rule near its top and bottom edges and the word between
// them. Apart from the fixed 2 pixel side margin, the insets scale with the canvas.
QImage PreviewBar(int width, int height) {
    QImage image = Canvas(width, height);
    QPainter painter(&image);
    Prepare(painter);
    const QRectF bar(2, height * 0.1, width - 4, height * 0.8);
    painter.setPen(Qt::NoPen);
    painter.setBrush(WithAlpha(colour::Navy, 175));
    painter.drawRoundedRect(bar, height * 0.12, height * 0.12);
    painter.setPen(QPen(WithAlpha(colour::White, 200), height * 0.025));
    painter.drawLine(QPointF(bar.left() + height * 0.2, bar.top() + height * 0.1),
                     QPointF(bar.right() - height * 0.2, bar.top() + height * 0.1));
    painter.drawLine(QPointF(bar.left() + height * 0.2, bar.bottom() - height * 0.1),
                     QPointF(bar.right() - height * 0.2, bar.bottom() - height * 0.1));
    // The text box starts 0.2 of the height inside the bar while the rules sit at 0.1, so the two
    // stay apart. At 512 by 128 the rules lie at y 25.6 and 102.4, and the text box runs from 38.4
    // to 89.6.
    DrawText(painter, QStringLiteral("PREVIEW"), Face::Heading,
             QRectF(bar.left() + width * 0.12, bar.top() + height * 0.2, width * 0.76,
                    bar.height() - height * 0.4),
             colour::White);
    return image;
}

// Builds the emblem from back to front: shield, padlock, then banner. Later shapes cover the ends
// of earlier ones, so the drawing order matters.
QImage ShieldLock(int width, int height) {
    QImage image = Canvas(width, height);
    QPainter painter(&image);
    Prepare(painter);
    const qreal o = OutlineWidth(width);
    const QRectF shield(width * 0.14, height * 0.04, width * 0.72, height * 0.78);
    FillOutlined(painter, Shield(shield), colour::Blue, o);
    FillOutlined(
        painter,
        Shield(shield.adjusted(width * 0.06, height * 0.05, -width * 0.06, -height * 0.06)),
        colour::Navy, 0);
    // Padlock.
    const QPointF c(width / 2.0, height * 0.42);
    // The padlock is measured in units of a tenth of the width, so it keeps its proportions when
    // only the height changes.
    const qreal u = width * 0.1;
    painter.setPen(QPen(colour::Silver, u * 0.45, Qt::SolidLine, Qt::FlatCap));
    painter.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree from three o'clock, anticlockwise, so 180 *
    // 16 is the upper half. It ends at half the height of its rectangle, 1.1 u above c, exactly
    // where the two straight legs begin.
    painter.drawArc(QRectF(c.x() - u * 0.9, c.y() - u * 2.2, u * 1.8, u * 2.2), 0, 180 * 16);
    painter.drawLine(QPointF(c.x() - u * 0.9, c.y() - u * 1.1), QPointF(c.x() - u * 0.9, c.y()));
    painter.drawLine(QPointF(c.x() + u * 0.9, c.y() - u * 1.1), QPointF(c.x() + u * 0.9, c.y()));
    // The body starts 0.3 u above the lower ends of the legs and is drawn after them, which hides
    // their flat ends.
    FillOutlined(painter,
                 RoundRect(QRectF(c.x() - u * 1.5, c.y() - u * 0.3, u * 3, u * 2.2), u * 0.3),
                 colour::Amber, o * 0.6);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour::Ink);
    painter.drawEllipse(QPointF(c.x(), c.y() + u * 0.6), u * 0.3, u * 0.3);
    // The slot starts at the centre of the round hole, so the two shapes merge into one keyhole.
    painter.drawRect(QRectF(c.x() - u * 0.12, c.y() + u * 0.6, u * 0.24, u * 0.8));
    // Banner across the foot.
    const QRectF band(width * 0.04, height * 0.74, width * 0.92, height * 0.18);
    // The band starts at 0.74 of the height while the shield's box reaches down to 0.82, so the
    // banner overlaps the foot of the shield and must come after it.
    FillOutlined(painter, Ribbon(band, height * 0.05), colour::Red, o);
    DrawText(painter, QStringLiteral("PROTECTED"), Face::Heading,
             band.adjusted(width * 0.14, height * 0.04, -width * 0.14, -height * 0.04),
             colour::White);
    return image;
}

QImage CopyrightGlass(int size) {
    QImage image = Canvas(size, size);
    QPainter painter(&image);
    Prepare(painter);
    const QPointF c(size / 2.0, size / 2.0);
    const qreal r = size * 0.44;
    painter.setPen(Qt::NoPen);
    painter.setBrush(WithAlpha(colour::White, 90));
    painter.drawEllipse(c, r, r);
    const QPainterPath ring = Ring(c, r, r * 0.84);
    // The corners of the letter's box lie about 0.67 r from the centre, inside the ring's inner
    // radius of 0.84 r. Keeping them apart matters because translucent fills that overlap would
    // show as brighter patches.
    const QPainterPath letter = TextPath(QStringLiteral("C"), Face::Heading,
                                         QRectF(c.x() - r * 0.45, c.y() - r * 0.5, r * 0.9, r));
    for (const QPainterPath& part : {ring, letter}) {
        painter.setPen(OutlinePen(size / 60.0, WithAlpha(colour::Ink, 160)));
        painter.setBrush(WithAlpha(colour::White, 230));
        painter.drawPath(part);
    }
    return image;
}

// Draws a warning triangle over two lines of text. The triangle's path stays well inside the
// canvas because its heavy outlines extend beyond it.
QImage WarningTriangle(int width, int height) {
    QImage image = Canvas(width, height);
    QPainter painter(&image);
    Prepare(painter);
    const qreal o = OutlineWidth(width);
    const QPointF top(width / 2.0, height * 0.05);
    QPainterPath triangle;
    triangle.moveTo(top);
    triangle.lineTo(width * 0.82, height * 0.62);
    triangle.lineTo(width * 0.18, height * 0.62);
    // Closing the path joins the last side to the first at the top; otherwise the outline would
    // have two loose ends there.
    triangle.closeSubpath();
    painter.setPen(OutlinePen(o * 5, colour::Ink));
    painter.setBrush(colour::Ink);
    painter.drawPath(triangle);
    // The same path is drawn again with a thinner amber pen. Half of each pen's width falls
    // outside the path, so a dark edge of (5 - 2.6) / 2 = 1.2 times o remains visible.
    painter.setPen(OutlinePen(o * 2.6, colour::Amber));
    painter.setBrush(colour::Amber);
    painter.drawPath(triangle);
    DrawText(painter, QStringLiteral("!"), Face::Heading,
             QRectF(width * 0.4, height * 0.2, width * 0.2, height * 0.36), colour::Ink);
    DrawText(painter, QStringLiteral("NO UNAUTHORIZED"), Face::Condensed,
             QRectF(width * 0.04, height * 0.7, width * 0.92, height * 0.13), colour::Amber,
             o * 0.8);
    DrawText(painter, QStringLiteral("USE OR COPYING"), Face::Condensed,
             QRectF(width * 0.12, height * 0.85, width * 0.76, height * 0.12), colour::Amber,
             o * 0.8);
    return image;
}

QImage RightsStrip(int width, int height) {
    QImage image = Canvas(width, height);
    QPainter painter(&image);
    Prepare(painter);
    const qreal h = height * 0.8;
    const QRectF bar(height * 0.1, height * 0.1, width - height * 0.2, h);
    painter.setPen(Qt::NoPen);
    painter.setBrush(WithAlpha(colour::Ink, 150));
    painter.drawRoundedRect(bar, h / 2, h / 2);
    // The corner radius is h / 2, so this point is the centre of the rounded left end and the ring
    // sits evenly within it.
    const QPointF c(bar.left() + h / 2, bar.center().y());
    painter.setBrush(colour::White);
    painter.drawPath(Ring(c, h * 0.36, h * 0.28));
    DrawText(painter, QStringLiteral("C"), Face::Heading,
             QRectF(c.x() - h * 0.16, c.y() - h * 0.18, h * 0.32, h * 0.36), colour::White);
    // The text begins 1.05 h from the bar's left edge, past the ring, which ends at 0.86 h. Taking
    // 1.5 h off the width leaves 0.45 h free at the right end.
    DrawText(painter, QStringLiteral("ALL RIGHTS RESERVED"), Face::Heading,
             QRectF(bar.left() + h * 1.05, bar.top() + h * 0.3, bar.width() - h * 1.5, h * 0.4),
             colour::White);
    return image;
}

// Draws a hatched, framed mark and then roughens the finished image with Wear.
QImage VoidMark(int width, int height) {
    QImage image = Canvas(width, height);
    QPainter painter(&image);
    Prepare(painter);
    const QRectF box(width * 0.05, height * 0.08, width * 0.9, height * 0.84);
    painter.save();
    painter.setClipPath(RoundRect(box, height * 0.08));
    painter.setPen(QPen(WithAlpha(colour::Red, 90), height * 0.04));
    // Each stripe climbs to the right and moves across by one full height. Starting at -height
    // therefore fills the left side too, and the clip cuts off whatever falls outside the box. At
    // height 200 the stripes are 32 pixels apart.
    for (qreal x = -height; x < width + height; x += height * 0.16)
        painter.drawLine(QPointF(x, box.bottom()), QPointF(x + height, box.top()));
    // This drops the clip before the frame is drawn. The frame's line is centred on the edge of
    // the box, so its outer half would otherwise be cut away.
    painter.restore();
    painter.setPen(QPen(colour::Red, height * 0.05));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(box, height * 0.08, height * 0.08);
    DrawText(painter, QStringLiteral("VOID"), Face::Heading,
             box.adjusted(width * 0.1, height * 0.14, -width * 0.1, -height * 0.14), colour::Red,
             OutlineWidth(height) * 0.9, colour::White);
    // The painter is ended by hand because Wear works on the image itself, and drawing has to be
    // finished before its pixels are changed.
    painter.end();
    Wear(image, 77, 0.6);
    return image;
}

}  // namespace

// Returns functions that draw the pictures, so nothing is drawn until an entry is called.
// MakeLibrary numbers files by an entry's position in its category, so inserting or reordering
// entries there renames later pictures. It also runs entries on several threads at once, so they
// must not share changeable state; these capture nothing. Sizes must stay within 64 to 512 pixels
// a side, or the picture is reported as a failure and not saved.
std::vector<Picture> ProtectionPictures() {
    return {
        [] {
            // Designated initialisers must follow the order in which the struct declares its
            // fields, and fields left out take the struct's defaults. Each seed from 11 to 19 is
            // used once in this list.
            return RectStamp({.text = QStringLiteral("CONFIDENTIAL"),
                              .colour = colour::Red,
                              .width = 480,
                              .height = 200,
                              .tilt = -8,
                              .seed = 11,
                              .aspect = 3.6});
        },
        [] { return HollowWord(QStringLiteral("SAMPLE"), 480, 240, -12, colour::Ink); },
        [] {
            return RoundSeal({.top = QStringLiteral("COPYRIGHT"),
                              .bottom = QStringLiteral("ALL RIGHTS RESERVED"),
                              .centre = QStringLiteral("\u00A9"),
                              .colour = colour::Navy,
                              .size = 320,
                              .tilt = -6,
                              .seed = 12});
        },
        [] {
            return RectStamp({.text = QStringLiteral("DRAFT"),
                              .colour = colour::Slate,
                              .width = 400,
                              .height = 200,
                              .tilt = 10,
                              .seed = 13,
                              .aspect = 2.4,
                              .face = Face::Serif});
        },
        [] {
            return StopSign({QStringLiteral("DO NOT"), QStringLiteral("COPY")}, 300);
        },
        [] { return PreviewBar(512, 128); },
        [] {
            return RectStamp({.text = QStringLiteral("TOP SECRET"),
                              .above = QStringLiteral("\u2605 CLASSIFIED \u2605"),
                              .colour = colour::Crimson,
                              .width = 460,
                              .height = 220,
                              .tilt = 6,
                              .seed = 14,
                              .aspect = 2.6});
        },
        [] { return ShieldLock(300, 360); },
        [] { return CopyrightGlass(256); },
        [] {
            return RoundSeal({.top = QStringLiteral("CERTIFIED"),
                              .bottom = QStringLiteral("AUTHENTIC"),
                              .centre = QStringLiteral("ORIGINAL"),
                              .colour = colour::Gold,
                              .size = 320,
                              .wear = 0,
                              .serrated = true,
                              .filled = true});
        },
        [] {
            return RectStamp({.text = QStringLiteral("NOT FOR SALE"),
                              .colour = colour::Blue,
                              .width = 420,
                              .height = 180,
                              .tilt = -4,
                              .seed = 15,
                              .doubleBorder = false,
                              .aspect = 3.2,
                              .face = Face::Condensed});
        },
        [] {
            return RoundSeal({.top = QStringLiteral("APPROVED COPY"),
                              .bottom = QStringLiteral("FOR CLIENT USE"),
                              .band = QStringLiteral("PROOF"),
                              .colour = colour::Purple,
                              .size = 300,
                              .tilt = 12,
                              .seed = 16});
        },
        [] {
            // This is the one RectStamp in the list that sets no tilt, so the struct's default
            // applies.
            return RectStamp({.text = QStringLiteral("FOR REVIEW ONLY"),
                              .colour = colour::Orange,
                              .width = 480,
                              .height = 120,
                              .seed = 17,
                              .wear = 0,
                              .doubleBorder = false,
                              .aspect = 4.4,
                              .face = Face::Condensed});
        },
        [] {
            return RectStamp({.text = QStringLiteral("PRIVATE"),
                              .below = QStringLiteral("DO NOT SHARE"),
                              .colour = colour::Teal,
                              .width = 400,
                              .height = 200,
                              .tilt = -10,
                              .seed = 18,
                              .aspect = 2.4});
        },
        [] { return VoidMark(360, 200); },
        [] { return TiledWord(QStringLiteral("SAMPLE"), 512); },
        [] {
            return RoundSeal({.top = QStringLiteral("DUPLICATE"),
                              .bottom = QStringLiteral("NOT ORIGINAL"),
                              .centre = QStringLiteral("COPY"),
                              .colour = colour::Red,
                              .size = 280,
                              .tilt = -14,
                              .seed = 19});
        },
        [] { return WarningTriangle(360, 320); },
        [] { return RightsStrip(512, 96); },
    };
}

}  // namespace examples
