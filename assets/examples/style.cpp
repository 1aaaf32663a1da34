/*
 * Supplies the drawing tools of the example pictures: fonts, canvases, fitted and curved
 * lettering, shapes as painter paths, and effects on finished images. Text becomes glyph outlines,
 * which FillOutlined paints like any other shape, so lettering scales and turns without loss. The
 * shape functions only build paths and leave the painting to the caller; angles start at the top
 * and run clockwise. Wear and AddShadow change the image they are given and open a painter of
 * their own, so the caller's painter on that image must have ended.
 */
#include "style.h"

#include <QFontMetricsF>
#include <QTransform>
#include <QtMath>
#include <algorithm>
#include <random>
#include <vector>

namespace examples {

// Works on a copy, so the shared palette constants stay as they are.
QColor WithAlpha(const QColor& colour, int alpha) {
    QColor result = colour;
    result.setAlpha(alpha);
    return result;
}

QFont FontFor(Face face, qreal pixelSize) {
    QFont font;
    switch (face) {
        case Face::Heading:
            font = QFont(QStringLiteral("DejaVu Sans"));
            font.setWeight(QFont::Bold);
            break;
        case Face::Condensed:
            font = QFont(QStringLiteral("Liberation Sans Narrow"));
            font.setWeight(QFont::Bold);
            font.setStretch(QFont::SemiCondensed);
            break;
        case Face::Serif:
            font = QFont(QStringLiteral("DejaVu Serif"));
            font.setWeight(QFont::Bold);
            break;
        case Face::Mono:
            font = QFont(QStringLiteral("DejaVu Sans Mono"));
            font.setWeight(QFont::Bold);
            break;
        case Face::Script:
            font = QFont(QStringLiteral("Liberation Serif"));
            font.setWeight(QFont::Bold);
            font.setItalic(true);
            break;
    }
    // When a family is missing, Qt falls back to the nearest match of the same kind.
    font.setStyleHint(face == Face::Serif || face == Face::Script ? QFont::Serif
                      : face == Face::Mono                        ? QFont::Monospace
                                                                  : QFont::SansSerif);
    // Qt takes whole pixel sizes above zero here, so a size such as 0.3 becomes 1.
    font.setPixelSize(std::max(1, qRound(pixelSize)));
    // Hinting would shift the outlines to suit the pixel grid at this size, which distorts them
    // once they are scaled or rotated.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QImage Canvas(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels until it is filled.
    image.fill(Qt::transparent);
    return image;
}

// Render hints belong to the painter and not to the image, so a newly opened painter needs this
// call again.
void Prepare(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::TextAntialiasing);
}

// One fortieth of the side, with a floor of 2 pixels: 320 gives 8, and sides under 80 all give 2.
qreal OutlineWidth(qreal side) {
    return std::max(2.0, side / 40.0);
}

QPen OutlinePen(qreal width, const QColor& colour) {
    QPen pen(colour, width);
    // Round joins keep a thick outline from growing long spikes at the sharp corners of letters
    // and stars.
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

// Lays the text out at the default 100 pixels and scales the outlines by the tighter of the two
// ratios. The bounds are those of the ink, not of the font's line height, so a word without tall
// letters is enlarged more than one with them. Bounds of 300 x 75 in a box of 150 x 60 give
// min(0.5, 0.8), a result of 150 x 37.5.
QPainterPath TextPath(const QString& text, Face face, const QRectF& box) {
    QPainterPath glyphs;
    glyphs.addText(0, 0, FontFor(face), text);
    const QRectF bounds = glyphs.boundingRect();
    // Empty text or bare spaces have no ink; returning here avoids dividing by a zero width or
    // height.
    if (bounds.isEmpty()) return glyphs;
    const qreal scale = std::min(box.width() / bounds.width(), box.height() / bounds.height());
    QTransform fit;
    // QTransform applies the last call first: the ink's centre moves to the origin, is scaled
    // there, then moves to the centre of the box.
    fit.translate(box.center().x(), box.center().y());
    fit.scale(scale, scale);
    fit.translate(-bounds.center().x(), -bounds.center().y());
    return fit.map(glyphs);
}

void FillOutlined(QPainter& painter, const QPainterPath& path, const QColor& fill, qreal outline,
                  const QColor& outlineColour) {
    painter.save();
    if (outline > 0) {
        // Half of the pen falls inside the path and is covered by the fill painted next, so the
        // pen is twice as wide as the outline that shows: 3 needs a pen of 6. The outline colour
        // also fills the path, so it shows through a translucent fill.
        painter.setPen(OutlinePen(outline * 2, outlineColour));
        painter.setBrush(outlineColour);
        painter.drawPath(path);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawPath(path);
    painter.restore();
}

void DrawText(QPainter& painter, const QString& text, Face face, const QRectF& box,
              const QColor& fill, qreal outline, const QColor& outlineColour) {
    // Shrinks the box so that the outline around the letters stays inside it too. The box must
    // therefore be more than twice the outline in both directions.
    const QRectF inner = box.adjusted(outline, outline, -outline, -outline);
    FillOutlined(painter, TextPath(text, face, inner), fill, outline, outlineColour);
}

// Places the characters one by one at the given size, without kerning between them and without
// shrinking them to fit. The widths are added up first, because the start angle depends on the
// whole length. Letters are mapped as paths, so a rotation already set on the painter, such as a
// seal's tilt, still applies.
void ArcText(QPainter& painter, const QString& text, Face face, qreal pixelSize, QPointF centre,
             qreal radius, qreal centreDegrees, const QColor& fill, bool lower) {
    const QFont font = FontFor(face, pixelSize);
    const QFontMetricsF metrics(font);
    std::vector<qreal> advances;
    qreal total = 0;
    for (const QChar ch : text) {
        advances.push_back(metrics.horizontalAdvance(ch));
        total += advances.back();
    }
    // Arc length divided by radius is the angle in radians, so radius must not be zero. A text 60
    // wide on radius 124 covers about 27.7 degrees and, centred on 0, starts near -13.9.
    const qreal sweep = qRadiansToDegrees(total / radius);
    // On the lower half, reading left to right means going counter-clockwise, so the angle falls
    // from letter to letter.
    const qreal direction = lower ? -1.0 : 1.0;
    qreal angle = centreDegrees - direction * sweep / 2;
    // Sets the baseline half a capital's height below the circle, which centres capitals on it.
    const qreal lift = metrics.capHeight() / 2;
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    for (int i = 0; i < text.size(); ++i) {
        const qreal half = qRadiansToDegrees(advances[i] / 2 / radius);
        // Half the letter's width is added before drawing and half after, so each letter is
        // centred in its own slot whatever its neighbours' widths.
        angle += direction * half;
        const qreal radians = qDegreesToRadians(angle);
        QTransform place;
        place.translate(centre.x() + radius * std::sin(radians),
                        centre.y() - radius * std::cos(radians));
        // At the bottom the angle is 180, and taking off 180 leaves the letters upright there
        // instead of upside down.
        place.rotate(lower ? angle - 180 : angle);
        QPainterPath glyph;
        glyph.addText(-advances[i] / 2, lift, font, text.mid(i, 1));
        painter.drawPath(place.map(glyph));
        angle += direction * half;
    }
    painter.restore();
}

// Outer and inner corners alternate every 180 / points degrees, starting with an outer one at the
// top. Five points give ten corners 36 degrees apart. An inner radius close to the outer one gives
// the serrated edge of a seal.
QPainterPath Star(QPointF centre, qreal outer, qreal inner, int points, qreal degrees) {
    QPainterPath path;
    for (int i = 0; i < points * 2; ++i) {
        const qreal radius = i % 2 == 0 ? outer : inner;
        const qreal angle = qDegreesToRadians(degrees + 180.0 * i / points);
        const QPointF p(centre.x() + radius * std::sin(angle),
                        centre.y() - radius * std::cos(angle));
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    path.closeSubpath();
    return path;
}

// The first corner points up when degrees is 0, so four sides give a diamond; 45 degrees turns it
// into a square with level edges.
QPainterPath Polygon(QPointF centre, qreal radius, int sides, qreal degrees) {
    QPainterPath path;
    for (int i = 0; i < sides; ++i) {
        const qreal angle = qDegreesToRadians(degrees + 360.0 * i / sides);
        const QPointF p(centre.x() + radius * std::sin(angle),
                        centre.y() - radius * std::cos(angle));
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    path.closeSubpath();
    return path;
}

// Runs from the notch down the left half to the tip and back up the right. The right half repeats
// the left with x replaced by 1 - x, so a change to one side needs its mirror on the other. All
// control points lie within the box, and so does the curve.
QPainterPath Heart(const QRectF& box) {
    auto at = [&](qreal x, qreal y) {
        return QPointF(box.left() + x * box.width(), box.top() + y * box.height());
    };
    QPainterPath path;
    path.moveTo(at(0.5, 0.24));
    path.cubicTo(at(0.5, 0.2), at(0.44, 0.0), at(0.25, 0.0));
    path.cubicTo(at(0.06, 0.0), at(0.0, 0.16), at(0.0, 0.3));
    path.cubicTo(at(0.0, 0.56), at(0.22, 0.76), at(0.5, 1.0));
    path.cubicTo(at(0.78, 0.76), at(1.0, 0.56), at(1.0, 0.3));
    path.cubicTo(at(1.0, 0.16), at(0.94, 0.0), at(0.75, 0.0));
    path.cubicTo(at(0.56, 0.0), at(0.5, 0.2), at(0.5, 0.24));
    path.closeSubpath();
    return path;
}

QPainterPath Circle(QPointF centre, qreal radius) {
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

QPainterPath Ring(QPointF centre, qreal outer, qreal inner) {
    // The hole is cut out of the path itself, so whatever is behind shows through and an outline
    // follows both edges. The inner radius has to be the smaller one.
    return Circle(centre, outer).subtracted(Circle(centre, inner));
}

// Merges three round puffs and a rounded base. The puffs take their radii from the width alone to
// stay circular, so the box needs a height of at least about 0.62 of its width, or they reach past
// its top and bottom.
QPainterPath Cloud(const QRectF& box) {
    auto at = [&](qreal x, qreal y) {
        return QPointF(box.left() + x * box.width(), box.top() + y * box.height());
    };
    const qreal w = box.width();
    QPainterPath path;
    // With winding fill the overlaps count as filled, not as holes. The final simplification then
    // joins the parts into one silhouette, so an outline does not cross the inside.
    path.setFillRule(Qt::WindingFill);
    path.addEllipse(at(0.27, 0.64), 0.22 * w, 0.22 * w);
    path.addEllipse(at(0.5, 0.44), 0.27 * w, 0.27 * w);
    path.addEllipse(at(0.74, 0.6), 0.2 * w, 0.2 * w);
    path.addRoundedRect(QRectF(at(0.08, 0.6), at(0.92, 0.98)), 0.18 * w, 0.18 * w);
    return path.simplified();
}

// Each tooth has four corners: base, tip, tip, base, at fractions of the step from its middle.
// With 8 teeth the step is 45 degrees, the base reaches 14.4 degrees to either side and the tip
// 7.65. The line to the next tooth is a straight chord, not an arc of the inner radius.
QPainterPath Gear(QPointF centre, qreal outer, qreal inner, int teeth, qreal degrees) {
    QPainterPath path;
    const qreal step = 360.0 / teeth;
    // The flag spans both loops, so the path is opened once and all teeth belong to one closed
    // outline.
    bool first = true;
    for (int i = 0; i < teeth; ++i) {
        const qreal a = degrees + i * step;
        const qreal offsets[] = {-0.32, -0.17, 0.17, 0.32};
        const qreal radii[] = {inner, outer, outer, inner};
        for (int k = 0; k < 4; ++k) {
            const qreal angle = qDegreesToRadians(a + offsets[k] * step);
            const QPointF p(centre.x() + radii[k] * std::sin(angle),
                            centre.y() - radii[k] * std::cos(angle));
            if (first) {
                path.moveTo(p);
                first = false;
            } else {
                path.lineTo(p);
            }
        }
    }
    path.closeSubpath();
    return path;
}

// The notches at both ends are cut inwards by tail, so the full width of the band is kept at its
// corners but text has to stay clear of the middle of the ends.
QPainterPath Ribbon(const QRectF& band, qreal tail) {
    QPainterPath path;
    path.moveTo(band.topLeft());
    path.lineTo(band.topRight());
    path.lineTo(band.right() - tail, band.center().y());
    path.lineTo(band.bottomRight());
    path.lineTo(band.bottomLeft());
    path.lineTo(band.left() + tail, band.center().y());
    path.closeSubpath();
    return path;
}

// A label pointing left, with its right corners rounded. The corner and point sizes follow the
// height, so a longer box stretches only the straight part.
QPainterPath Tag(const QRectF& box, qreal holeRadius) {
    const qreal point = box.height() * 0.42;
    const qreal r = box.height() * 0.12;
    QPainterPath path;
    path.moveTo(box.left(), box.center().y());
    path.lineTo(box.left() + point, box.top());
    path.lineTo(box.right() - r, box.top());
    path.quadTo(box.topRight(), QPointF(box.right(), box.top() + r));
    path.lineTo(box.right(), box.bottom() - r);
    path.quadTo(box.bottomRight(), QPointF(box.right() - r, box.bottom()));
    path.lineTo(box.left() + point, box.bottom());
    path.closeSubpath();
    // The hole sits just behind the slanted edges. From its centre to those edges is about 0.27 of
    // the height, so a larger radius would break through them.
    return path.subtracted(
        Circle(QPointF(box.left() + point * 0.85, box.center().y()), holeRadius));
}

// Starts at the top point and goes clockwise. The left side mirrors the right with x replaced by 1
// - x, and both need the same change to stay symmetric.
QPainterPath Shield(const QRectF& box) {
    auto at = [&](qreal x, qreal y) {
        return QPointF(box.left() + x * box.width(), box.top() + y * box.height());
    };
    QPainterPath path;
    path.moveTo(at(0.5, 0.0));
    path.cubicTo(at(0.68, 0.1), at(0.85, 0.12), at(1.0, 0.12));
    path.cubicTo(at(1.0, 0.55), at(0.88, 0.82), at(0.5, 1.0));
    path.cubicTo(at(0.12, 0.82), at(0.0, 0.55), at(0.0, 0.12));
    path.cubicTo(at(0.15, 0.12), at(0.32, 0.1), at(0.5, 0.0));
    path.closeSubpath();
    return path;
}

// Only the top is a sharp point: at the sides and the bottom the control points on either side of
// the joint line up, which keeps the outline smooth there. Moving one of them alone makes a kink.
QPainterPath Drop(const QRectF& box) {
    auto at = [&](qreal x, qreal y) {
        return QPointF(box.left() + x * box.width(), box.top() + y * box.height());
    };
    QPainterPath path;
    path.moveTo(at(0.5, 0.0));
    path.cubicTo(at(0.62, 0.22), at(1.0, 0.48), at(1.0, 0.68));
    path.cubicTo(at(1.0, 0.88), at(0.78, 1.0), at(0.5, 1.0));
    path.cubicTo(at(0.22, 1.0), at(0.0, 0.88), at(0.0, 0.68));
    path.cubicTo(at(0.0, 0.48), at(0.38, 0.22), at(0.5, 0.0));
    path.closeSubpath();
    return path;
}

// Two curves from base to tip and back, bulging to opposite sides. Both control points are moved
// out by width, and such a curve reaches three quarters of that, so width 20 gives a leaf 30
// across. Base and tip must differ, because their distance is a divisor.
QPainterPath Leaf(QPointF base, QPointF tip, qreal width) {
    const QPointF along = tip - base;
    const QPointF across(-along.y(), along.x());
    const qreal length = std::hypot(along.x(), along.y());
    const QPointF side = across / length * width;
    QPainterPath path;
    path.moveTo(base);
    path.cubicTo(base + along * 0.25 + side, base + along * 0.7 + side, tip);
    path.cubicTo(base + along * 0.7 - side, base + along * 0.25 - side, base);
    path.closeSubpath();
    return path;
}

QPainterPath RoundRect(const QRectF& box, qreal radius) {
    QPainterPath path;
    path.addRoundedRect(box, radius, radius);
    return path;
}

// The shaft value is the full thickness, while head is the reach to each side of the axis; the
// head is 1.1 times as long as that reach. From (0, 0) to (100, 0) with shaft 10 and head 20, the
// neck is at x = 78 and the barbs at y = 20 and -20. The two ends must differ, and a distance
// under 1.1 * head puts the neck behind the start.
QPainterPath Arrow(QPointF from, QPointF to, qreal shaft, qreal head) {
    const QPointF along = to - from;
    const qreal length = std::hypot(along.x(), along.y());
    const QPointF unit = along / length;
    const QPointF normal(-unit.y(), unit.x());
    const QPointF neck = to - unit * head * 1.1;
    QPainterPath path;
    path.moveTo(from + normal * shaft / 2);
    path.lineTo(neck + normal * shaft / 2);
    path.lineTo(neck + normal * head);
    path.lineTo(to);
    path.lineTo(neck - normal * head);
    path.lineTo(neck - normal * shaft / 2);
    path.lineTo(from - normal * shaft / 2);
    path.closeSubpath();
    return path;
}

void Wear(QImage& image, std::uint32_t seed, qreal amount) {
    // One generator feeds all positions, sizes and strengths in turn, so adding or moving a draw
    // changes the pattern for existing seeds.
    std::mt19937 random(seed);
    std::uniform_real_distribution<qreal> unit(0.0, 1.0);
    const qreal side = std::min(image.width(), image.height());
    // The count follows the area, which keeps the density equal at any size: 400 x 160 with amount
    // 1 gives 711 flecks.
    const int flecks = qRound(amount * image.width() * image.height() / 90.0);
    QPainter painter(&image);
    Prepare(painter);
    // In this mode the alpha of what is drawn is taken away from the image, so the black of the
    // brushes and pens never shows.
    painter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < flecks; ++i) {
        const QPointF at(unit(random) * image.width(), unit(random) * image.height());
        // The product of two random numbers leans towards zero, so small flecks are common and
        // large ones rare.
        const qreal r = side * (0.002 + 0.007 * unit(random) * unit(random));
        painter.setBrush(QColor(0, 0, 0, 150 + qRound(105 * unit(random))));
        painter.drawEllipse(at, r * (0.7 + unit(random)), r);
    }
    // A few longer scuffs.
    for (int i = 0; i < qRound(amount * 8); ++i) {
        const QPointF at(unit(random) * image.width(), unit(random) * image.height());
        // Scuffs run mostly sideways: up to an eighth of the shorter side across, but only 3 % of
        // it up or down.
        const QPointF to =
            at + QPointF(side * (unit(random) - 0.5) * 0.25, side * (unit(random) - 0.5) * 0.06);
        painter.setPen(QPen(QColor(0, 0, 0, 170), side * 0.004, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(at, to);
    }
}

namespace {

// One pass of a box blur over the alpha values, along rows when `rows` is set.
void BlurPass(std::vector<int>& alpha, int width, int height, int radius, bool rows) {
    // Results go to a second buffer, because the running sum still has to subtract original values
    // that lie behind the current position.
    std::vector<int> out(alpha.size());
    const int lines = rows ? height : width;
    const int length = rows ? width : height;
    for (int line = 0; line < lines; ++line) {
        auto at = [&](int i) -> int& {
            // Positions past an end repeat the edge value, so the window always holds 2 * radius +
            // 1 values and the edges do not fade.
            i = std::clamp(i, 0, length - 1);
            return rows ? alpha[line * width + i] : alpha[i * width + line];
        };
        int sum = 0;
        for (int i = -radius; i <= radius; ++i) sum += at(i);
        for (int i = 0; i < length; ++i) {
            (rows ? out[line * width + i] : out[i * width + line]) = sum / (2 * radius + 1);
            // Moves the window on by one value, so the cost for a pixel does not grow with the
            // radius. With radius 1, the row 0 0 255 0 0 becomes 0 85 85 85 0.
            sum += at(i + radius + 1) - at(i - radius);
        }
    }
    alpha.swap(out);
}

}  // namespace

// Blurs a copy of the image's alpha, colours it dark and paints the image over it. The size stays
// the same, so the picture needs a clear margin of about offset + 2 * blur at the right and
// bottom, or the shadow is cut off there.
void AddShadow(QImage& image, int offset, int blur, int alpha) {
    const int w = image.width();
    const int h = image.height();
    std::vector<int> mask(static_cast<std::size_t>(w * h));
    // Gives the pixels the QRgb layout the loop reads, whatever format the image came in.
    const QImage source = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        for (int x = 0; x < w; ++x) mask[y * w + x] = qAlpha(line[x]);
    }
    // Rows followed by columns make a square blur. Doing it twice turns the straight ramp of a
    // single box into a softer falloff that reaches 2 * blur pixels.
    for (int pass = 0; pass < 2; ++pass) {
        BlurPass(mask, w, h, blur, true);
        BlurPass(mask, w, h, blur, false);
    }
    // This format is not premultiplied, which suits the plain colour and alpha written below. The
    // blurred mask is scaled by alpha: a full 255 with alpha 120 gives 120.
    QImage shadow(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(shadow.scanLine(y));
        for (int x = 0; x < w; ++x)
            line[x] = qRgba(0x14, 0x16, 0x1C, mask[y * w + x] * alpha / 255);
    }
    QImage result = Canvas(w, h);
    QPainter painter(&result);
    painter.drawImage(offset, offset, shadow);
    painter.drawImage(0, 0, image);
    painter.end();
    image = result;
}

// Positive degrees turn clockwise. Corners that swing past the edges are lost, so the content
// needs clear space around it.
QImage Rotated(const QImage& image, qreal degrees) {
    QImage result = Canvas(image.width(), image.height());
    QPainter painter(&result);
    Prepare(painter);
    // Read from the last call to the first: the centre moves to the origin, is rotated there and
    // moves back.
    painter.translate(image.width() / 2.0, image.height() / 2.0);
    painter.rotate(degrees);
    painter.translate(-image.width() / 2.0, -image.height() / 2.0);
    painter.drawImage(0, 0, image);
    return result;
}

}  // namespace examples
