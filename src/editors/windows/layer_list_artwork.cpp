/*
 * Paints the layer list's pictures in code: icons for the rows and glyphs for the buttons.
 * LayerListIcon makes one image of a fixed size and hands its painter to the routine for that
 * icon, which uses fixed coordinates on the 25-pixel square. ListButtonStrip instead passes a
 * callback to the strip maker, and the button glyphs are laid out as fractions of the box they
 * receive, so they follow its place and size.
 */
#include "editors/windows/layer_list_artwork.h"

#include <QPainter>
#include <QPainterPath>

#include "dialogs/artwork_theme.h"
#include "dialogs/button_strip.h"

namespace editors {
namespace {

namespace theme = dialogs::theme;

const QColor kSlate(theme::kPlateBottom);
const QColor kDim(theme::kInkDim);
const QColor kAccent(theme::kAccent);

// The lids are two curves meeting at the corners. A curve reaches only halfway to its control
// point, so the eye spans y 7.5 to 17.5 although the points lie at 2.5 and 22.5.
void PaintEye(QPainter& p, bool open) {
    QPainterPath lids;
    lids.moveTo(3, 12.5);
    lids.quadTo(12.5, 2.5, 22, 12.5);
    lids.quadTo(12.5, 22.5, 3, 12.5);
    // The shut eye is the bare outline with a stroke across it. It returns early so that the
    // white, the iris and the pupil are not painted.
    if (!open) {
        p.setPen(QPen(kDim, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(lids);
        p.drawLine(QPointF(5, 20), QPointF(20, 5));
        return;
    }
    p.setPen(QPen(kSlate, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::white);
    p.drawPath(lids);
    p.setPen(Qt::NoPen);
    p.setBrush(kAccent);
    // Iris first, then the smaller pupil on the same centre; the other way round the iris would
    // cover it.
    p.drawEllipse(QPointF(12.5, 12.5), 4.2, 4.2);
    p.setBrush(kSlate);
    p.drawEllipse(QPointF(12.5, 12.5), 1.8, 1.8);
}

void PaintText(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(kSlate);
    p.drawRoundedRect(QRectF(1.5, 1.5, 22, 22), 4, 4);
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPixelSize(17);
    font.setBold(true);
    p.setFont(font);
    // Text is drawn with the pen, which was switched off for the plate, so it has to be set again
    // before the letter.
    p.setPen(QColor(theme::kAccentLight));
    p.drawText(QRectF(1.5, 1.5, 22, 22), Qt::AlignCenter, QStringLiteral("T"));
}

void PaintImage(QPainter& p) {
    p.setPen(QPen(kSlate, 1.4));
    p.setBrush(QColor(0xdd, 0xe6, 0xf0));
    p.drawRoundedRect(QRectF(1.5, 3.5, 22, 18), 2.5, 2.5);
    p.setPen(Qt::NoPen);
    p.setBrush(kAccent);
    p.drawEllipse(QPointF(17, 8.5), 2.4, 2.4);
    QPainterPath hills;
    // The hills start one unit inside the frame's left edge and end one unit inside its right and
    // bottom edges, which keeps their fill off the outline.
    hills.moveTo(2.5, 20.5);
    hills.lineTo(9, 11);
    hills.lineTo(14, 17);
    hills.lineTo(17, 14);
    hills.lineTo(22.5, 20.5);
    hills.closeSubpath();
    p.setBrush(kSlate);
    p.drawPath(hills);
}

void PaintShape(QPainter& p) {
    p.setPen(QPen(kSlate, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(theme::kAccentLight));
    // The circle goes down first because the triangle overlaps its upper left part and has to
    // stand in front.
    p.drawEllipse(QPointF(15.5, 15.5), 7, 7);
    p.setBrush(Qt::NoBrush);
    QPainterPath triangle;
    triangle.moveTo(8, 2.5);
    triangle.lineTo(15, 14);
    triangle.lineTo(1.5, 14);
    triangle.closeSubpath();
    p.setBrush(kSlate);
    p.drawPath(triangle);
}

// The shaft runs from tail to tip, and the two head strokes start at `neck`, always on the tail's
// side of the tip. In a 22-pixel box at the origin, `up` gives tip 4.4 and neck 10.56; down gives
// tip 17.6 and neck 11.44.
void PaintArrow(QPainter& p, const QRectF& box, bool up) {
    const double cx = box.center().x();
    const double top = box.top() + box.height() * 0.2;
    const double bottom = box.bottom() - box.height() * 0.2;
    const double tip = up ? top : bottom;
    const double tail = up ? bottom : top;
    const double head = box.width() * 0.28;
    const double neck = up ? tip + head : tip - head;
    p.setPen(QPen(QColor(theme::kInk), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(cx, tail), QPointF(cx, tip));
    p.drawLine(QPointF(cx - head, neck), QPointF(cx, tip));
    p.drawLine(QPointF(cx + head, neck), QPointF(cx, tip));
}

// The upper short line is the handle, the longer one below it the lid. The body starts at 0.35 of
// the height, leaving a gap under the lid at 0.27.
void PaintBin(QPainter& p, const QRectF& box) {
    const double w = box.width();
    const double h = box.height();
    const QPointF at = box.topLeft();
    p.setPen(QPen(QColor(theme::kInk), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(at + QPointF(w * 0.22, h * 0.27), at + QPointF(w * 0.78, h * 0.27));
    p.drawLine(at + QPointF(w * 0.42, h * 0.18), at + QPointF(w * 0.58, h * 0.18));
    p.setBrush(QColor(theme::kDanger));
    p.drawRoundedRect(QRectF(at + QPointF(w * 0.3, h * 0.35), QSizeF(w * 0.4, h * 0.47)), 1.5, 1.5);
}

void PaintLock(QPainter& p, const QRectF& box, bool shut) {
    const double w = box.width();
    const double h = box.height();
    const QPointF at = box.topLeft();
    const double left = w * 0.32;
    const double right = w * 0.68;
    const double bodyTop = h * 0.45;
    // An open shackle is lifted, its left leg out of the body.
    const double lift = shut ? 0 : h * 0.12;
    const double top = h * 0.1 - lift;
    const double radius = (right - left) / 2;
    QPainterPath shackle;
    // Shut, the left leg starts at the body's top. Open, it starts a fifth of the height above it,
    // while the right leg still reaches the body: in a 22-pixel box the left leg ends at 5.5 and
    // the body begins at 9.9.
    shackle.moveTo(at + QPointF(left, shut ? bodyTop : bodyTop - h * 0.2));
    shackle.lineTo(at + QPointF(left, top + radius));
    // From 180 degrees, the left side, a sweep of -180 runs clockwise over the top to the right
    // side. A positive sweep would bend the shackle downwards.
    shackle.arcTo(QRectF(at + QPointF(left, top), QSizeF(2 * radius, 2 * radius)), 180, -180);
    shackle.lineTo(at + QPointF(right, bodyTop));
    p.setPen(QPen(QColor(theme::kInk), 1.8, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shackle);
    p.setPen(Qt::NoPen);
    p.setBrush(shut ? QColor(theme::kAccent) : QColor(theme::kInkDim));
    p.drawRoundedRect(QRectF(at + QPointF(w * 0.2, bodyTop), QSizeF(w * 0.6, h * 0.45)), 2, 2);
    // The keyhole takes the window's colour so that it looks cut through the body.
    p.setBrush(QColor(theme::kWindow));
    p.drawEllipse(at + QPointF(w * 0.5, bodyTop + h * 0.2), w * 0.06, w * 0.06);
}

}  // namespace

QImage LayerListIcon(LayerIcon icon) {
    QImage image(kLayerIconSize, kLayerIconSize, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is cleared before painting; the card then shows
    // through around the icon.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    switch (icon) {
        case LayerIcon::Text:
            PaintText(p);
            break;
        case LayerIcon::Image:
            PaintImage(p);
            break;
        case LayerIcon::Shape:
            PaintShape(p);
            break;
        case LayerIcon::Shown:
            PaintEye(p, true);
            break;
        case LayerIcon::Hidden:
            PaintEye(p, false);
            break;
    }
    return image;
}

QImage ListButtonStrip(ListButtonGlyph glyph) {
    const QSize size(kListButtonSize, kListButtonSize);
    return dialogs::MakeFourStateStrip(size, [glyph](QPainter& p, const QRectF& box) {
        switch (glyph) {
            case ListButtonGlyph::Delete:
                PaintBin(p, box);
                break;
            case ListButtonGlyph::MoveUp:
                PaintArrow(p, box, true);
                break;
            case ListButtonGlyph::MoveDown:
                PaintArrow(p, box, false);
                break;
            case ListButtonGlyph::Unfrozen:
                PaintLock(p, box, false);
                break;
            case ListButtonGlyph::Frozen:
                PaintLock(p, box, true);
                break;
        }
    });
}

}  // namespace editors
