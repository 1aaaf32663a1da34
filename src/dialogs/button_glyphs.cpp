#include "dialogs/button_glyphs.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QLinearGradient>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <QStringList>
#include <QtMath>
#include <algorithm>
#include <functional>

#include "dialogs/artwork_theme.h"

namespace dialogs {
namespace {

QColor Rgb(QRgb rgb) {
    return QColor::fromRgb(rgb);
}

// Icons are drawn in unit coordinates of a square: (0, 0) top left, (1, 1) bottom right.
struct Unit {
    // Has to be square: Len scales by the width alone, so in an oblong box radii and pen widths
    // would not match the heights.
    QRectF square;
    QPointF At(qreal fx, qreal fy) const {
        return {square.left() + fx * square.width(), square.top() + fy * square.height()};
    }
    qreal Len(qreal f) const { return f * square.width(); }
    QRectF Rect(qreal x0, qreal y0, qreal x1, qreal y1) const {
        return QRectF(At(x0, y0), At(x1, y1));
    }
    // The points are fractions, not pixels: in a square of side 20 at (10, 10), {0.5, 0.25}
    // becomes (20, 15).
    QPolygonF Polygon(std::initializer_list<QPointF> points) const {
        QPolygonF poly;
        for (const QPointF& p : points) poly << At(p.x(), p.y());
        return poly;
    }
};

// The largest square that fits, sharing the box's centre: a box of 24 by 26 at (1, 1) gives a side
// of 24 at (1, 2).
QRectF CentredSquare(const QRectF& box) {
    const qreal side = std::min(box.width(), box.height());
    return QRectF(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
}

using IconPainter = std::function<void(QPainter&, const Unit&)>;

// Icons punch holes with the Clear mode, so each gets a layer of its own and the
// plate underneath stays whole.
void DrawIcon(QPainter& painter, const QRectF& square, const IconPainter& paint) {
    // Rounded outwards to whole pixels so that fractional edges keep their soft border: a square
    // from 5.2 to 17.6 gets a layer from 5 to 18.
    const QRect area = square.toAlignedRect();
    if (area.isEmpty()) return;
    QImage layer(area.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter p(&layer);
        p.setRenderHint(QPainter::Antialiasing);
        // Icons start with no pen and an ink brush, and several rely on this without setting
        // either themselves.
        p.setPen(Qt::NoPen);
        p.setBrush(Rgb(theme::kInk));
        // Lets the icon draw in the target's coordinates although the layer's own origin is at
        // area.topLeft().
        p.translate(-area.topLeft());
        paint(p, Unit{square});
    }
    // The layer is laid over the target, so pixels that were cleared in it show what lies beneath,
    // such as the plate.
    painter.drawImage(area.topLeft(), layer);
}

// Leaves the painter in Clear mode, where a shape erases what it covers and the brush colour has
// no effect. An icon that goes on painting afterwards must set SourceOver and a brush of its own
// again.
void Punch(QPainter& p) {
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.setBrush(Qt::black);
    p.setPen(Qt::NoPen);
}

void Plate(QPainter& p, const QRectF& box, qreal radius) {
    QLinearGradient fill(box.topLeft(), box.bottomLeft());
    fill.setColorAt(0, Rgb(theme::kPlateTop));
    fill.setColorAt(1, Rgb(theme::kPlateBottom));
    p.save();
    p.setPen(QPen(Rgb(theme::kPlateEdge), 1));
    p.setBrush(fill);
    // The half-pixel inset puts the one-pixel border on pixel centres: with a box edge at 1 the
    // line runs at 1.5 and fills one pixel row instead of smearing over two.
    p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    p.restore();
}

QPen RoundPen(const QColor& colour, qreal width) {
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Four-pointed sparkle.
void Sparkle(QPainter& p, const QPointF& c, qreal r, const QColor& colour) {
    // The outline alternates between four tips at distance r and four waist points at 0.28 r on
    // both axes. With r = 10 the waist points lie 2.8 across and 2.8 down from the centre, which
    // gives the thin rays.
    const qreal w = r * 0.28;
    QPolygonF star;
    star << QPointF(c.x(), c.y() - r) << QPointF(c.x() + w, c.y() - w) << QPointF(c.x() + r, c.y())
         << QPointF(c.x() + w, c.y() + w) << QPointF(c.x(), c.y() + r)
         << QPointF(c.x() - w, c.y() + w) << QPointF(c.x() - r, c.y())
         << QPointF(c.x() - w, c.y() - w);
    // Only the brush is set here; the pen is the caller's, and one left on would outline the star
    // and fatten it.
    p.setBrush(colour);
    p.drawPolygon(star);
}

// ---- icons -----------------------------------------------------------------------

void Film(QPainter& p, const Unit& u) {
    p.drawRoundedRect(u.Rect(0.12, 0.16, 0.88, 0.84), u.Len(0.08), u.Len(0.08));
    Punch(p);
    // Four holes down each side start at 0.22, 0.38, 0.54 and 0.70. The last ends at 0.79, inside
    // the film's lower edge at 0.84.
    for (int i = 0; i < 4; ++i) {
        const qreal y = 0.22 + i * 0.16;
        p.drawRect(u.Rect(0.18, y, 0.27, y + 0.09));
        p.drawRect(u.Rect(0.73, y, 0.82, y + 0.09));
    }
    // Two frames, with a bar of film 0.06 high left standing between them.
    p.drawRect(u.Rect(0.34, 0.24, 0.66, 0.47));
    p.drawRect(u.Rect(0.34, 0.53, 0.66, 0.76));
}

void Badge(QPainter& p, const Unit& u, QRgb colour, bool plus) {
    const QPointF c = u.At(0.5, 0.5);
    // A ring of background keeps the badge apart from the film under it.
    Punch(p);
    p.drawEllipse(c, u.Len(0.5), u.Len(0.5));
    // Still in Clear mode, the disc and its sign would be erased rather than painted.
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setBrush(Rgb(colour));
    p.drawEllipse(c, u.Len(0.42), u.Len(0.42));
    p.setPen(RoundPen(Qt::white, u.Len(0.12)));
    p.drawLine(u.At(0.28, 0.5), u.At(0.72, 0.5));
    // The horizontal stroke is common to both badges; this second one turns the minus into a plus.
    if (plus) p.drawLine(u.At(0.5, 0.28), u.At(0.5, 0.72));
}

void FilmWithBadge(QPainter& painter, const QRectF& box, QRgb colour, bool plus) {
    Plate(painter, box, box.width() * 0.2);
    const QRectF square = CentredSquare(box);
    const qreal s = square.width();
    // The film spans 0.14 to 0.76 of the square's width and the badge 0.5 to 0.92, so they overlap
    // at the lower right. The film goes first to keep the badge on top.
    DrawIcon(painter, QRectF(square.left() + s * 0.14, square.top() + s * 0.12, s * 0.62, s * 0.62),
             Film);
    DrawIcon(painter, QRectF(square.left() + s * 0.5, square.top() + s * 0.5, s * 0.42, s * 0.42),
             [colour, plus](QPainter& p, const Unit& u) { Badge(p, u, colour, plus); });
}

void PlayIcon(QPainter& p, const Unit& u) {
    // A pen in the fill colour with round joins softens the corners. It also grows the triangle by
    // half its width, 0.04 on each side.
    p.setPen(RoundPen(Rgb(theme::kInk), u.Len(0.08)));
    p.drawPolygon(u.Polygon({{0.34, 0.24}, {0.34, 0.76}, {0.76, 0.5}}));
}

void PauseIcon(QPainter& p, const Unit& u) {
    const qreal r = u.Len(0.04);
    p.drawRoundedRect(u.Rect(0.28, 0.24, 0.43, 0.76), r, r);
    p.drawRoundedRect(u.Rect(0.57, 0.24, 0.72, 0.76), r, r);
}

void StopIcon(QPainter& p, const Unit& u) {
    p.drawRoundedRect(u.Rect(0.28, 0.28, 0.72, 0.72), u.Len(0.06), u.Len(0.06));
}

void CameraIcon(QPainter& p, const Unit& u) {
    p.drawRoundedRect(u.Rect(0.1, 0.3, 0.9, 0.78), u.Len(0.1), u.Len(0.1));
    // Its foot at 0.32 reaches below the body's top at 0.3, so no gap shows between the two
    // shapes.
    p.drawPolygon(u.Polygon({{0.32, 0.32}, {0.39, 0.2}, {0.61, 0.2}, {0.68, 0.32}}));
    Punch(p);
    // The lens is a hole of radius 0.18 with an ink disc of 0.1 in it, leaving a clear ring 0.08
    // wide.
    p.drawEllipse(u.At(0.5, 0.54), u.Len(0.18), u.Len(0.18));
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setBrush(Rgb(theme::kInk));
    p.drawEllipse(u.At(0.5, 0.54), u.Len(0.1), u.Len(0.1));
    p.setBrush(Rgb(theme::kAccent));
    p.drawEllipse(u.At(0.78, 0.4), u.Len(0.05), u.Len(0.05));
}

void DownArrowIcon(QPainter& p, const Unit& u) {
    p.setPen(RoundPen(Rgb(theme::kInkDim), u.Len(0.05)));
    p.setBrush(Rgb(theme::kInkDim));
    p.drawPolygon(u.Polygon({{0.3, 0.42}, {0.7, 0.42}, {0.5, 0.62}}));
}

void WandIcon(QPainter& p, const Unit& u) {
    p.setPen(RoundPen(Rgb(theme::kInk), u.Len(0.11)));
    p.drawLine(u.At(0.2, 0.82), u.At(0.56, 0.46));
    p.setPen(RoundPen(Rgb(theme::kAccent), u.Len(0.11)));
    // Starts about 0.057 past the handle's end, while the two round caps together reach 0.11. The
    // accent tip therefore overlaps the handle and has to be drawn after it.
    p.drawLine(u.At(0.6, 0.42), u.At(0.66, 0.36));
    // Sparkle leaves the pen alone, so the thick accent pen must be off before the stars are
    // drawn.
    p.setPen(Qt::NoPen);
    Sparkle(p, u.At(0.74, 0.24), u.Len(0.17), Rgb(theme::kAccentLight));
    Sparkle(p, u.At(0.38, 0.22), u.Len(0.1), Rgb(theme::kInk));
    Sparkle(p, u.At(0.84, 0.6), u.Len(0.09), Rgb(theme::kInk));
}

void Speaker(QPainter& p, const Unit& u) {
    // The fill is the ink brush DrawIcon set; both sound icons call this first, before changing
    // the brush or pen.
    p.setPen(RoundPen(Rgb(theme::kInk), u.Len(0.04)));
    p.drawPolygon(u.Polygon(
        {{0.12, 0.38}, {0.28, 0.38}, {0.5, 0.2}, {0.5, 0.8}, {0.28, 0.62}, {0.12, 0.62}}));
}

void SoundIcon(QPainter& p, const Unit& u) {
    Speaker(p, u);
    p.setPen(RoundPen(Rgb(theme::kInk), u.Len(0.07)));
    p.setBrush(Qt::NoBrush);
    for (qreal r : {0.14, 0.28}) {
        const QRectF arc(u.At(0.5 - r, 0.5 - r), u.At(0.5 + r, 0.5 + r));
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock.
        // Starting at -50 and spanning 100 degrees opens the wave evenly to the right, away from
        // the speaker.
        p.drawArc(arc, -50 * 16, 100 * 16);
    }
}

void MuteIcon(QPainter& p, const Unit& u) {
    Speaker(p, u);
    p.setPen(RoundPen(Rgb(theme::kDanger), u.Len(0.08)));
    // The cross begins at 0.62, clear of the speaker's front edge at 0.5 even with its round caps
    // of 0.04.
    p.drawLine(u.At(0.62, 0.38), u.At(0.86, 0.62));
    p.drawLine(u.At(0.62, 0.62), u.At(0.86, 0.38));
}

void KnobIcon(QPainter& p, const Unit& u) {
    // The light spot sits above and to the left of the centre, which makes the flat disc look
    // domed.
    QRadialGradient fill(u.At(0.38, 0.32), u.Len(0.7));
    fill.setColorAt(0, Qt::white);
    fill.setColorAt(1, Rgb(theme::kInkDim));
    // The rim is a tenth of the side but at least 1.2 pixels, so it stays visible on small knobs:
    // a side of 14 gives 1.4, and below 12 the minimum takes over.
    p.setPen(QPen(Rgb(theme::kAccent), std::max<qreal>(1.2, u.Len(0.1))));
    p.setBrush(fill);
    p.drawEllipse(u.Rect(0.08, 0.08, 0.92, 0.92));
    p.setPen(Qt::NoPen);
    p.setBrush(Rgb(theme::kAccent));
    p.drawEllipse(u.At(0.5, 0.5), u.Len(0.12), u.Len(0.12));
}

void TextIcon(QPainter& p, const Unit& u) {
    p.drawRect(u.Rect(0.14, 0.14, 0.86, 0.3));
    p.drawRect(u.Rect(0.41, 0.14, 0.59, 0.86));
    p.setBrush(Rgb(theme::kAccent));
    // Painted last, as it crosses the foot of the stem, which runs on to 0.86.
    p.drawRect(u.Rect(0.3, 0.8, 0.7, 0.9));
}

void PictureIcon(QPainter& p, const Unit& u) {
    p.drawRoundedRect(u.Rect(0.06, 0.16, 0.94, 0.84), u.Len(0.08), u.Len(0.08));
    Punch(p);
    // Clears the inside of the frame. The hills painted next stand on its lower edge at 0.75, so
    // they join the frame without a gap.
    p.drawRect(u.Rect(0.15, 0.25, 0.85, 0.75));
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setBrush(Rgb(theme::kInk));
    p.drawPolygon(u.Polygon({{0.15, 0.75}, {0.4, 0.45}, {0.56, 0.62}, {0.66, 0.52}, {0.85, 0.75}}));
    p.setBrush(Rgb(theme::kAccent));
    p.drawEllipse(u.At(0.68, 0.37), u.Len(0.08), u.Len(0.08));
}

void ShapesIcon(QPainter& p, const Unit& u) {
    p.setPen(RoundPen(Rgb(theme::kInk), u.Len(0.09)));
    p.setBrush(Qt::NoBrush);
    p.drawRect(u.Rect(0.1, 0.36, 0.6, 0.86));
    p.setPen(Qt::NoPen);
    p.setBrush(Rgb(theme::kAccent));
    // The disc covers the square's upper right corner at (0.6, 0.36), so it has to follow the
    // outline.
    p.drawEllipse(u.At(0.64, 0.36), u.Len(0.26), u.Len(0.26));
}

void GearIcon(QPainter& p, const Unit& u) {
    constexpr int kTeeth = 8;
    QPainterPath gear;
    QPolygonF outline;
    const QPointF c = u.At(0.5, 0.5);
    // The 32 points lie 11.25 degrees apart. The half step back puts points 0 and 1 at -5.625 and
    // 5.625 degrees, so the first tooth is centred on the axis pointing right; points 2 and 3 then
    // form the gap after it.
    for (int i = 0; i < kTeeth * 4; ++i) {
        // Each tooth: two points on the tip circle, then two on the root circle.
        const qreal angle = (i - 0.5) * M_PI * 2 / (kTeeth * 4);
        const qreal r = u.Len((i % 4) < 2 ? 0.48 : 0.36);
        outline << QPointF(c.x() + r * std::cos(angle), c.y() + r * std::sin(angle));
    }
    gear.addPolygon(outline);
    gear.closeSubpath();
    gear.addEllipse(c, u.Len(0.16), u.Len(0.16));
    // The hub circle lies inside the outline, so under the odd-even rule it counts as outside and
    // becomes a hole, with no need for Clear mode.
    gear.setFillRule(Qt::OddEvenFill);
    p.drawPath(gear);
}

void FolderIcon(QPainter& p, const Unit& u) {
    p.setBrush(Rgb(theme::kAccent));
    p.drawPolygon(u.Polygon(
        {{0.06, 0.2}, {0.38, 0.2}, {0.46, 0.3}, {0.94, 0.3}, {0.94, 0.82}, {0.06, 0.82}}));
    // The lighter front covers the back from 0.38 down, leaving the tab and a strip of the darker
    // back in view.
    p.setBrush(Rgb(theme::kAccentLight));
    p.drawRoundedRect(u.Rect(0.06, 0.38, 0.94, 0.82), u.Len(0.05), u.Len(0.05));
}

void GlobeIcon(QPainter& p, const Unit& u) {
    p.setPen(RoundPen(Rgb(theme::kInk), u.Len(0.08)));
    p.setBrush(Qt::NoBrush);
    // The pen is 0.08 wide and centred on the line, so the circle reaches out to 0.04 and is not
    // cut by the layer's edge.
    p.drawEllipse(u.Rect(0.08, 0.08, 0.92, 0.92));
    p.drawEllipse(u.Rect(0.32, 0.08, 0.68, 0.92));
    p.drawLine(u.At(0.08, 0.5), u.At(0.92, 0.5));
    p.drawLine(u.At(0.5, 0.08), u.At(0.5, 0.92));
}

// ---- composite buttons -----------------------------------------------------------

// A bare icon without a plate, for the player row.
void BareIcon(QPainter& painter, const QRectF& box, const IconPainter& icon) {
    DrawIcon(painter, CentredSquare(box), icon);
}

QFont CaptionFont(int pixels) {
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setBold(true);
    // Sized in pixels, not points, so the caption scales with the box and does not depend on the
    // screen's resolution setting.
    font.setPixelSize(pixels);
    return font;
}

// A plate with an icon and a caption, centred together. The text takes the largest size
// at which every caption of its group fits, so buttons of one row share one size.
void CaptionButton(QPainter& painter, const QRectF& box, const IconPainter& icon,
                   const QString& caption, const QStringList& group) {
    Plate(painter, box, std::min<qreal>(6, box.height() / 4));
    // Splits the two kinds of caption button: a state 36 high gives a box of 34 and counts as
    // tall, one 22 high gives 20 and does not. The small kind spends more of its height on icon
    // and text, with narrower padding.
    const bool tall = box.height() > 30;
    const qreal side = box.height() * (tall ? 0.52 : 0.68);
    const qreal pad = tall ? 7 : 4;
    const qreal gap = side * 0.3;
    // The search starts at 13 pixels for a box 34 high and at 11 for one 20 high, then steps down.
    // If 8 does not fit either, the loop ends with 7, which is used without being measured.
    int pixels = std::max(8, qRound(box.height() * (tall ? 0.38 : 0.55)));
    for (; pixels > 7; --pixels) {
        const QFontMetricsF metrics(CaptionFont(pixels));
        qreal widest = 0;
        for (const QString& text : group)
            widest = std::max(widest, metrics.horizontalAdvance(text));
        // For a box 92 by 34 the padding leaves 78 pixels. The icon and gap take about 23, so the
        // group's widest caption may use 55.
        if (side + gap + widest <= box.width() - 2 * pad) break;
    }
    const QFont font = CaptionFont(pixels);
    // Centring goes by this caption's own width, not the group's widest, so shorter captions sit
    // in the middle too.
    const qreal textWidth = QFontMetricsF(font).horizontalAdvance(caption);
    const qreal left = box.center().x() - (side + gap + textWidth) / 2;
    DrawIcon(painter, QRectF(left, box.center().y() - side / 2, side, side), icon);
    painter.save();
    painter.setFont(font);
    painter.setPen(Rgb(theme::kInk));
    painter.drawText(QRectF(left + side + gap, box.top(), textWidth + 2, box.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, caption);
    painter.restore();
}

// PaintButtonGlyph picks captions from these lists by index, so the order matters. Each list is
// also the group whose longest text sets the common size, and a longer caption shrinks its
// neighbours.
const QStringList kEditorCaptions = {QStringLiteral("Add Text"), QStringLiteral("Add Image"),
                                     QStringLiteral("Add Shape")};
const QStringList kFooterCaptions = {QStringLiteral("Options"), QStringLiteral("Output"),
                                     QStringLiteral("Update")};

void RunButton(QPainter& p, const QRectF& box) {
    // A few pixels spare around the disc keep the hot glow from being cut off.
    const QRectF square = CentredSquare(box).adjusted(3, 3, -3, -3);
    // A state of 82 pixels gives a box of 80 and a disc 74 across.
    const Unit u{square};
    p.save();
    p.setPen(QPen(Rgb(theme::kPlateEdge), 1));
    QLinearGradient rim(square.topLeft(), square.bottomLeft());
    rim.setColorAt(0, Rgb(theme::kPlateTop));
    rim.setColorAt(1, Rgb(theme::kPlateBottom));
    p.setBrush(rim);
    p.drawEllipse(square.adjusted(0.5, 0.5, -0.5, -0.5));

    // The bright centre lies above the middle, at 0.3, so the face looks lit from above and
    // darkens towards the lower rim.
    QRadialGradient face(u.At(0.5, 0.3), u.Len(0.62));
    face.setColorAt(0, Rgb(theme::kAccentLight));
    face.setColorAt(0.55, Rgb(theme::kAccent));
    face.setColorAt(1, Rgb(theme::kAccentDeep));
    p.setPen(Qt::NoPen);
    p.setBrush(face);
    p.drawEllipse(u.Rect(0.08, 0.08, 0.92, 0.92));

    // The white fades out at 0.5, exactly where the gloss ellipse ends, so its lower edge does not
    // show.
    QLinearGradient gloss(u.At(0.5, 0.12), u.At(0.5, 0.5));
    gloss.setColorAt(0, QColor(255, 255, 255, 90));
    gloss.setColorAt(1, QColor(255, 255, 255, 0));
    p.setBrush(gloss);
    p.drawEllipse(u.Rect(0.2, 0.12, 0.8, 0.5));

    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(std::max(8, qRound(u.Len(0.26))));
    const qreal textWidth = QFontMetricsF(font).horizontalAdvance(QStringLiteral("GO"));
    const qreal arrow = u.Len(0.16);
    const qreal gap = u.Len(0.05);
    // Text, gap and arrow are centred as one group; centring the text alone would push the arrow
    // off to the right.
    const qreal left = square.center().x() - (textWidth + gap + arrow) / 2;
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(left, square.top(), textWidth + 2, square.height()),
               Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("GO"));
    const qreal ax = left + textWidth + gap, cy = square.center().y();
    p.setPen(RoundPen(Qt::white, u.Len(0.03)));
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF() << QPointF(ax, cy - arrow * 0.6) << QPointF(ax + arrow, cy)
                              << QPointF(ax, cy + arrow * 0.6));
    p.restore();
}

}  // namespace

// There is no default case, so a new enumerator paints nothing until it gets a case here.
void PaintButtonGlyph(ButtonGlyph glyph, QPainter& painter, const QRectF& box) {
    switch (glyph) {
        case ButtonGlyph::AddFiles:
            FilmWithBadge(painter, box, theme::kAccent, true);
            break;
        case ButtonGlyph::Delete:
            FilmWithBadge(painter, box, theme::kDanger, false);
            break;
        case ButtonGlyph::Play:
            BareIcon(painter, box, PlayIcon);
            break;
        case ButtonGlyph::Pause:
            BareIcon(painter, box, PauseIcon);
            break;
        case ButtonGlyph::Stop:
            BareIcon(painter, box, StopIcon);
            break;
        case ButtonGlyph::Snapshot:
            BareIcon(painter, box, CameraIcon);
            break;
        // A state of 14 by 28 gives a box of 12 by 26, so this square is 26 wide and overhangs by
        // 7 on both sides. The arrow fills 0.4 of it, 11.7 pixels with its pen, and still fits the
        // box.
        case ButtonGlyph::SnapshotMenu:
            // The arrow keeps the row's height so it lines up with the camera beside it.
            DrawIcon(
                painter,
                QRectF(box.center().x() - box.height() / 2, box.top(), box.height(), box.height()),
                DownArrowIcon);
            break;
        case ButtonGlyph::Effect:
            BareIcon(painter, box, WandIcon);
            break;
        case ButtonGlyph::SoundOn:
            BareIcon(painter, box, SoundIcon);
            break;
        case ButtonGlyph::Mute:
            BareIcon(painter, box, MuteIcon);
            break;
        case ButtonGlyph::Knob:
            BareIcon(painter, box, KnobIcon);
            break;
        case ButtonGlyph::AddText:
            CaptionButton(painter, box, TextIcon, kEditorCaptions[0], kEditorCaptions);
            break;
        case ButtonGlyph::AddImage:
            CaptionButton(painter, box, PictureIcon, kEditorCaptions[1], kEditorCaptions);
            break;
        case ButtonGlyph::AddShape:
            CaptionButton(painter, box, ShapesIcon, kEditorCaptions[2], kEditorCaptions);
            break;
        case ButtonGlyph::Run:
            RunButton(painter, box);
            break;
        case ButtonGlyph::Options:
            CaptionButton(painter, box, GearIcon, kFooterCaptions[0], kFooterCaptions);
            break;
        case ButtonGlyph::OpenFolder:
            CaptionButton(painter, box, FolderIcon, kFooterCaptions[1], kFooterCaptions);
            break;
        case ButtonGlyph::Upgrade:
            CaptionButton(painter, box, GlobeIcon, kFooterCaptions[2], kFooterCaptions);
            break;
    }
}

void PaintFolderGlyph(QPainter& painter, const QRectF& box) {
    BareIcon(painter, box, FolderIcon);
}

}  // namespace dialogs
