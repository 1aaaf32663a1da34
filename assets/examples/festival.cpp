// Festival: Christmas, New Year, birthdays, Halloween, Easter and lantern festivals.

#include <QtMath>
#include <random>

#include "library.h"
#include "style.h"

namespace examples {

namespace {

// Used for the small balls on the tree and for the large ornament. The highlight sits up and to
// the left and is sized from r, so it stays inside the ball at any radius. Saving and restoring
// keeps its pen and brush from leaking into the caller's next drawing.
void Bauble(QPainter& painter, QPointF c, qreal r, const QColor& fill, qreal o) {
    FillOutlined(painter, Circle(c, r), fill, o);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(WithAlpha(colour::White, 170));
    painter.drawEllipse(c + QPointF(-r * 0.35, -r * 0.35), r * 0.22, r * 0.16);
    painter.restore();
}

QImage ChristmasTree(int width, int height) {
    Drawing d(width, height);
    const qreal o = OutlineWidth(width);
    // The trunk goes first and starts at 0.80 of the height, above the lowest tier's base at 0.84,
    // so the foliage covers its top and no gap can show.
    FillOutlined(d.painter, QPainterPath([&] {
                     QPainterPath p;
                     p.addRect(QRectF(width * 0.42, height * 0.8, width * 0.16, height * 0.16));
                     return p;
                 }()),
                 colour::Brown, o);
    QPainterPath tree;
    // Each tier is the height of its tip, the height of its base and half its width, as fractions.
    // Tips start above the base of the tier before, for instance 0.30 against 0.46, so the
    // triangles overlap into one tree.
    const qreal tiers[][3] = {{0.14, 0.46, 0.2}, {0.3, 0.64, 0.3}, {0.46, 0.84, 0.42}};
    // Under the default odd-even rule the areas where two tiers overlap would become holes.
    // Winding fill keeps them solid.
    tree.setFillRule(Qt::WindingFill);
    for (const auto& t : tiers) {
        QPainterPath tier;
        tier.moveTo(width * 0.5, height * t[0]);
        tier.lineTo(width * (0.5 + t[2]), height * t[1]);
        tier.lineTo(width * (0.5 - t[2]), height * t[1]);
        tier.closeSubpath();
        tree.addPath(tier);
    }
    // simplified() merges the tiers into one silhouette, so no outline crosses the inside of the
    // tree.
    FillOutlined(d.painter, tree.simplified(), colour::Green, o);
    // Garland.
    d.painter.setPen(OutlinePen(o * 0.9, colour::Yellow));
    // An open path is still filled when a brush is set, which would colour the area between each
    // garland and its chord.
    d.painter.setBrush(Qt::NoBrush);
    QPainterPath garland;
    garland.moveTo(width * 0.36, height * 0.36);
    garland.quadTo(width * 0.5, height * 0.46, width * 0.66, height * 0.4);
    garland.moveTo(width * 0.26, height * 0.56);
    garland.quadTo(width * 0.5, height * 0.66, width * 0.76, height * 0.56);
    d.painter.drawPath(garland);
    const QColor balls[] = {colour::Red,  colour::Sky, colour::Amber,
                            colour::Pink, colour::Red, colour::Sky};
    // Positions pair with the colours in balls by index, so both lists need six entries. At 320 by
    // 400 the first ball is centred at (134.4, 120). The radius depends on the width alone, which
    // keeps the balls round.
    const QPointF at[] = {{0.42, 0.3}, {0.6, 0.5},  {0.34, 0.52},
                          {0.5, 0.7},  {0.7, 0.74}, {0.26, 0.76}};
    for (int i = 0; i < 6; ++i)
        Bauble(d.painter, QPointF(width * at[i].x(), height * at[i].y()), width * 0.045, balls[i],
               o * 0.5);
    FillOutlined(d.painter,
                 Star(QPointF(width * 0.5, height * 0.11), width * 0.13, width * 0.055, 5),
                 colour::Yellow, o);
    return d.Done();
}

QImage Snowflake(int size, const QColor& fill) {
    Drawing d(size, size);
    const QPointF c(size / 2.0, size / 2.0);
    QPainterPath arms;
    const qreal r = size * 0.42;
    // The arm is built pointing up from the origin, then turned in steps of 60 degrees and moved
    // to the centre. All six go into one path, so each pass below strokes the whole flake at once.
    for (int i = 0; i < 6; ++i) {
        QTransform turn;
        turn.translate(c.x(), c.y());
        turn.rotate(60.0 * i);
        QPainterPath arm;
        arm.moveTo(0, 0);
        arm.lineTo(0, -r);
        // Two pairs of side branches leave the arm at 0.45 and 0.70 of its length and end 0.17
        // further out. With size 300 the arm is 126 long and the inner pair runs from 56.7 to 78.1
        // along it, 25.2 to either side.
        for (qreal k : {0.45, 0.7}) {
            arm.moveTo(0, -r * k);
            arm.lineTo(-r * 0.2, -r * (k + 0.17));
            arm.moveTo(0, -r * k);
            arm.lineTo(r * 0.2, -r * (k + 0.17));
        }
        arms.addPath(turn.map(arm));
    }
    // The navy pass must come first and be wider. At size 300 it is 22.5 pixels against 12, which
    // leaves an edge of 5.25 around the coloured line.
    d.painter.setPen(OutlinePen(size * 0.075, colour::Navy));
    d.painter.drawPath(arms);
    d.painter.setPen(OutlinePen(size * 0.04, fill));
    d.painter.drawPath(arms);
    // The hub is painted last and covers the point where the six arms meet.
    FillOutlined(d.painter, Polygon(c, size * 0.07, 6), colour::White, size * 0.015, colour::Navy);
    return d.Done();
}

QImage GiftBox(int size, const QColor& box, const QColor& ribbon) {
    Drawing d(size, size);
    const qreal o = OutlineWidth(size);
    // The bow's loops.
    FillOutlined(d.painter,
                 Leaf(QPointF(size * 0.5, size * 0.3), QPointF(size * 0.2, size * 0.1), size * 0.1),
                 ribbon, o);
    FillOutlined(d.painter,
                 Leaf(QPointF(size * 0.5, size * 0.3), QPointF(size * 0.8, size * 0.1), size * 0.1),
                 ribbon, o);
    // The loops above were painted first, so the lid hides their inner ends. The lid, 0.28 to
    // 0.46, also overlaps the top of the body at 0.44 and sticks out by 0.06 on both sides, which
    // is why it follows the body.
    const QRectF body(size * 0.14, size * 0.44, size * 0.72, size * 0.5);
    const QRectF lid(size * 0.08, size * 0.28, size * 0.84, size * 0.18);
    FillOutlined(d.painter, RoundRect(body, size * 0.02), box, o);
    FillOutlined(d.painter, RoundRect(lid, size * 0.02), box.lighter(112), o);
    d.painter.setPen(Qt::NoPen);
    d.painter.setBrush(ribbon);
    // Both strips are centred, from 0.44 to 0.56 of the size, and are painted over lid and body so
    // that the ribbon appears to run down the front. The knot then covers the spot where strip and
    // loops meet.
    d.painter.drawRect(QRectF(size * 0.44, lid.top() + o / 2, size * 0.12, lid.height() - o));
    d.painter.drawRect(QRectF(size * 0.44, body.top() + o / 2, size * 0.12, body.height() - o));
    FillOutlined(d.painter, Circle(QPointF(size * 0.5, size * 0.28), size * 0.06),
                 ribbon.darker(115), o * 0.8);
    return d.Done();
}

QImage Ornament(int width, int height, const QColor& fill) {
    Drawing d(width, height);
    const qreal o = OutlineWidth(width);
    const QPointF c(width / 2.0, height * 0.62);
    // The radius comes from the width and the centre from the height, so the picture has to be
    // taller than wide to leave room for cap and ring. At 260 by 340 the ball's top is at 210.8 -
    // 104 = 106.8.
    const qreal r = width * 0.4;
    d.painter.setPen(OutlinePen(o * 0.8));
    d.painter.setBrush(Qt::NoBrush);
    d.painter.drawEllipse(QPointF(c.x(), height * 0.08), width * 0.06, height * 0.05);
    // The cap reaches down to 0.92 r above the centre, slightly inside the ball. The ball is
    // painted next and hides that part, so the cap looks seated on it.
    FillOutlined(d.painter,
                 RoundRect(QRectF(c.x() - r * 0.3, c.y() - r * 1.18, r * 0.6, r * 0.26), r * 0.05),
                 colour::Gold, o);
    Bauble(d.painter, c, r, fill, o);
    d.painter.save();
    // The two bands are drawn as straight lines over the full diameter, which is longer than the
    // ball is wide at their heights. The clip trims them to the round edge.
    d.painter.setClipPath(Circle(c, r));
    d.painter.setPen(QPen(colour::Yellow, r * 0.1));
    d.painter.drawLine(QPointF(c.x() - r, c.y() - r * 0.2), QPointF(c.x() + r, c.y() - r * 0.2));
    d.painter.drawLine(QPointF(c.x() - r, c.y() + r * 0.25), QPointF(c.x() + r, c.y() + r * 0.25));
    // Five stars in the space between the bands, spaced 0.38 r apart, so the outer ones are
    // centred 0.76 r from the middle.
    for (int i = -2; i <= 2; ++i)
        FillOutlined(d.painter,
                     Star(QPointF(c.x() + i * r * 0.38, c.y() + r * 0.02), r * 0.1, r * 0.045, 5),
                     colour::White, 0);
    // Removes the clip as well as the pen.
    d.painter.restore();
    return d.Done();
}

QImage CandyCane(int width, int height) {
    Drawing d(width, height);
    QPainterPath cane;
    const qreal r = width * 0.26;
    cane.moveTo(width * 0.7, height * 0.9);
    // The stem stops where the arc begins: the arc's box starts at height * 0.05 + width * 0.12
    // and its three o'clock point lies r below that. At 200 by 360 this is (140, 94), so arcTo
    // adds no connecting line.
    cane.lineTo(width * 0.7, height * 0.05 + r + width * 0.12);
    // Sweeps 180 degrees anticlockwise over the top, ending on the left, from where the short end
    // of the hook goes down by another half radius.
    cane.arcTo(QRectF(width * 0.7 - 2 * r, height * 0.05 + width * 0.12, 2 * r, 2 * r), 0, 180);
    cane.lineTo(width * 0.7 - 2 * r, height * 0.05 + width * 0.12 + r * 1.5);
    const qreal thick = width * 0.2;
    // The cane is one path stroked three times: ink that is wider by an outline on both sides,
    // then white, then the red dashes. The path must stay the same for the layers to line up.
    d.painter.setPen(
        QPen(colour::Ink, thick + OutlineWidth(width) * 2, Qt::SolidLine, Qt::RoundCap));
    d.painter.drawPath(cane);
    d.painter.setPen(QPen(colour::White, thick, Qt::SolidLine, Qt::RoundCap));
    d.painter.drawPath(cane);
    // Stripes: short dashes of red along the same path.
    QPen stripes(colour::Red, thick, Qt::CustomDashLine, Qt::FlatCap);
    // Qt measures dashes in pen widths, so red and white lengths are 0.6 * thick, or 24 pixels
    // each at width 200. The flat cap set above matters: a round or square cap would lengthen a
    // dash by 20 pixels at both ends and close the gaps.
    stripes.setDashPattern({0.6, 0.6});
    d.painter.setPen(stripes);
    d.painter.drawPath(cane);
    return d.Done();
}

QImage Bells(int size) {
    Drawing d(size, size);
    const qreal o = OutlineWidth(size);
    // Draws one bell hanging from top in its own turned coordinates, with the attachment point at
    // the origin. The save and restore pair keeps the tilt of the first bell from adding to the
    // second.
    auto bell = [&](QPointF top, qreal degrees) {
        d.painter.save();
        d.painter.translate(top);
        d.painter.rotate(degrees);
        const qreal s = size * 0.29;
        QPainterPath body;
        body.moveTo(0, 0);
        body.cubicTo(s * 0.55, 0, s * 0.5, s * 0.7, s * 0.8, s * 1.0);
        body.lineTo(-s * 0.8, s * 1.0);
        body.cubicTo(-s * 0.5, s * 0.7, -s * 0.55, 0, 0, 0);
        // The ball at the bottom comes before the body, which hides its upper part; the rim comes
        // last and covers the body's lower edge.
        FillOutlined(d.painter, Circle(QPointF(0, s * 1.08), s * 0.16), colour::Gold.darker(120),
                     o);
        FillOutlined(d.painter, body, colour::Amber, o);
        FillOutlined(d.painter, RoundRect(QRectF(-s * 0.84, s * 0.9, s * 1.68, s * 0.14), s * 0.07),
                     colour::Gold, o * 0.7);
        d.painter.restore();
    };
    // A positive angle is clockwise on screen, which swings the mouth of the left bell to the
    // left. The right bell mirrors it, so they spread apart below the bow.
    bell(QPointF(size * 0.4, size * 0.3), 22);
    bell(QPointF(size * 0.6, size * 0.3), -22);
    // The bow is painted over both bells, hiding the place where their tops come close together.
    FillOutlined(
        d.painter,
        Leaf(QPointF(size * 0.5, size * 0.24), QPointF(size * 0.22, size * 0.1), size * 0.07),
        colour::Red, o);
    FillOutlined(
        d.painter,
        Leaf(QPointF(size * 0.5, size * 0.24), QPointF(size * 0.78, size * 0.1), size * 0.07),
        colour::Red, o);
    FillOutlined(d.painter, Circle(QPointF(size * 0.5, size * 0.24), size * 0.05), colour::Crimson,
                 o);
    return d.Done();
}

// Rays start straight up and go round clockwise, since the direction is (sin a, -cos a). With r =
// 120 a ray runs from 36 to 102 and a lighter dot follows at 120. The painter's pen and brush are
// left changed, so a caller has to set its own afterwards. A count of zero draws nothing.
void Burst(QPainter& painter, QPointF c, qreal r, const QColor& tone, int rays) {
    for (int i = 0; i < rays; ++i) {
        const qreal a = 2 * M_PI * i / rays;
        const QPointF dir(std::sin(a), -std::cos(a));
        // Set anew for each ray because the dot below switches the pen off.
        painter.setPen(QPen(tone, r * 0.07, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(c + dir * r * 0.3, c + dir * r * 0.85);
        painter.setPen(Qt::NoPen);
        painter.setBrush(tone.lighter(130));
        painter.drawEllipse(c + dir * r, r * 0.06, r * 0.06);
    }
}

// The dots reach 1.06 r from the centre, and the positions and radii are chosen so that each burst
// stays on the canvas. The first one, for example, gets to 0.36 - 0.318 = 0.042 of the size from
// the left and top edges.
QImage Fireworks(int size) {
    Drawing d(size, size);
    Burst(d.painter, QPointF(size * 0.36, size * 0.36), size * 0.3, colour::Amber, 16);
    Burst(d.painter, QPointF(size * 0.72, size * 0.3), size * 0.2, colour::Pink, 12);
    Burst(d.painter, QPointF(size * 0.66, size * 0.7), size * 0.25, colour::Sky, 14);
    Burst(d.painter, QPointF(size * 0.22, size * 0.78), size * 0.14, colour::Green, 10);
    return d.Done();
}

QImage NewYear(int width, int height) {
    Drawing d(width, height);
    const qreal o = OutlineWidth(height);
    DrawText(d.painter, QStringLiteral("HAPPY"), Face::Heading,
             QRectF(width * 0.3, height * 0.08, width * 0.4, height * 0.22), colour::Amber,
             o * 0.8);
    DrawText(d.painter, QStringLiteral("NEW YEAR"), Face::Heading,
             QRectF(width * 0.08, height * 0.36, width * 0.84, height * 0.4), colour::Yellow, o);
    // Positions are fractions of width and height, while the star's size comes from the height
    // alone, so the stars keep their shape in a wide picture.
    for (const QPointF& at : {QPointF(0.12, 0.16), QPointF(0.86, 0.18), QPointF(0.2, 0.88),
                              QPointF(0.8, 0.88), QPointF(0.5, 0.9)}) {
        FillOutlined(
            d.painter,
            Star(QPointF(width * at.x(), height * at.y()), height * 0.08, height * 0.035, 5),
            colour::Amber, o * 0.5);
    }
    return d.Done();
}

QImage Balloons(int width, int height) {
    Drawing d(width, height);
    const qreal o = OutlineWidth(width);
    const QPointF knot(width * 0.5, height * 0.95);
    const QColor tones[] = {colour::Red, colour::Sky, colour::Amber, colour::Purple, colour::Green};
    // Indexed together with tones. The drawing order is separate: balloon 2, the highest one, is
    // painted first and so ends up behind the others.
    const QPointF at[] = {{0.3, 0.3}, {0.7, 0.28}, {0.5, 0.18}, {0.22, 0.52}, {0.76, 0.52}};
    const int order[] = {2, 0, 1, 3, 4};
    d.painter.setPen(OutlinePen(o * 0.5));
    // The strings are drawn before the balloons so that no string crosses a balloon's face. Each
    // starts 0.2 widths below its centre, practically the balloon's lowest point at 1.18 * 0.17 =
    // 0.2006 widths, and all of them meet at knot.
    for (const QPointF& a : at)
        d.painter.drawLine(QPointF(width * a.x(), height * a.y() + width * 0.2), knot);
    for (int i : order) {
        const QPointF c(width * at[i].x(), height * at[i].y());
        const qreal r = width * 0.17;
        QPainterPath balloon;
        balloon.addEllipse(c, r, r * 1.18);
        FillOutlined(d.painter, balloon, tones[i], o);
        d.painter.setPen(Qt::NoPen);
        d.painter.setBrush(WithAlpha(colour::White, 150));
        d.painter.drawEllipse(c + QPointF(-r * 0.4, -r * 0.45), r * 0.16, r * 0.24);
    }
    return d.Done();
}

QImage Pumpkin(int width, int height) {
    Drawing d(width, height);
    const qreal o = OutlineWidth(width);
    FillOutlined(
        d.painter,
        RoundRect(QRectF(width * 0.46, height * 0.04, width * 0.1, height * 0.2), width * 0.03),
        colour::Leaf, o);
    const QPointF c(width * 0.5, height * 0.58);
    // The outer lobes are painted first and the middle one last, so the middle overlaps both and
    // their outlines look like ribs. It is also slightly narrower. The comparison with zero is
    // exact because the value is the literal 0.0.
    for (qreal dx : {-0.22, 0.22, 0.0}) {
        QPainterPath lobe;
        lobe.addEllipse(c + QPointF(width * dx, 0), width * (dx == 0 ? 0.25 : 0.26), height * 0.38);
        FillOutlined(d.painter, lobe, colour::Orange, o);
    }
    // The carved face.
    QPainterPath face;
    // Eyes and mouth are collected in one path and filled together. They do not overlap, so the
    // fill rule cannot open holes in them.
    face.addPath(Polygon(QPointF(width * 0.38, height * 0.5), width * 0.08, 3));
    face.addPath(Polygon(QPointF(width * 0.62, height * 0.5), width * 0.08, 3));
    QPainterPath mouth;
    mouth.moveTo(width * 0.28, height * 0.66);
    // The control point at 0.92 is not reached; the curve's lowest point is halfway to it, at 0.79
    // of the height. The lines after it run back from right to left, and their steps between 0.66
    // and 0.71 form the teeth.
    mouth.quadTo(width * 0.5, height * 0.92, width * 0.72, height * 0.66);
    mouth.lineTo(width * 0.62, height * 0.7);
    mouth.lineTo(width * 0.56, height * 0.66);
    mouth.lineTo(width * 0.5, height * 0.71);
    mouth.lineTo(width * 0.44, height * 0.66);
    mouth.lineTo(width * 0.38, height * 0.7);
    mouth.closeSubpath();
    face.addPath(mouth);
    FillOutlined(d.painter, face, colour::Yellow, o * 0.6);
    return d.Done();
}

QImage EasterEgg(int width, int height) {
    Drawing d(width, height);
    const qreal o = OutlineWidth(width);
    QPainterPath egg;
    // Four curves run clockwise from the top. The left half repeats the right half with x
    // mirrored, such as 0.95 against 0.05, so a change to one side needs the same change on the
    // other. The widest part lies below the middle, which gives the egg shape.
    egg.moveTo(width * 0.5, height * 0.04);
    egg.cubicTo(width * 0.8, height * 0.04, width * 0.95, height * 0.5, width * 0.92,
                height * 0.66);
    egg.cubicTo(width * 0.88, height * 0.88, width * 0.7, height * 0.96, width * 0.5,
                height * 0.96);
    egg.cubicTo(width * 0.3, height * 0.96, width * 0.12, height * 0.88, width * 0.08,
                height * 0.66);
    egg.cubicTo(width * 0.05, height * 0.5, width * 0.2, height * 0.04, width * 0.5, height * 0.04);
    FillOutlined(d.painter, egg, colour::Sky, o);
    d.painter.save();
    // The pattern is drawn across the full width of the picture and relies on this clip to follow
    // the curve of the shell.
    d.painter.setClipPath(egg);
    d.painter.setPen(QPen(colour::Purple, height * 0.05));
    QPainterPath zig;
    zig.moveTo(0, height * 0.42);
    // Even points lie at 0.44 of the height and odd ones at 0.36, a tenth of the width apart. At
    // 240 by 320 that means steps of 24 pixels between y = 140.8 and y = 115.2.
    for (int i = 0; i <= 10; ++i) zig.lineTo(width * i / 10.0, height * (i % 2 ? 0.36 : 0.44));
    // Needed because the zigzag is an open path, which would be filled as well if a brush were
    // set.
    d.painter.setBrush(Qt::NoBrush);
    d.painter.drawPath(zig);
    d.painter.setPen(Qt::NoPen);
    d.painter.setBrush(colour::Amber);
    d.painter.drawRect(QRectF(0, height * 0.6, width, height * 0.08));
    d.painter.setBrush(colour::Pink);
    for (int i = 0; i < 4; ++i)
        d.painter.drawEllipse(QPointF(width * (0.2 + 0.2 * i), height * 0.78), width * 0.05,
                              width * 0.05);
    d.painter.setBrush(colour::White);
    for (int i = 0; i < 3; ++i)
        d.painter.drawEllipse(QPointF(width * (0.3 + 0.2 * i), height * 0.22), width * 0.04,
                              width * 0.04);
    // Ends the clip to the egg along with the pattern's pen and brush.
    d.painter.restore();
    return d.Done();
}

QImage Lantern(int width, int height) {
    Drawing d(width, height);
    const qreal o = OutlineWidth(width);
    // String and tassel come first. The string runs to 0.12 of the height, past the top of the
    // upper cap at 0.10, so the cap hides its end.
    d.painter.setPen(OutlinePen(o));
    d.painter.drawLine(QPointF(width / 2.0, 0), QPointF(width / 2.0, height * 0.12));
    // Tassel.
    for (int i = -2; i <= 2; ++i)
        d.painter.drawLine(QPointF(width / 2.0, height * 0.84),
                           QPointF(width / 2.0 + i * width * 0.03, height * 0.98));
    // Both caps are painted before the body, which spans 0.16 to 0.78 and overlaps each of them by
    // 0.02 of the height. That leaves no gap between the parts.
    FillOutlined(
        d.painter,
        RoundRect(QRectF(width * 0.3, height * 0.1, width * 0.4, height * 0.08), width * 0.02),
        colour::Gold, o);
    FillOutlined(
        d.painter,
        RoundRect(QRectF(width * 0.3, height * 0.76, width * 0.4, height * 0.08), width * 0.02),
        colour::Gold, o);
    QPainterPath body;
    body.addEllipse(QRectF(width * 0.06, height * 0.16, width * 0.88, height * 0.62));
    FillOutlined(d.painter, body, colour::Red, o);
    d.painter.setPen(QPen(colour::Crimson, o));
    d.painter.setBrush(Qt::NoBrush);
    // Two nested ellipses of equal height suggest the ribs of a round lantern. Their widths are
    // 0.308 and 0.70 of the picture, and the left edge at 0.5 - 0.7 k keeps them centred.
    for (qreal k : {0.22, 0.5})
        d.painter.drawEllipse(
            QRectF(width * (0.5 - k / 2 * 1.4), height * 0.17, width * k * 1.4, height * 0.6));
    // The centre of the body: 0.16 + 0.62 / 2 = 0.47. The emblem is stacked on it from large to
    // small, disc, star and dot, so the order has to stay.
    const QPointF mid(width * 0.5, height * 0.47);
    FillOutlined(d.painter, Circle(mid, width * 0.17), colour::Yellow, o * 0.6);
    FillOutlined(d.painter, Star(mid, width * 0.13, width * 0.06, 8), colour::Red, 0);
    FillOutlined(d.painter, Circle(mid, width * 0.04), colour::Yellow, 0);
    return d.Done();
}

QImage Cake(int size) {
    Drawing d(size, size);
    const qreal o = OutlineWidth(size);
    FillOutlined(d.painter,
                 RoundRect(QRectF(size * 0.04, size * 0.86, size * 0.92, size * 0.08), size * 0.04),
                 colour::Silver, o);
    FillOutlined(d.painter,
                 RoundRect(QRectF(size * 0.12, size * 0.5, size * 0.76, size * 0.38), size * 0.04),
                 colour::Pink, o);
    QPainterPath icing;
    // The icing goes along the top from left to right and then comes back in scallops. Starting
    // both at 0.52, just under the cake's top edge, leaves a thin line of pink above it.
    icing.moveTo(size * 0.12, size * 0.52);
    icing.lineTo(size * 0.88, size * 0.52);
    for (int i = 0; i <= 6; ++i) {
        const qreal x = size * (0.88 - 0.76 * i / 6.0);
        // For i = 0 the control point is straight below the corner, so that step simply forms the
        // right side. Later steps put it midway between two ends, which are 0.76 / 6 = 0.127
        // apart. Odd steps pull down to 0.68 and even ones to 0.62, giving drips that bottom out
        // at about 0.64 and 0.61.
        icing.quadTo(x + size * 0.063 * (i ? 1 : 0), size * (i % 2 ? 0.68 : 0.62), x, size * 0.6);
    }
    icing.closeSubpath();
    FillOutlined(d.painter, icing, colour::Cream, o * 0.6);
    for (int i = 0; i < 3; ++i) {
        // Candles stand at 0.32, 0.50 and 0.68 of the size. They end at 0.5, exactly the top of
        // the cake, and their flames stop 0.02 above them.
        const qreal x = size * (0.32 + 0.18 * i);
        FillOutlined(
            d.painter,
            RoundRect(QRectF(x - size * 0.025, size * 0.3, size * 0.05, size * 0.2), size * 0.01),
            i == 1 ? colour::Sky : colour::Amber, o * 0.6);
        FillOutlined(d.painter,
                     Drop(QRectF(x - size * 0.035, size * 0.16, size * 0.07, size * 0.12)),
                     colour::Orange, o * 0.6);
    }
    DrawText(d.painter, QStringLiteral("HAPPY BIRTHDAY"), Face::Condensed,
             QRectF(size * 0.18, size * 0.72, size * 0.64, size * 0.1), colour::Crimson);
    return d.Done();
}

QImage MoonStar(int size) {
    Drawing d(size, size);
    const qreal o = OutlineWidth(size);
    // Cutting a second circle out of the first gives a crescent as one closed shape, so the
    // outline follows the inner curve too. The cut must reach past the rim to open it: its centre
    // is about 0.18 away and 0.18 + 0.34 is more than 0.40.
    const QPainterPath moon =
        Circle(QPointF(size * 0.44, size * 0.5), size * 0.4)
            .subtracted(Circle(QPointF(size * 0.6, size * 0.42), size * 0.34));
    FillOutlined(d.painter, moon, colour::Amber, o);
    FillOutlined(d.painter,
                 Star(QPointF(size * 0.72, size * 0.56), size * 0.14, size * 0.06, 5, 15),
                 colour::Yellow, o);
    d.painter.setPen(OutlinePen(o * 0.6));
    // The thread ends at 0.20, inside the small star whose tip is at 0.19. The star is painted
    // afterwards and covers the end.
    d.painter.drawLine(QPointF(size * 0.86, size * 0.04), QPointF(size * 0.86, size * 0.2));
    FillOutlined(d.painter, Star(QPointF(size * 0.86, size * 0.24), size * 0.05, size * 0.022, 5),
                 colour::Yellow, o * 0.5);
    return d.Done();
}

QImage Snowman(int width, int height) {
    Drawing d(width, height);
    const qreal o = OutlineWidth(width);
    // Both balls take their radius from the width but their position from the height, so they
    // overlap just for suitable proportions. At 260 by 360 the body's top is 165.6 and the head's
    // bottom 194.6, and the scarf drawn later hides the join.
    FillOutlined(d.painter, Circle(QPointF(width * 0.5, height * 0.72), width * 0.36),
                 colour::White, o);
    FillOutlined(d.painter, Circle(QPointF(width * 0.5, height * 0.36), width * 0.25),
                 colour::White, o);
    // Hat.
    FillOutlined(
        d.painter,
        RoundRect(QRectF(width * 0.24, height * 0.17, width * 0.52, height * 0.04), width * 0.02),
        colour::Ink, 0);
    // The crown reaches down to 0.19 of the height, into the brim that starts at 0.17, so the two
    // read as one hat. The red band is painted over the crown just above the brim.
    FillOutlined(
        d.painter,
        RoundRect(QRectF(width * 0.33, height * 0.02, width * 0.34, height * 0.17), width * 0.02),
        colour::Ink, 0);
    d.painter.setPen(Qt::NoPen);
    d.painter.setBrush(colour::Red);
    d.painter.drawRect(QRectF(width * 0.33, height * 0.13, width * 0.34, height * 0.035));
    d.painter.setBrush(colour::Ink);
    d.painter.drawEllipse(QPointF(width * 0.42, height * 0.33), width * 0.03, width * 0.03);
    d.painter.drawEllipse(QPointF(width * 0.58, height * 0.33), width * 0.03, width * 0.03);
    for (int i = 0; i < 3; ++i)
        d.painter.drawEllipse(QPointF(width * 0.5, height * (0.6 + 0.08 * i)), width * 0.035,
                              width * 0.035);
    // The nose starts at the middle of the face and points right, which makes the head look
    // slightly turned.
    QPainterPath nose;
    nose.moveTo(width * 0.5, height * 0.37);
    nose.lineTo(width * 0.68, height * 0.4);
    nose.lineTo(width * 0.5, height * 0.41);
    nose.closeSubpath();
    FillOutlined(d.painter, nose, colour::Orange, o * 0.4);
    // Scarf.
    FillOutlined(
        d.painter,
        RoundRect(QRectF(width * 0.28, height * 0.5, width * 0.44, height * 0.06), width * 0.03),
        colour::Red, o * 0.6);
    FillOutlined(
        d.painter,
        RoundRect(QRectF(width * 0.58, height * 0.52, width * 0.1, height * 0.16), width * 0.02),
        colour::Red, o * 0.6);
    return d.Done();
}

QImage MerryChristmas(int width, int height) {
    Drawing d(width, height);
    const qreal o = OutlineWidth(height);
    const QRectF band(o, height * 0.3, width - 2 * o, height * 0.5);
    FillOutlined(d.painter, Ribbon(band, height * 0.12), colour::Red, o);
    DrawText(d.painter, QStringLiteral("Merry Christmas"), Face::Script,
             band.adjusted(width * 0.1, height * 0.09, -width * 0.1, -height * 0.07),
             colour::White);
    // Holly on top.
    const QPointF c(width * 0.5, height * 0.24);
    FillOutlined(d.painter, Leaf(c, c + QPointF(-height * 0.4, -height * 0.1), height * 0.09),
                 colour::Green, o * 0.7);
    FillOutlined(d.painter, Leaf(c, c + QPointF(height * 0.4, -height * 0.1), height * 0.09),
                 colour::Green, o * 0.7);
    // The middle berry comes last and sits higher, so it lies in front of the other two. At height
    // 200 their centres are 10 pixels either side of the middle with a radius of 13, enough to
    // cover the point where the leaves meet.
    for (qreal dx : {-0.05, 0.05, 0.0})
        FillOutlined(d.painter,
                     Circle(c + QPointF(height * dx, dx == 0 ? -height * 0.05 : 0), height * 0.065),
                     colour::Crimson, o * 0.6);
    return d.Done();
}

}  // namespace

// Each entry is a callable that paints when it is run, so building the list draws nothing. The
// sizes belong with the drawing code: several pictures mix width and height fractions, and a very
// different shape would pull their overlapping parts apart.
std::vector<Picture> FestivalPictures() {
    return {
        [] { return ChristmasTree(320, 400); },
        [] { return Snowflake(300, colour::Sky.lighter(130)); },
        [] { return GiftBox(300, colour::Red, colour::Yellow); },
        [] { return Ornament(260, 340, colour::Blue); },
        [] { return CandyCane(200, 360); },
        [] { return Bells(320); },
        [] { return Fireworks(400); },
        [] { return NewYear(500, 220); },
        [] { return Balloons(320, 420); },
        [] { return Pumpkin(320, 300); },
        [] { return EasterEgg(240, 320); },
        [] { return Lantern(240, 360); },
        [] { return Cake(320); },
        [] { return MoonStar(300); },
        [] { return Snowman(260, 360); },
        [] { return MerryChristmas(500, 200); },
    };
}

}  // namespace examples
