// Life: everyday things — drinks, plants, weather, home, travel and hobbies.

#include <QtMath>

#include "library.h"
#include "style.h"

namespace examples {

namespace {

// The shared canvas with the outline weight of its size and a stroke outlined in ink.
struct OutlinedDrawing : Drawing {
    // Taken from the shorter side, so a 400 by 260 picture gets the outline weight of a 260
    // square. Many strokes and borders below are multiples of it, which keeps them in proportion.
    qreal o;
    OutlinedDrawing(int width, int height)
        : Drawing(width, height), o(OutlineWidth(std::min(width, height))) {}
    // Paints the stroke twice, first in ink and 2 * o wider, then in its own tone on top, which
    // leaves o of ink showing along both sides. With width 10 and o 4 the ink is 18 wide. The
    // round caps carry the border around the ends as well. A later call paints over an earlier one
    // where they cross, and the painter's pen is left on the tone.
    void Line(QPointF a, QPointF b, qreal width, const QColor& tone) {
        painter.setPen(QPen(colour::Ink, width + o * 2, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(a, b);
        painter.setPen(QPen(tone, width, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(a, b);
    }
};

QPainterPath Rect(const QRectF& r) {
    QPainterPath p;
    p.addRect(r);
    return p;
}

QImage Coffee(int size) {
    OutlinedDrawing d(size, size);
    const qreal s = size;
    d.painter.setPen(QPen(colour::Silver, d.o * 1.6, Qt::SolidLine, Qt::RoundCap));
    d.painter.setBrush(Qt::NoBrush);
    for (int i = 0; i < 3; ++i) {
        QPainterPath steam;
        // The three wisps stand at 0.32, 0.44 and 0.56 of the size, and control points on opposite
        // sides bend them into an S.
        const qreal x = s * (0.32 + 0.12 * i);
        steam.moveTo(x, s * 0.3);
        steam.cubicTo(x - s * 0.05, s * 0.24, x + s * 0.05, s * 0.16, x, s * 0.08);
        d.painter.drawPath(steam);
    }
    // The ring starts at 0.61 across, inside the cup, whose later fill hides that part and leaves
    // a handle.
    FillOutlined(d.painter, Ring(QPointF(s * 0.74, s * 0.56), s * 0.13, s * 0.07), colour::White,
                 d.o);
    QPainterPath cup;
    cup.moveTo(s * 0.14, s * 0.36);
    cup.lineTo(s * 0.76, s * 0.36);
    cup.cubicTo(s * 0.76, s * 0.7, s * 0.66, s * 0.82, s * 0.45, s * 0.82);
    cup.cubicTo(s * 0.24, s * 0.82, s * 0.14, s * 0.7, s * 0.14, s * 0.36);
    FillOutlined(d.painter, cup, colour::White, d.o);
    // The band is a rectangle of the cup's full width, intersected with the cup so that its ends
    // follow the curved sides instead of sticking out.
    FillOutlined(d.painter,
                 RoundRect(QRectF(s * 0.14, s * 0.5, s * 0.62, s * 0.1), 0).intersected(cup),
                 colour::Red, 0);
    FillOutlined(d.painter, QPainterPath([&] {
                     QPainterPath p;
                     p.addEllipse(QPointF(s * 0.45, s * 0.87), s * 0.38, s * 0.06);
                     return p;
                 }()),
                 colour::Silver, d.o);
    // This ellipse runs from 0.15 to 0.75 across, just inside the rim's 0.14 to 0.76, and
    // straddles the rim line at 0.36, which makes the flat cup look open at the top.
    FillOutlined(d.painter, QPainterPath([&] {
                     QPainterPath p;
                     p.addEllipse(QPointF(s * 0.45, s * 0.37), s * 0.3, s * 0.04);
                     return p;
                 }()),
                 colour::Brown, d.o * 0.5);
    return d.Done();
}

QImage LeafPicture(int size) {
    OutlinedDrawing d(size, size);
    const QPointF base(size * 0.18, size * 0.86);
    const QPointF tip(size * 0.86, size * 0.12);
    FillOutlined(d.painter, Leaf(base, tip, size * 0.3), colour::Green, d.o);
    d.painter.setPen(QPen(colour::Leaf, d.o, Qt::SolidLine, Qt::RoundCap));
    d.painter.drawLine(base, base + (tip - base) * 0.92);
    for (int i = 1; i <= 4; ++i) {
        // Side veins leave the midrib at 18, 36, 54 and 72% of its length, and their length factor
        // falls from 0.88 to 0.52 towards the tip.
        const QPointF at = base + (tip - base) * (0.18 * i);
        d.painter.drawLine(at, at + QPointF(-size * 0.06, -size * 0.12) * (1.0 - 0.12 * i));
        d.painter.drawLine(at, at + QPointF(size * 0.12, size * 0.05) * (1.0 - 0.12 * i));
    }
    d.Line(QPointF(size * 0.06, size * 0.96), base, d.o * 1.4, colour::Leaf);
    return d.Done();
}

QImage SunAndCloud(int width, int height) {
    OutlinedDrawing d(width, height);
    const QPointF c(width * 0.62, height * 0.38);
    // The inner star radius of 0.26 is larger than the disc's 0.22, so an orange band stays
    // visible between the disc and the rays. The radii use the height alone, which keeps the sun
    // round on a wide canvas.
    FillOutlined(d.painter, Star(c, height * 0.36, height * 0.26, 10), colour::Orange, d.o);
    FillOutlined(d.painter, Circle(c, height * 0.22), colour::Yellow, d.o);
    FillOutlined(d.painter, Cloud(QRectF(width * 0.04, height * 0.4, width * 0.6, height * 0.56)),
                 colour::White, d.o);
    return d.Done();
}

QImage House(int size) {
    OutlinedDrawing d(size, size);
    const qreal s = size;
    // The chimney goes first because the roof's slope has to cover the lower left of it.
    FillOutlined(d.painter, Rect(QRectF(s * 0.66, s * 0.12, s * 0.1, s * 0.2)), colour::Slate, d.o);
    FillOutlined(d.painter, Rect(QRectF(s * 0.18, s * 0.44, s * 0.64, s * 0.48)), colour::Cream,
                 d.o);
    // The roof ends at 0.48, below the wall's top at 0.44, so no gap can show, and it overhangs
    // the wall by 0.12 on both sides.
    QPainterPath roof;
    roof.moveTo(s * 0.5, s * 0.1);
    roof.lineTo(s * 0.94, s * 0.48);
    roof.lineTo(s * 0.06, s * 0.48);
    roof.closeSubpath();
    FillOutlined(d.painter, roof, colour::Red, d.o);
    FillOutlined(d.painter, RoundRect(QRectF(s * 0.42, s * 0.62, s * 0.16, s * 0.3), s * 0.02),
                 colour::Brown, d.o * 0.7);
    FillOutlined(d.painter, Rect(QRectF(s * 0.24, s * 0.56, s * 0.13, s * 0.13)), colour::Sky,
                 d.o * 0.7);
    FillOutlined(d.painter, Rect(QRectF(s * 0.63, s * 0.56, s * 0.13, s * 0.13)), colour::Sky,
                 d.o * 0.7);
    FillOutlined(d.painter, Circle(QPointF(s * 0.5, s * 0.33), s * 0.05), colour::Sky, d.o * 0.6);
    return d.Done();
}

QImage Bicycle(int width, int height) {
    OutlinedDrawing d(width, height);
    const qreal r = height * 0.28;
    const QPointF back(width * 0.24, height * 0.66);
    const QPointF front(width * 0.76, height * 0.66);
    for (const QPointF& w : {back, front}) {
        FillOutlined(d.painter, Ring(w, r, r - d.o * 2.2), colour::Ink, 0);
        d.painter.setPen(QPen(colour::Silver, d.o * 0.5));
        for (int i = 0; i < 8; ++i) {
            const qreal a = M_PI * i / 4;
            // The spokes are 45 degrees apart and 0.2 * o longer than the ring's inner radius, so
            // they end on the tyre without a gap.
            d.painter.drawLine(w, w + QPointF(std::cos(a), std::sin(a)) * (r - d.o * 2));
        }
    }
    const QPointF crank(width * 0.46, height * 0.66);
    const QPointF seat(width * 0.4, height * 0.3);
    const QPointF head(width * 0.7, height * 0.3);
    const qreal tube = d.o * 1.6;
    d.Line(back, crank, tube, colour::Teal);
    d.Line(crank, seat, tube, colour::Teal);
    d.Line(back, seat, tube, colour::Teal);
    d.Line(seat, head, tube, colour::Teal);
    d.Line(crank, head, tube, colour::Teal);
    d.Line(head, front, tube, colour::Teal);
    d.Line(head, head + QPointF(-width * 0.04, -height * 0.12), tube, colour::Teal);
    d.Line(head + QPointF(-width * 0.04, -height * 0.12),
           head + QPointF(width * 0.04, -height * 0.14), tube, colour::Ink);
    FillOutlined(d.painter,
                 RoundRect(QRectF(seat.x() - width * 0.07, seat.y() - height * 0.08, width * 0.12,
                                  height * 0.05),
                           height * 0.02),
                 colour::Ink, 0);
    FillOutlined(d.painter, Circle(crank, d.o * 2), colour::Silver, d.o * 0.6);
    return d.Done();
}

QImage Tree(int width, int height) {
    OutlinedDrawing d(width, height);
    FillOutlined(
        d.painter,
        RoundRect(QRectF(width * 0.42, height * 0.54, width * 0.16, height * 0.42), width * 0.04),
        colour::Brown, d.o);
    QPainterPath crown;
    // With the default odd-even rule the overlaps of the lobes could become holes. The winding
    // rule fills them, and simplified() below uses that rule to merge the lobes into one contour,
    // so no outline runs through the crown.
    crown.setFillRule(Qt::WindingFill);
    crown.addEllipse(QPointF(width * 0.5, height * 0.28), width * 0.3, width * 0.3);
    crown.addEllipse(QPointF(width * 0.28, height * 0.48), width * 0.22, width * 0.22);
    crown.addEllipse(QPointF(width * 0.72, height * 0.48), width * 0.22, width * 0.22);
    crown.addEllipse(QPointF(width * 0.5, height * 0.52), width * 0.24, width * 0.2);
    FillOutlined(d.painter, crown.simplified(), colour::Green, d.o);
    d.painter.setPen(Qt::NoPen);
    d.painter.setBrush(colour::Red);
    for (const QPointF& a : {QPointF(0.36, 0.3), QPointF(0.62, 0.22), QPointF(0.7, 0.5),
                             QPointF(0.3, 0.54), QPointF(0.52, 0.44)})
        d.painter.drawEllipse(QPointF(width * a.x(), height * a.y()), width * 0.04, width * 0.04);
    return d.Done();
}

QImage Umbrella(int width, int height) {
    OutlinedDrawing d(width, height);
    const qreal w = width;
    d.Line(QPointF(w * 0.5, height * 0.2), QPointF(w * 0.5, height * 0.82), d.o * 1.2,
           colour::Slate);
    // The hook repeats by hand what Line does for straight strokes: 1.2 * o of slate plus o of ink
    // on both sides gives the 3.2 * o here.
    d.painter.setPen(QPen(colour::Ink, d.o * 3.2, Qt::SolidLine, Qt::RoundCap));
    d.painter.setBrush(Qt::NoBrush);
    const QRectF hook(w * 0.5, height * 0.76, w * 0.16, height * 0.14);
    // drawArc counts in sixteenths of a degree and runs counter-clockwise from three o'clock, so
    // this is the lower half, starting at the left edge of the box, which is the shaft's x.
    d.painter.drawArc(hook, 180 * 16, 180 * 16);
    d.painter.setPen(QPen(colour::Slate, d.o * 1.2, Qt::SolidLine, Qt::RoundCap));
    d.painter.drawArc(hook, 180 * 16, 180 * 16);
    QPainterPath canopy;
    canopy.moveTo(w * 0.04, height * 0.48);
    canopy.cubicTo(w * 0.04, height * 0.02, w * 0.96, height * 0.02, w * 0.96, height * 0.48);
    // Four scallops of 0.23 lead back from 0.96 to 0.04, since 4 * 0.23 = 0.92. Each one rises to
    // 0.44 in its middle, halfway to the control point at 0.4.
    for (int i = 0; i < 4; ++i) {
        const qreal x = w * (0.96 - 0.23 * i);
        canopy.quadTo(x - w * 0.115, height * 0.4, x - w * 0.23, height * 0.48);
    }
    canopy.closeSubpath();
    FillOutlined(d.painter, canopy, colour::Purple, d.o);
    d.painter.save();
    // The stripes start at 0.1 and end at 0.5 of the height, both beyond the canopy, and the clip
    // trims them to its curved top and scalloped hem. restore() drops the clip again so that the
    // closing outline is not cut.
    d.painter.setClipPath(canopy);
    d.painter.setPen(Qt::NoPen);
    d.painter.setBrush(colour::Pink);
    for (int i = 0; i < 2; ++i) {
        QPainterPath gore;
        const qreal x = w * (0.27 + 0.46 * i);
        gore.moveTo(w * 0.5, height * 0.1);
        gore.quadTo(x - w * 0.1, height * 0.2, x - w * 0.115, height * 0.5);
        gore.lineTo(x + w * 0.115, height * 0.5);
        gore.quadTo(x + w * 0.1, height * 0.2, w * 0.5, height * 0.1);
        d.painter.drawPath(gore);
    }
    d.painter.restore();
    // The stripes have painted over the inner edge of the outline, so it is drawn once more. The
    // empty brush keeps this pass from filling the canopy.
    d.painter.setPen(OutlinePen(d.o * 0.7));
    d.painter.setBrush(Qt::NoBrush);
    d.painter.drawPath(canopy);
    return d.Done();
}

QImage Flower(int width, int height) {
    OutlinedDrawing d(width, height);
    // The y also comes from the width: petals of 0.4 then stop 0.02 of the width below the top
    // edge, however tall the canvas is.
    const QPointF c(width * 0.5, width * 0.42);
    d.Line(c, QPointF(width * 0.5, height * 0.96), d.o * 1.6, colour::Leaf);
    FillOutlined(
        d.painter,
        Leaf(QPointF(width * 0.5, height * 0.8), QPointF(width * 0.86, height * 0.64), width * 0.1),
        colour::Green, d.o);
    for (int i = 0; i < 8; ++i) {
        // With sine for x and minus cosine for y the angle runs clockwise from straight up, so i =
        // 2 points right.
        const qreal a = qDegreesToRadians(45.0 * i);
        const QPointF tip = c + QPointF(std::sin(a), -std::cos(a)) * width * 0.4;
        FillOutlined(d.painter, Leaf(c, tip, width * 0.1), colour::White, d.o);
    }
    FillOutlined(d.painter, Circle(c, width * 0.13), colour::Amber, d.o);
    return d.Done();
}

QImage Book(int width, int height) {
    OutlinedDrawing d(width, height);
    const qreal w = width;
    const qreal h = height;
    // side mirrors the page around the spine at 0.5: the outer edge lies at 0.06 for -1 and at
    // 0.94 for 1.
    for (int side : {-1, 1}) {
        QPainterPath page;
        page.moveTo(w * 0.5, h * 0.2);
        page.cubicTo(w * (0.5 + side * 0.14), h * 0.1, w * (0.5 + side * 0.34), h * 0.12,
                     w * (0.5 + side * 0.44), h * 0.16);
        page.lineTo(w * (0.5 + side * 0.44), h * 0.84);
        page.cubicTo(w * (0.5 + side * 0.34), h * 0.8, w * (0.5 + side * 0.14), h * 0.8, w * 0.5,
                     h * 0.9);
        page.closeSubpath();
        FillOutlined(d.painter, page, colour::White, d.o);
        d.painter.setPen(QPen(colour::Silver, d.o * 0.7, Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < 5; ++i) {
            const qreal y = h * (0.3 + 0.1 * i);
            d.painter.drawLine(QPointF(w * (0.5 + side * 0.08), y),
                               QPointF(w * (0.5 + side * 0.36), y - h * 0.02));
        }
    }
    FillOutlined(d.painter, Rect(QRectF(w * 0.46, h * 0.86, w * 0.08, h * 0.1)), colour::Red,
                 d.o * 0.5);
    return d.Done();
}

QImage MusicNotes(int size) {
    OutlinedDrawing d(size, size);
    const qreal s = size;
    QPainterPath notes;
    notes.addEllipse(QPointF(s * 0.28, s * 0.76), s * 0.13, s * 0.1);
    notes.addEllipse(QPointF(s * 0.74, s * 0.66), s * 0.13, s * 0.1);
    notes.addRect(QRectF(s * 0.36, s * 0.2, s * 0.06, s * 0.56));
    notes.addRect(QRectF(s * 0.82, s * 0.1, s * 0.06, s * 0.56));
    QPainterPath beam;
    // The corners run clockwise like those of addRect and addEllipse. In the opposite direction
    // the windings would cancel where the beam crosses the stems, and the winding rule would leave
    // holes there.
    beam.moveTo(s * 0.36, s * 0.2);
    beam.lineTo(s * 0.88, s * 0.1);
    beam.lineTo(s * 0.88, s * 0.24);
    beam.lineTo(s * 0.36, s * 0.34);
    beam.closeSubpath();
    notes.addPath(beam);
    // Must be set before simplified(), which reads the rule when it merges heads, stems and beam
    // into one contour.
    notes.setFillRule(Qt::WindingFill);
    FillOutlined(d.painter, notes.simplified(), colour::Purple, d.o);
    return d.Done();
}

QImage Plane(int width, int height) {
    OutlinedDrawing d(width, height);
    const qreal w = width;
    const qreal h = height;
    d.painter.setPen(QPen(WithAlpha(colour::White, 220), h * 0.05, Qt::DashLine, Qt::RoundCap));
    d.painter.drawLine(QPointF(w * 0.04, h * 0.9), QPointF(w * 0.3, h * 0.66));
    QPainterPath plane;
    plane.moveTo(w * 0.96, h * 0.06);
    plane.lineTo(w * 0.1, h * 0.44);
    plane.lineTo(w * 0.4, h * 0.54);
    plane.lineTo(w * 0.5, h * 0.9);
    plane.lineTo(w * 0.62, h * 0.62);
    plane.closeSubpath();
    FillOutlined(d.painter, plane, colour::Sky, d.o);
    QPainterPath fold;
    // The fold shares the nose and two lower corners with the plane, so these values must change
    // together.
    fold.moveTo(w * 0.96, h * 0.06);
    fold.lineTo(w * 0.4, h * 0.54);
    fold.lineTo(w * 0.5, h * 0.9);
    fold.closeSubpath();
    FillOutlined(d.painter, fold, colour::Blue, 0);
    // Both contours are drawn after the fills because the blue fold covers the plane's outline
    // along their common edge.
    d.painter.setPen(OutlinePen(d.o * 0.8));
    d.painter.setBrush(Qt::NoBrush);
    d.painter.drawPath(plane);
    d.painter.drawPath(fold);
    return d.Done();
}

QImage Car(int width, int height) {
    OutlinedDrawing d(width, height);
    const qreal w = width;
    const qreal h = height;
    QPainterPath body;
    body.moveTo(w * 0.06, h * 0.7);
    body.lineTo(w * 0.06, h * 0.5);
    body.quadTo(w * 0.08, h * 0.42, w * 0.2, h * 0.42);
    body.lineTo(w * 0.3, h * 0.18);
    body.lineTo(w * 0.7, h * 0.18);
    body.lineTo(w * 0.8, h * 0.42);
    body.quadTo(w * 0.94, h * 0.44, w * 0.94, h * 0.56);
    body.lineTo(w * 0.94, h * 0.7);
    body.closeSubpath();
    FillOutlined(d.painter, body, colour::Red, d.o);
    QPainterPath glass;
    glass.moveTo(w * 0.24, h * 0.42);
    glass.lineTo(w * 0.33, h * 0.24);
    glass.lineTo(w * 0.48, h * 0.24);
    glass.lineTo(w * 0.48, h * 0.42);
    glass.closeSubpath();
    glass.moveTo(w * 0.53, h * 0.42);
    glass.lineTo(w * 0.53, h * 0.24);
    glass.lineTo(w * 0.67, h * 0.24);
    glass.lineTo(w * 0.76, h * 0.42);
    glass.closeSubpath();
    FillOutlined(d.painter, glass, colour::Sky.lighter(120), d.o * 0.6);
    FillOutlined(d.painter, RoundRect(QRectF(w * 0.86, h * 0.48, w * 0.06, h * 0.08), h * 0.02),
                 colour::Yellow, 0);
    // The wheels go over the body, whose lower edge at 0.7 crosses them near their centres at
    // 0.72. Tyre and hub radii use the height, so they stay round.
    for (qreal x : {0.26, 0.74}) {
        FillOutlined(d.painter, Circle(QPointF(w * x, h * 0.72), h * 0.15), colour::Ink, 0);
        FillOutlined(d.painter, Circle(QPointF(w * x, h * 0.72), h * 0.07), colour::Silver, 0);
    }
    return d.Done();
}

QImage Mountains(int width, int height) {
    OutlinedDrawing d(width, height);
    const qreal w = width;
    const qreal h = height;
    FillOutlined(d.painter, Circle(QPointF(w * 0.78, h * 0.24), h * 0.14), colour::Amber, d.o);
    QPainterPath back;
    back.moveTo(w * 0.34, h * 0.94);
    back.lineTo(w * 0.66, h * 0.3);
    back.lineTo(w * 0.96, h * 0.94);
    back.closeSubpath();
    FillOutlined(d.painter, back, colour::Teal, d.o);
    QPainterPath front;
    front.moveTo(w * 0.04, h * 0.94);
    front.lineTo(w * 0.36, h * 0.12);
    front.lineTo(w * 0.7, h * 0.94);
    front.closeSubpath();
    FillOutlined(d.painter, front, colour::Blue, d.o);
    QPainterPath snow;
    snow.moveTo(w * 0.36, h * 0.12);
    // The lower corners at 0.26 and 0.46 lie on the slopes: at 0.37 the front mountain is about
    // 0.305 of the way down, and 0.36 - 0.32 * 0.305 gives 0.262. A change to the peak or its feet
    // needs new corners here.
    snow.lineTo(w * 0.46, h * 0.37);
    snow.lineTo(w * 0.41, h * 0.33);
    snow.lineTo(w * 0.36, h * 0.38);
    snow.lineTo(w * 0.31, h * 0.33);
    snow.lineTo(w * 0.26, h * 0.37);
    snow.closeSubpath();
    FillOutlined(d.painter, snow, colour::White, d.o * 0.6);
    return d.Done();
}

QImage Cactus(int width, int height) {
    OutlinedDrawing d(width, height);
    const qreal w = width;
    const qreal h = height;
    QPainterPath plant;
    // As in Tree, the winding rule and simplified() fuse the overlapping parts. The level arm
    // pieces reach 0.06 of the width into the trunk, which joins them to it.
    plant.setFillRule(Qt::WindingFill);
    plant.addRoundedRect(QRectF(w * 0.38, h * 0.08, w * 0.24, h * 0.62), w * 0.12, w * 0.12);
    plant.addRoundedRect(QRectF(w * 0.14, h * 0.24, w * 0.14, h * 0.26), w * 0.07, w * 0.07);
    plant.addRoundedRect(QRectF(w * 0.14, h * 0.42, w * 0.3, h * 0.1), w * 0.05, w * 0.05);
    plant.addRoundedRect(QRectF(w * 0.72, h * 0.18, w * 0.14, h * 0.24), w * 0.07, w * 0.07);
    plant.addRoundedRect(QRectF(w * 0.56, h * 0.34, w * 0.3, h * 0.1), w * 0.05, w * 0.05);
    FillOutlined(d.painter, plant.simplified(), colour::Green, d.o);
    QPainterPath pot;
    pot.moveTo(w * 0.22, h * 0.66);
    pot.lineTo(w * 0.78, h * 0.66);
    pot.lineTo(w * 0.7, h * 0.96);
    pot.lineTo(w * 0.3, h * 0.96);
    pot.closeSubpath();
    FillOutlined(d.painter, pot, colour::Orange, d.o);
    FillOutlined(d.painter, Rect(QRectF(w * 0.18, h * 0.62, w * 0.64, h * 0.08)),
                 colour::Orange.darker(115), d.o);
    FillOutlined(d.painter, Star(QPointF(w * 0.5, h * 0.08), w * 0.09, w * 0.04, 6), colour::Pink,
                 d.o * 0.6);
    return d.Done();
}

QImage Glasses(int width, int height) {
    OutlinedDrawing d(width, height);
    const qreal w = width;
    const qreal h = height;
    d.Line(QPointF(w * 0.44, h * 0.42), QPointF(w * 0.56, h * 0.42), d.o * 1.2, colour::Ink);
    // The side bars run 0.04 of the width under the lenses, which are painted later over those
    // ends. The lens colour is slightly see-through, with alpha 220 of 255.
    d.Line(QPointF(w * 0.04, h * 0.34), QPointF(w * 0.1, h * 0.36), d.o * 1.2, colour::Ink);
    d.Line(QPointF(w * 0.96, h * 0.34), QPointF(w * 0.9, h * 0.36), d.o * 1.2, colour::Ink);
    for (int side : {-1, 1}) {
        const QRectF lens(w * (0.5 + side * 0.26) - w * 0.18, h * 0.24, w * 0.36, h * 0.56);
        FillOutlined(d.painter, RoundRect(lens, h * 0.2), WithAlpha(colour::Navy, 220), d.o * 1.3);
        d.painter.setPen(QPen(WithAlpha(colour::White, 160), d.o, Qt::SolidLine, Qt::RoundCap));
        d.painter.drawLine(lens.topLeft() + QPointF(w * 0.06, h * 0.12),
                           lens.topLeft() + QPointF(w * 0.14, h * 0.06));
    }
    return d.Done();
}

QImage Clock(int size) {
    OutlinedDrawing d(size, size);
    const QPointF c(size / 2.0, size / 2.0);
    FillOutlined(d.painter, Circle(c, size * 0.44), colour::Teal, d.o);
    FillOutlined(d.painter, Circle(c, size * 0.36), colour::White, d.o * 0.5);
    d.painter.setPen(QPen(colour::Ink, d.o * 0.8, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 12; ++i) {
        const qreal a = M_PI * i / 6;
        const QPointF dir(std::sin(a), -std::cos(a));
        // i % 3 is zero at twelve, three, six and nine, so those ticks start further in, at 0.28
        // instead of 0.31, and come out longer.
        d.painter.drawLine(c + dir * size * (i % 3 ? 0.31 : 0.28), c + dir * size * 0.33);
    }
    d.painter.setPen(QPen(colour::Ink, d.o * 1.4, Qt::SolidLine, Qt::RoundCap));
    // The hands show about two o'clock: (0.14, -0.08) points 60 degrees clockwise from the top,
    // and the longer hand stops about 9 degrees before the top.
    d.painter.drawLine(c, c + QPointF(size * 0.14, -size * 0.08));
    d.painter.drawLine(c, c + QPointF(-size * 0.04, -size * 0.25));
    d.painter.setPen(QPen(colour::Red, d.o * 0.6, Qt::SolidLine, Qt::RoundCap));
    d.painter.drawLine(c, c + QPointF(-size * 0.16, size * 0.2));
    FillOutlined(d.painter, Circle(c, size * 0.03), colour::Red, 0);
    return d.Done();
}

QImage IceCream(int width, int height) {
    OutlinedDrawing d(width, height);
    const qreal w = width;
    const qreal h = height;
    QPainterPath cone;
    cone.moveTo(w * 0.22, h * 0.5);
    cone.lineTo(w * 0.78, h * 0.5);
    cone.lineTo(w * 0.5, h * 0.96);
    cone.closeSubpath();
    FillOutlined(d.painter, cone, colour::Tan, d.o);
    d.painter.save();
    // The lattice lines run on to the bottom of the canvas, so the clip has to cut them at the
    // cone. Without restore() it would cut the scoops as well.
    d.painter.setClipPath(cone);
    d.painter.setPen(QPen(colour::Brown.lighter(140), d.o * 0.7));
    for (int i = -4; i <= 4; ++i) {
        d.painter.drawLine(QPointF(w * (0.5 + i * 0.1), h * 0.5),
                           QPointF(w * (0.5 + i * 0.1 + 0.3), h));
        d.painter.drawLine(QPointF(w * (0.5 + i * 0.1), h * 0.5),
                           QPointF(w * (0.5 + i * 0.1 - 0.3), h));
    }
    d.painter.restore();
    // Scoops and cherry go from bottom to top, so a later one covers the upper edge of the one
    // below it.
    FillOutlined(d.painter, Circle(QPointF(w * 0.5, h * 0.4), w * 0.3), colour::Rose, d.o);
    FillOutlined(d.painter, Circle(QPointF(w * 0.5, h * 0.2), w * 0.22), colour::Cream, d.o);
    FillOutlined(d.painter, Circle(QPointF(w * 0.56, h * 0.07), w * 0.06), colour::Red, d.o * 0.7);
    return d.Done();
}

}  // namespace

// Building the list draws nothing. A picture is painted when its entry is called, at the size
// written here. Helpers that take radii from one side and positions from the other, such as Flower
// and IceCream, depend on tall sizes like these.
std::vector<Picture> LifePictures() {
    return {
        [] { return Coffee(280); },           [] { return LeafPicture(260); },
        [] { return SunAndCloud(340, 260); }, [] { return House(300); },
        [] { return Bicycle(400, 260); },     [] { return Tree(280, 360); },
        [] { return Umbrella(300, 320); },    [] { return Flower(240, 360); },
        [] { return Book(340, 240); },        [] { return MusicNotes(240); },
        [] { return Plane(320, 240); },       [] { return Car(360, 220); },
        [] { return Mountains(360, 260); },   [] { return Cactus(240, 320); },
        [] { return Glasses(360, 160); },     [] { return Clock(260); },
        [] { return IceCream(200, 340); },
    };
}

}  // namespace examples
