// Cute: round little animals and smiling things.

#include <QtMath>

#include "library.h"
#include "style.h"

namespace examples {

namespace {

// Selects the mouth CuteFace draws: one shallow arc, two small arcs side by side, or a filled
// crimson shape.
enum class Mouth { Smile, Cat, Open };

// Eyes with a glint, pink cheeks and a mouth, centred on `c`; `u` is the face's half width.
void CuteFace(QPainter& painter, QPointF c, qreal u, Mouth mouth = Mouth::Smile,
              bool cheeks = true) {
    // The pen and brush change several times below; saving them lets callers go on with their own
    // settings.
    painter.save();
    painter.setPen(Qt::NoPen);
    for (int side : {-1, 1}) {
        // Offsets are fractions of `u`, and `side` mirrors them. With u = 100 the eyes sit 42
        // pixels to either side and 8 above the centre, with radii 12 and 15.
        const QPointF eye = c + QPointF(side * u * 0.42, -u * 0.08);
        painter.setBrush(colour::Ink);
        painter.drawEllipse(eye, u * 0.12, u * 0.15);
        painter.setBrush(colour::White);
        // The glint is not multiplied by `side`: it sits at the upper left of both eyes, as if lit
        // from one direction.
        painter.drawEllipse(eye + QPointF(-u * 0.04, -u * 0.06), u * 0.045, u * 0.045);
        if (cheeks) {
            painter.setBrush(WithAlpha(colour::Pink, 150));
            painter.drawEllipse(c + QPointF(side * u * 0.62, u * 0.2), u * 0.14, u * 0.09);
        }
    }
    // Below about u = 33 the 6 percent rule would give a line thinner than 2 pixels, so the floor
    // takes over.
    const qreal w = std::max(2.0, u * 0.06);
    painter.setPen(QPen(colour::Ink, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    const QPointF m = c + QPointF(0, u * 0.18);
    if (mouth == Mouth::Smile) {
        // Qt counts arc angles in sixteenths of a degree, counterclockwise from three o'clock.
        // Starting at 200 and sweeping 140 degrees passes through 270, the bottom, so the mouth
        // curves upward at its ends.
        painter.drawArc(QRectF(m.x() - u * 0.14, m.y() - u * 0.12, u * 0.28, u * 0.2), 200 * 16,
                        140 * 16);
    } else if (mouth == Mouth::Cat) {
        // Two lower half ellipses, 0.18 u wide each, share the end point `m`, which makes the
        // middle peak of the mouth.
        painter.drawArc(QRectF(m.x() - u * 0.18, m.y() - u * 0.08, u * 0.18, u * 0.16), 180 * 16,
                        180 * 16);
        painter.drawArc(QRectF(m.x(), m.y() - u * 0.08, u * 0.18, u * 0.16), 180 * 16, 180 * 16);
    } else {
        QPainterPath open;
        open.moveTo(m + QPointF(-u * 0.12, -u * 0.02));
        // A quadratic curve gets only halfway to its control point, so the mouth is deepest at
        // (-0.02 + 0.3) / 2 = 0.14 u below `m`. Its top edge is the straight closing line.
        open.quadTo(m + QPointF(0, u * 0.3), m + QPointF(u * 0.12, -u * 0.02));
        open.closeSubpath();
        painter.setBrush(colour::Crimson);
        painter.drawPath(open);
    }
    painter.restore();
}

QImage Cat(int size) {
    Drawing d(size, size);
    const qreal o = OutlineWidth(size);
    const QPointF c(size / 2.0, size * 0.56);
    const qreal r = size * 0.38;
    // The ears are merged into this path before anything is painted, so the outline runs around
    // the whole silhouette and no line crosses where an ear meets the head.
    QPainterPath head = Circle(c, r);
    for (int side : {-1, 1}) {
        QPainterPath ear;
        ear.moveTo(c + QPointF(side * r * 0.95, -r * 0.2));
        ear.lineTo(c + QPointF(side * r * 0.85, -r * 1.2));
        ear.lineTo(c + QPointF(side * r * 0.2, -r * 0.9));
        ear.closeSubpath();
        head = head.united(ear);
    }
    FillOutlined(d.painter, head, colour::Amber, o);
    for (int side : {-1, 1}) {
        QPainterPath inner;
        inner.moveTo(c + QPointF(side * r * 0.8, -r * 0.55));
        inner.lineTo(c + QPointF(side * r * 0.8, -r * 1.02));
        inner.lineTo(c + QPointF(side * r * 0.4, -r * 0.82));
        inner.closeSubpath();
        FillOutlined(d.painter, inner, colour::Rose, 0);
        // Whiskers start inside the head at 0.55 r and end at 1.1 r, a little beyond its edge.
        // They come before the face, so the translucent cheeks tint their inner ends.
        d.painter.setPen(OutlinePen(o * 0.6));
        d.painter.drawLine(c + QPointF(side * r * 0.55, r * 0.2),
                           c + QPointF(side * r * 1.1, r * 0.1));
        d.painter.drawLine(c + QPointF(side * r * 0.55, r * 0.3),
                           c + QPointF(side * r * 1.1, r * 0.36));
    }
    CuteFace(d.painter, c, r, Mouth::Cat);
    // The nose goes on after the face. Its centre is 0.08 r below the head's centre, while the two
    // mouth arcs meet lower, at 0.18 r.
    FillOutlined(d.painter, Polygon(c + QPointF(0, r * 0.08), r * 0.08, 3, 180), colour::Pink, 0);
    return d.Done();
}

QImage Dog(int size) {
    Drawing d(size, size);
    const qreal o = OutlineWidth(size);
    const QPointF c(size / 2.0, size * 0.52);
    const qreal r = size * 0.36;
    // The ears are painted first so that the head covers their inner parts: they are centred 0.95
    // r out with a half width of 0.3 r, and thus begin well inside the circle.
    for (int side : {-1, 1}) {
        QPainterPath ear;
        ear.addEllipse(c + QPointF(side * r * 0.95, r * 0.05), r * 0.3, r * 0.6);
        QTransform tilt;
        // Turns the ear about a point level with the head's centre. QTransform applies the last
        // call first: move the pivot to the origin, rotate, move back. Positive angles are
        // clockwise on screen, so with the mirrored sign both lower ends swing inward.
        tilt.translate(c.x() + side * r * 0.95, c.y());
        tilt.rotate(side * 20);
        tilt.translate(-(c.x() + side * r * 0.95), -c.y());
        FillOutlined(d.painter, tilt.map(ear), colour::Brown, o);
    }
    FillOutlined(d.painter, Circle(c, r), colour::Tan, o);
    // The patch lies around the left eye, which CuteFace puts at nearly the same spot, so it has
    // to be painted before the face.
    FillOutlined(d.painter, Circle(c + QPointF(-r * 0.42, -r * 0.1), r * 0.26),
                 colour::Brown.lighter(130), 0);
    CuteFace(d.painter, c, r, Mouth::Open);
    // The nose reaches down to 0.22 r and the open mouth starts at 0.16 r, so painting it last
    // lets it overlap the mouth's top edge.
    FillOutlined(d.painter, Circle(c + QPointF(0, r * 0.12), r * 0.1), colour::Ink, 0);
    return d.Done();
}

// Draws both the plain bear and the panda. The flag replaces the ear colours, adds the eye patches
// and swaps CuteFace for a hand-drawn face; `fur` still colours the head and `muzzle` the snout in
// either case.
QImage Bear(int size, const QColor& fur, const QColor& muzzle, bool panda) {
    Drawing d(size, size);
    const qreal o = OutlineWidth(size);
    const QPointF c(size / 2.0, size * 0.55);
    const qreal r = size * 0.37;
    for (int side : {-1, 1}) {
        FillOutlined(d.painter, Circle(c + QPointF(side * r * 0.78, -r * 0.78), r * 0.3),
                     panda ? colour::Ink : fur, o);
        FillOutlined(d.painter, Circle(c + QPointF(side * r * 0.78, -r * 0.78), r * 0.15),
                     panda ? colour::Slate : muzzle, 0);
    }
    FillOutlined(d.painter, Circle(c, r), fur, o);
    if (panda) {
        for (int side : {-1, 1}) {
            d.painter.save();
            // Moving the origin to the patch's centre lets the rotation tilt it in place. The
            // negative angle makes the lower ends lean outward, and the restore puts the
            // coordinates back before the other side is drawn.
            d.painter.translate(c + QPointF(side * r * 0.42, -r * 0.06));
            d.painter.rotate(side * -30);
            d.painter.setPen(Qt::NoPen);
            d.painter.setBrush(colour::Ink);
            d.painter.drawEllipse(QPointF(0, 0), r * 0.22, r * 0.28);
            d.painter.restore();
        }
    }
    // The lambda is called on the spot, only to build the ellipse path inside the argument list.
    // The snout comes after the eye patches and before the mouth and nose that lie on it.
    FillOutlined(d.painter, QPainterPath([&] {
                     QPainterPath p;
                     p.addEllipse(c + QPointF(0, r * 0.3), r * 0.32, r * 0.24);
                     return p;
                 }()),
                 muzzle, 0);
    // The dark eyes of CuteFace would vanish on the dark patches, so the panda gets white ellipses
    // with smaller dark pupils, leaving a rim of 0.03 r at the sides. Cheeks and mouth are then
    // repeated by hand, as CuteFace can't draw them without its eyes.
    if (panda) {
        d.painter.setPen(Qt::NoPen);
        for (int side : {-1, 1}) {
            const QPointF eye = c + QPointF(side * r * 0.42, -r * 0.08);
            d.painter.setBrush(colour::White);
            d.painter.drawEllipse(eye, r * 0.09, r * 0.11);
            d.painter.setBrush(colour::Ink);
            d.painter.drawEllipse(eye, r * 0.06, r * 0.07);
        }
        d.painter.setBrush(WithAlpha(colour::Pink, 150));
        d.painter.drawEllipse(c + QPointF(-r * 0.66, r * 0.24), r * 0.12, r * 0.08);
        d.painter.drawEllipse(c + QPointF(r * 0.66, r * 0.24), r * 0.12, r * 0.08);
        d.painter.setPen(QPen(colour::Ink, r * 0.06, Qt::SolidLine, Qt::RoundCap));
        d.painter.setBrush(Qt::NoBrush);
        // Uses the same angles as the smile in CuteFace but sits lower, with its lowest point at
        // 0.46 r, clear of the nose added below.
        d.painter.drawArc(QRectF(c.x() - r * 0.14, c.y() + r * 0.26, r * 0.28, r * 0.2), 200 * 16,
                          140 * 16);
    } else {
        CuteFace(d.painter, c + QPointF(0, r * 0.06), r, Mouth::Smile);
    }
    // Shared by both bears and painted last, so that it lies over the snout and the upper part of
    // the plain bear's mouth area.
    QPainterPath nose;
    nose.addEllipse(c + QPointF(0, r * 0.2), r * 0.1, r * 0.07);
    FillOutlined(d.painter, nose, colour::Ink, 0);
    return d.Done();
}

QImage Bunny(int width, int height) {
    Drawing d(width, height);
    const qreal o = OutlineWidth(width);
    const QPointF c(width / 2.0, height * 0.68);
    // The radius follows the width while the centre follows the height, so the two sizes must suit
    // each other. At 260 by 340, r is 109.2 and the ears rise 1.8 r above the centre at 231.2,
    // ending about 35 pixels from the top.
    const qreal r = width * 0.42;
    for (int side : {-1, 1}) {
        QPainterPath ear;
        ear.addEllipse(c + QPointF(side * r * 0.4, -r * 1.22), r * 0.22, r * 0.58);
        // The ears end 0.64 r above the centre, where the head is already there to hide their
        // lower tips; this is why the head follows the loop.
        FillOutlined(d.painter, ear, colour::White, o);
        QPainterPath inner;
        inner.addEllipse(c + QPointF(side * r * 0.4, -r * 1.18), r * 0.1, r * 0.4);
        FillOutlined(d.painter, inner, colour::Rose, 0);
    }
    QPainterPath head;
    head.addEllipse(c, r, r * 0.88);
    FillOutlined(d.painter, head, colour::White, o);
    CuteFace(d.painter, c, r, Mouth::Cat);
    FillOutlined(d.painter, Polygon(c + QPointF(0, r * 0.08), r * 0.07, 3, 180), colour::Pink, 0);
    return d.Done();
}

QImage Chick(int size) {
    Drawing d(size, size);
    const qreal o = OutlineWidth(size);
    const QPointF c(size / 2.0, size * 0.54);
    const qreal r = size * 0.4;
    // The tuft starts at 0.95 r, just inside the body's circle, so the body painted next covers
    // its root.
    FillOutlined(d.painter,
                 Leaf(c + QPointF(0, -r * 0.95), c + QPointF(-r * 0.1, -r * 1.25), r * 0.1),
                 colour::Yellow, o);
    FillOutlined(d.painter, Circle(c, r), colour::Yellow, o);
    // The wings come after the body because they start on it, at 0.7 r sideways, and point out
    // past its edge.
    FillOutlined(d.painter,
                 Leaf(c + QPointF(r * 0.7, r * 0.2), c + QPointF(r * 1.05, -r * 0.1), r * 0.2),
                 colour::Amber, o * 0.8);
    FillOutlined(d.painter,
                 Leaf(c + QPointF(-r * 0.7, r * 0.2), c + QPointF(-r * 1.05, -r * 0.1), r * 0.2),
                 colour::Amber, o * 0.8);
    CuteFace(d.painter, c + QPointF(0, -r * 0.05), r, Mouth::Smile);
    QPainterPath beak;
    beak.moveTo(c + QPointF(-r * 0.12, r * 0.08));
    beak.lineTo(c + QPointF(r * 0.12, r * 0.08));
    beak.lineTo(c + QPointF(0, r * 0.24));
    beak.closeSubpath();
    // The beak covers the middle of the smile. The mouth's ends, about 0.13 r to either side, stay
    // visible and look like the corners of the beak.
    FillOutlined(d.painter, beak, colour::Orange, o * 0.5);
    return d.Done();
}

QImage Frog(int width, int height) {
    Drawing d(width, height);
    const qreal o = OutlineWidth(width);
    const QPointF c(width / 2.0, height * 0.6);
    const qreal r = width * 0.4;
    // Raised bumps for the eyes. They are painted before the head, which then covers their lower
    // halves and leaves only the domes showing.
    for (int side : {-1, 1})
        FillOutlined(d.painter, Circle(c + QPointF(side * r * 0.5, -r * 0.55), r * 0.3),
                     colour::Green, o);
    QPainterPath head;
    head.addEllipse(c, r, r * 0.7);
    FillOutlined(d.painter, head, colour::Green, o);
    d.painter.setPen(Qt::NoPen);
    // The frog has its own face code, since its eyes sit at the top of the head instead of where
    // CuteFace would place them. The whites must follow the head because the head's outline runs
    // right through them.
    for (int side : {-1, 1}) {
        const QPointF eye = c + QPointF(side * r * 0.5, -r * 0.55);
        d.painter.setBrush(colour::White);
        d.painter.drawEllipse(eye, r * 0.2, r * 0.2);
        d.painter.setBrush(colour::Ink);
        d.painter.drawEllipse(eye, r * 0.11, r * 0.13);
        d.painter.setBrush(colour::White);
        d.painter.drawEllipse(eye + QPointF(-r * 0.03, -r * 0.05), r * 0.04, r * 0.04);
        d.painter.setBrush(WithAlpha(colour::Pink, 150));
        d.painter.drawEllipse(c + QPointF(side * r * 0.62, r * 0.1), r * 0.13, r * 0.08);
    }
    d.painter.setPen(QPen(colour::Ink, r * 0.06, Qt::SolidLine, Qt::RoundCap));
    d.painter.setBrush(Qt::NoBrush);
    // Sweeps from 210 to 330 degrees, a wide mouth whose corners lie about 0.35 r to either side
    // and whose lowest point is 0.2 r below the centre.
    d.painter.drawArc(QRectF(c.x() - r * 0.4, c.y() - r * 0.3, r * 0.8, r * 0.5), 210 * 16,
                      120 * 16);
    return d.Done();
}

QImage Paw(int size, const QColor& fill) {
    Drawing d(size, size);
    const qreal o = OutlineWidth(size);
    QPainterPath pad;
    // Four curves run from the top middle around the pad and back. The right and left halves
    // mirror each other about 0.5, such as 0.72 against 0.28, so a change to one side needs its
    // counterpart on the other.
    pad.moveTo(size * 0.5, size * 0.5);
    pad.cubicTo(size * 0.72, size * 0.5, size * 0.84, size * 0.76, size * 0.76, size * 0.86);
    pad.cubicTo(size * 0.68, size * 0.96, size * 0.58, size * 0.88, size * 0.5, size * 0.88);
    pad.cubicTo(size * 0.42, size * 0.88, size * 0.32, size * 0.96, size * 0.24, size * 0.86);
    pad.cubicTo(size * 0.16, size * 0.76, size * 0.28, size * 0.5, size * 0.5, size * 0.5);
    FillOutlined(d.painter, pad, fill, o);
    // Toe centres as fractions of the size, likewise mirrored: 0.2 with 0.8 and 0.38 with 0.62.
    const QPointF toes[] = {{0.2, 0.42}, {0.38, 0.22}, {0.62, 0.22}, {0.8, 0.42}};
    for (const QPointF& t : toes) {
        QPainterPath toe;
        toe.addEllipse(QPointF(size * t.x(), size * t.y()), size * 0.1, size * 0.13);
        FillOutlined(d.painter, toe, fill, o);
    }
    return d.Done();
}

QImage CloudFace(int width, int height) {
    Drawing d(width, height);
    const qreal o = OutlineWidth(height);
    const QRectF box(width * 0.04, height * 0.04, width * 0.92, height * 0.9);
    FillOutlined(d.painter, Cloud(box), colour::White, o);
    // The face is scaled by the width and set below the middle of the cloud. At 340 by 240 its
    // half width is 68, which puts the eyes about 29 pixels either side of the middle.
    CuteFace(d.painter, QPointF(width * 0.5, height * 0.66), width * 0.2, Mouth::Smile);
    return d.Done();
}

QImage SpeechBubble(const QString& text, int width, int height, const QColor& fill) {
    Drawing d(width, height);
    const qreal o = OutlineWidth(height);
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(o * 2, o * 2, width - o * 4, height * 0.7), height * 0.3,
                          height * 0.3);
    QPainterPath tail;
    // The tail's upper corners lie inside the rounded body, so the union below joins the two
    // without a gap and gives them one common outline.
    tail.moveTo(width * 0.22, height * 0.6);
    tail.lineTo(width * 0.16, height * 0.96);
    tail.lineTo(width * 0.44, height * 0.66);
    tail.closeSubpath();
    FillOutlined(d.painter, bubble.united(tail), fill, o);
    // The lettering is white whatever `fill` is, so a pale fill would leave it little contrast.
    // Its box stays above the tail's root at 0.6 of the height.
    DrawText(d.painter, text, Face::Heading,
             QRectF(width * 0.18, height * 0.14, width * 0.64, height * 0.42), colour::White,
             o * 0.7);
    return d.Done();
}

QImage ThoughtBubble(int width, int height) {
    Drawing d(width, height);
    const qreal o = OutlineWidth(height);
    // The dots grow toward the cloud, with radii of 0.05 and then 0.08 of the height, which makes
    // them read as a trail rising to it.
    FillOutlined(d.painter, Circle(QPointF(width * 0.16, height * 0.9), height * 0.05),
                 colour::White, o);
    FillOutlined(d.painter, Circle(QPointF(width * 0.26, height * 0.78), height * 0.08),
                 colour::White, o);
    FillOutlined(d.painter, Cloud(QRectF(width * 0.1, height * 0.02, width * 0.86, height * 0.72)),
                 colour::White, o);
    // The heart is centred on 0.53 of the width, the middle of the cloud's box (0.1 + 0.86 / 2),
    // not the middle of the image.
    const qreal hs = height * 0.26;
    FillOutlined(d.painter, Heart(QRectF(width * 0.53 - hs * 0.55, height * 0.34, hs * 1.1, hs)),
                 colour::Pink, o * 0.7);
    return d.Done();
}

// Puts a smile on a shape supplied by the caller. `shape`, `face` and `u` are all in pixels of the
// finished image, so they must be worked out from the same `size` that is passed in.
QImage SmilingThing(int size, const QPainterPath& shape, const QColor& fill, QPointF face,
                    qreal u) {
    Drawing d(size, size);
    FillOutlined(d.painter, shape, fill, OutlineWidth(size));
    CuteFace(d.painter, face, u, Mouth::Smile);
    return d.Done();
}

QImage Sun(int size) {
    Drawing d(size, size);
    const qreal o = OutlineWidth(size);
    const QPointF c(size / 2.0, size / 2.0);
    // The disc painted next hides the middle of the star. It is slightly smaller than the star's
    // inner radius, 84 against 92.4 pixels at size 280, so an orange ring remains between the rays
    // and the disc.
    FillOutlined(d.painter, Star(c, size * 0.47, size * 0.33, 12), colour::Orange, o);
    FillOutlined(d.painter, Circle(c, size * 0.3), colour::Yellow, o);
    CuteFace(d.painter, c, size * 0.26, Mouth::Open);
    return d.Done();
}

QImage Ghost(int width, int height) {
    Drawing d(width, height);
    const qreal o = OutlineWidth(width);
    QPainterPath ghost;
    ghost.moveTo(width * 0.12, height * 0.9);
    ghost.lineTo(width * 0.12, height * 0.42);
    // The negative sweep runs clockwise over the top, from the left side to the right. arcTo also
    // joins the current point to the arc's start with a straight line, so the side need not end
    // exactly there.
    ghost.arcTo(QRectF(width * 0.12, height * 0.06, width * 0.76, width * 0.76), 180, -180);
    ghost.lineTo(width * 0.88, height * 0.9);
    // The hem runs back from right to left in four waves of 0.19 of the width, from 0.88 to 0.12,
    // where the outline began. Even waves bend up and odd ones down; each gets halfway to its
    // control point, so to 0.85 and 0.94 of the height.
    for (int i = 0; i < 4; ++i) {
        const qreal x = width * (0.88 - 0.19 * i);
        ghost.quadTo(x - width * 0.095, height * (i % 2 ? 0.98 : 0.8), x - width * 0.19,
                     height * 0.9);
    }
    ghost.closeSubpath();
    FillOutlined(d.painter, ghost, colour::White, o);
    CuteFace(d.painter, QPointF(width * 0.5, height * 0.42), width * 0.3, Mouth::Open);
    return d.Done();
}

QImage Bubbles(int size) {
    Drawing d(size, size);
    const qreal o = OutlineWidth(size) * 0.7;
    // Position, radius and tint of a bubble share one index across the three arrays, and the loop
    // below counts to 6 by hand. Adding a bubble means extending all three and the loop.
    const QPointF at[] = {{0.38, 0.56}, {0.7, 0.34}, {0.72, 0.74},
                          {0.22, 0.24}, {0.5, 0.14}, {0.88, 0.56}};
    const qreal radii[] = {0.3, 0.18, 0.14, 0.1, 0.07, 0.06};
    const QColor tints[] = {colour::Sky,  colour::Pink, colour::Purple,
                            colour::Teal, colour::Sky,  colour::Pink};
    for (int i = 0; i < 6; ++i) {
        const QPointF c(size * at[i].x(), size * at[i].y());
        const qreal r = size * radii[i];
        // Opacity grows from 40 at the centre to 200 at the rim, so the middle stays see-through
        // and bubbles painted earlier show through later ones.
        QRadialGradient fill(c, r);
        fill.setColorAt(0, WithAlpha(tints[i], 40));
        fill.setColorAt(0.8, WithAlpha(tints[i], 110));
        fill.setColorAt(1, WithAlpha(tints[i], 200));
        d.painter.setPen(QPen(WithAlpha(colour::White, 230), o));
        d.painter.setBrush(fill);
        d.painter.drawEllipse(c, r, r);
        d.painter.setPen(QPen(colour::White, o * 1.4, Qt::SolidLine, Qt::RoundCap));
        d.painter.setBrush(Qt::NoBrush);
        // The highlight spans 100 to 160 degrees, the upper left, on a circle of 0.7 r inside the
        // rim.
        d.painter.drawArc(QRectF(c.x() - r * 0.7, c.y() - r * 0.7, r * 1.4, r * 1.4), 100 * 16,
                          60 * 16);
    }
    return d.Done();
}

QImage Rainbow(int width, int height) {
    Drawing d(width, height);
    const qreal o = OutlineWidth(height);
    const QColor bands[] = {colour::Red,   colour::Orange, colour::Yellow,
                            colour::Green, colour::Sky,    colour::Purple};
    const QPointF c(width / 2.0, height * 0.86);
    // The radius comes from the width but the centre from the height. At 400 by 240 the arch rises
    // 168 pixels from a centre at 206.4; a much wider image of the same height would push it past
    // the top.
    const qreal outer = width * 0.42;
    const qreal step = width * 0.045;
    // Each band is a half circle drawn with a wide pen; the ends hide under the clouds.
    auto band = [&](qreal middle, qreal thickness, const QColor& tone) {
        d.painter.setPen(QPen(tone, thickness, Qt::SolidLine, Qt::FlatCap));
        d.painter.setBrush(Qt::NoBrush);
        d.painter.drawArc(QRectF(c.x() - middle, c.y() - middle, 2 * middle, 2 * middle), 0,
                          180 * 16);
    };
    // One dark arc as wide as all six bands plus `o` on each side goes underneath, and its
    // uncovered rims form the outline. At width 400 the bands fill radii 60 to 168.
    band(outer - step * 3, step * 6 + o * 2, colour::Ink);
    // Bands run from the outside in, with the first at radius 168 - 9 = 159 for width 400. The
    // extra half pixel of thickness makes neighbours overlap, so no dark line shows between them.
    for (int i = 0; i < 6; ++i) band(outer - step * (i + 0.5), step + 0.5, bands[i]);
    FillOutlined(d.painter, Cloud(QRectF(width * 0.02, height * 0.6, width * 0.32, height * 0.38)),
                 colour::White, o);
    FillOutlined(d.painter, Cloud(QRectF(width * 0.66, height * 0.6, width * 0.32, height * 0.38)),
                 colour::White, o);
    return d.Done();
}

QImage Mushroom(int width, int height) {
    Drawing d(width, height);
    const qreal o = OutlineWidth(width);
    // The stalk is painted before the cap, whose lower edge sags to 0.56 of the height and so
    // hides the stalk's top at 0.48.
    FillOutlined(
        d.painter,
        RoundRect(QRectF(width * 0.3, height * 0.48, width * 0.4, height * 0.46), width * 0.12),
        colour::Cream, o);
    CuteFace(d.painter, QPointF(width * 0.5, height * 0.68), width * 0.2, Mouth::Smile);
    QPainterPath cap;
    cap.moveTo(width * 0.04, height * 0.52);
    cap.cubicTo(width * 0.04, height * 0.1, width * 0.96, height * 0.1, width * 0.96,
                height * 0.52);
    cap.quadTo(width * 0.5, height * 0.6, width * 0.04, height * 0.52);
    FillOutlined(d.painter, cap, colour::Red, o);
    d.painter.setPen(Qt::NoPen);
    d.painter.setBrush(colour::White);
    // Both radii are taken from the width, which keeps the spots nearly round whatever the image's
    // proportions.
    d.painter.drawEllipse(QPointF(width * 0.3, height * 0.34), width * 0.08, width * 0.07);
    d.painter.drawEllipse(QPointF(width * 0.58, height * 0.24), width * 0.09, width * 0.07);
    d.painter.drawEllipse(QPointF(width * 0.78, height * 0.4), width * 0.06, width * 0.05);
    return d.Done();
}

QImage Whale(int width, int height) {
    Drawing d(width, height);
    const qreal o = OutlineWidth(height);
    // Spout.
    d.painter.setPen(OutlinePen(o * 1.6, colour::Sky));
    d.painter.setBrush(Qt::NoBrush);
    QPainterPath spout;
    // Both jets start from the same point; the second moveTo begins a new curve in the same path.
    // The brush is switched off because drawPath would otherwise fill the area under each curve.
    spout.moveTo(width * 0.4, height * 0.36);
    spout.quadTo(width * 0.36, height * 0.12, width * 0.26, height * 0.1);
    spout.moveTo(width * 0.4, height * 0.36);
    spout.quadTo(width * 0.44, height * 0.12, width * 0.54, height * 0.1);
    d.painter.drawPath(spout);
    QPainterPath body;
    // The outline goes from the head on the left over the back, around the notched tail fin and
    // back along the underside to its starting point.
    body.moveTo(width * 0.06, height * 0.62);
    body.cubicTo(width * 0.06, height * 0.3, width * 0.7, height * 0.3, width * 0.76,
                 height * 0.62);
    body.lineTo(width * 0.9, height * 0.46);
    body.lineTo(width * 0.96, height * 0.5);
    body.lineTo(width * 0.88, height * 0.7);
    body.lineTo(width * 0.96, height * 0.88);
    body.lineTo(width * 0.88, height * 0.9);
    body.lineTo(width * 0.74, height * 0.76);
    body.cubicTo(width * 0.6, height * 0.94, width * 0.06, height * 0.94, width * 0.06,
                 height * 0.62);
    FillOutlined(d.painter, body, colour::Blue, o);
    QPainterPath belly;
    belly.moveTo(width * 0.1, height * 0.7);
    belly.cubicTo(width * 0.2, height * 0.88, width * 0.56, height * 0.88, width * 0.66,
                  height * 0.74);
    belly.quadTo(width * 0.4, height * 0.8, width * 0.1, height * 0.7);
    FillOutlined(d.painter, belly, colour::Sky.lighter(130), 0);
    // The face sits toward the left, at the head end, and is scaled by the height, since the body
    // is much longer than it is tall.
    CuteFace(d.painter, QPointF(width * 0.3, height * 0.6), height * 0.24, Mouth::Smile);
    return d.Done();
}

}  // namespace

// Lists the pictures of this category as lambdas that capture nothing and draw only when called.
// The sizes chosen here are the ones the proportions above have to work with, and entries carry no
// name, so a picture is known only by its place in the list.
std::vector<Picture> CutePictures() {
    return {
        [] { return Cat(300); },
        [] { return Dog(300); },
        [] { return Bear(300, colour::Brown, colour::Tan, false); },
        [] { return Bunny(260, 340); },
        [] { return Bear(300, colour::White, colour::White, true); },
        [] { return Chick(260); },
        [] { return Frog(300, 260); },
        [] { return Paw(240, colour::Pink); },
        [] { return CloudFace(340, 240); },
        [] { return SpeechBubble(QStringLiteral("Hi!"), 300, 220, colour::Purple); },
        [] { return ThoughtBubble(320, 260); },
        [] { return Sun(280); },
        [] {
            const int s = 280;
            // The cheeks reach 0.76 of the face's half width, here about 43 of 56 pixels, which
            // keeps them within the star's inner radius of 61.6.
            return SmilingThing(s, Star(QPointF(s / 2.0, s * 0.54), s * 0.46, s * 0.22, 5),
                                colour::Yellow, QPointF(s / 2.0, s * 0.56), s * 0.2);
        },
        [] {
            const int s = 240;
            return SmilingThing(s, Circle(QPointF(s / 2.0, s / 2.0), s * 0.44), colour::Amber,
                                QPointF(s / 2.0, s * 0.5), s * 0.36);
        },
        [] {
            const int s = 260;
            // The face is centred at 0.44, above the middle of the heart's box at 0.51, because a
            // heart narrows toward its lower tip.
            return SmilingThing(s, Heart(QRectF(s * 0.05, s * 0.1, s * 0.9, s * 0.82)),
                                colour::Pink, QPointF(s / 2.0, s * 0.44), s * 0.26);
        },
        [] { return Ghost(260, 300); },
        [] { return Bubbles(300); },
        [] { return Rainbow(400, 240); },
        [] { return Mushroom(260, 280); },
        [] { return Whale(360, 240); },
    };
}

}  // namespace examples
