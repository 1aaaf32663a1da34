/*
 * Draws the category icons as vector paths and builds the button strips and the window background
 * from them. CategoryButtonStrip has MakeFourStateStrip call back into PaintCategoryFace, which
 * places an icon above a name, and PaintCurrentState then paints over the fourth state. Icons go
 * through PaintCategoryIcon, which maps the fixed grid onto the target box before PaintOnGrid
 * fills the path.
 */
#include "library/library_artwork.h"

#include <QPainterPath>
#include <cmath>

#include "dialogs/artwork_theme.h"
#include "dialogs/button_strip.h"
#include "library/library_layout.h"

namespace library {
namespace {

namespace theme = dialogs::theme;

QFont CaptionFont(int pointSize, bool bold) {
    QFont font(QStringLiteral("DejaVu Sans"), pointSize, bold ? QFont::Bold : QFont::Normal);
    font.setStretch(QFont::Condensed);
    return font;
}

// Icons are drawn on a 20 x 20 grid, then scaled into the box.
void PaintOnGrid(int category, QPainter& p, const QColor& ink) {
    QPainterPath path;
    // With the odd-even rule, a spot covered by two shapes is left empty and one covered by three
    // is filled again. The ticks, eyes and holes below depend on this: they are added to the same
    // path and come out as gaps, whatever direction they are drawn in.
    path.setFillRule(Qt::OddEvenFill);
    switch (category) {
        case 0:  // Protection: a shield with a tick cut out of it
            path.moveTo(10, 1);
            path.lineTo(18, 4);
            path.cubicTo(18, 12, 15, 16.5, 10, 19);
            path.cubicTo(5, 16.5, 2, 12, 2, 4);
            path.closeSubpath();
            path.moveTo(6, 10);
            path.lineTo(9, 13);
            path.lineTo(14.5, 6.5);
            path.lineTo(13.2, 5.3);
            path.lineTo(9, 10.4);
            path.lineTo(7.3, 8.7);
            path.closeSubpath();
            break;
        case 1:  // Business: a briefcase
            path.addRoundedRect(QRectF(1.5, 6, 17, 12), 2, 2);
            // The handle reaches down to y 7.5 while the body starts at 6, so their overlap is cut
            // out of the body. The inner rectangle opens the handle; where it meets both, from y 6
            // to 6.5, three layers fill again.
            path.addRoundedRect(QRectF(7, 2.5, 6, 5), 1.5, 1.5);
            path.addRect(QRectF(8.5, 4, 3, 2.5));
            break;
        case 2:  // Love: a heart
            path.moveTo(10, 18);
            path.cubicTo(3, 13, 0.5, 9, 1.5, 5.5);
            path.cubicTo(2.5, 2, 7.5, 1, 10, 5);
            path.cubicTo(12.5, 1, 17.5, 2, 18.5, 5.5);
            path.cubicTo(19.5, 9, 17, 13, 10, 18);
            path.closeSubpath();
            break;
        case 3: {  // Festival: a five-pointed star
            for (int i = 0; i < 10; ++i) {
                // Even points lie on the outer radius and odd ones on the inner, 36 degrees apart.
                // The angle starts at -90 degrees, which is straight up because y grows downwards:
                // point 0 is (10, 1.3) and point 5, an inner one, is (10, 14.8).
                const double radius = i % 2 == 0 ? 9.5 : 4;
                const double angle = -M_PI / 2 + i * M_PI / 5;
                const QPointF point(10 + radius * std::cos(angle), 10.8 + radius * std::sin(angle));
                if (i == 0) {
                    path.moveTo(point);
                } else {
                    path.lineTo(point);
                }
            }
            path.closeSubpath();
            break;
        }
        case 4:  // Icon: four tiles
            for (const QPointF corner :
                 {QPointF(2, 2), QPointF(11, 2), QPointF(2, 11), QPointF(11, 11)})
                path.addRoundedRect(QRectF(corner, QSizeF(7, 7)), 1.5, 1.5);
            break;
        case 5:  // Feature: a rosette with two ribbons
            path.addEllipse(QPointF(10, 8), 6.5, 6.5);
            path.addEllipse(QPointF(10, 8), 3, 3);
            path.moveTo(6, 12.5);
            path.lineTo(4, 19);
            path.lineTo(7, 17.5);
            path.lineTo(8.5, 19.5);
            path.lineTo(9.5, 14.5);
            path.closeSubpath();
            // The second ribbon mirrors the first about x = 10, so 6 becomes 14 and 4 becomes 16;
            // change both together.
            path.moveTo(14, 12.5);
            path.lineTo(16, 19);
            path.lineTo(13, 17.5);
            path.lineTo(11.5, 19.5);
            path.lineTo(10.5, 14.5);
            path.closeSubpath();
            break;
        case 6: {  // Digital: "01" on a chip
            path.addRoundedRect(QRectF(1.5, 3, 17, 14), 2, 2);
            QFont font(QStringLiteral("DejaVu Sans Mono"), 8, QFont::Bold);
            // This replaces the point size given above, so the digits are measured in grid units
            // and do not vary with the device's resolution.
            font.setPixelSize(10);
            path.addText(QPointF(4, 13.8), font, QStringLiteral("01"));
            break;
        }
        case 7:  // Cute: a cat's face
            path.moveTo(2.5, 2);
            path.lineTo(7.5, 6.5);
            path.lineTo(12.5, 6.5);
            path.lineTo(17.5, 2);
            path.lineTo(18, 11);
            path.cubicTo(18, 16, 14.5, 18.5, 10, 18.5);
            path.cubicTo(5.5, 18.5, 2, 16, 2, 11);
            path.closeSubpath();
            path.addEllipse(QPointF(7, 11), 1.4, 1.6);
            path.addEllipse(QPointF(13, 11), 1.4, 1.6);
            path.addEllipse(QPointF(10, 14.3), 1.2, 0.8);
            break;
        case 8:  // Life: a leaf with its vein
            path.moveTo(3, 18);
            path.cubicTo(1, 9, 7, 2, 18, 2);
            path.cubicTo(18, 13, 11, 19, 3, 18);
            path.closeSubpath();
            path.moveTo(4.5, 16.5);
            path.lineTo(14.5, 5.5);
            path.lineTo(15.2, 6.2);
            path.lineTo(5.2, 17.2);
            path.closeSubpath();
            break;
        case 9:  // Animated: a film frame with a play mark
            path.addRoundedRect(QRectF(1, 3, 18, 14), 2, 2);
            for (int i = 0; i < 4; ++i) {
                // The holes start at x 2.5, 6.8, 11.1 and 15.4; the last ends at 17.6, inside the
                // frame's right edge at 19. The play mark, from y 7.3 to 12.7, fits between the
                // two rows.
                path.addRect(QRectF(2.5 + i * 4.3, 4.3, 2.2, 1.8));
                path.addRect(QRectF(2.5 + i * 4.3, 13.9, 2.2, 1.8));
            }
            path.moveTo(8, 7.3);
            path.lineTo(13, 10);
            path.lineTo(8, 12.7);
            path.closeSubpath();
            break;
        // Any number outside 0 to 9 also ends here, while CategoryName gives a name only up to 10.
        default:  // User: a person
            path.addEllipse(QPointF(10, 6), 4, 4);
            path.moveTo(2, 19);
            path.cubicTo(2, 13, 6, 11.5, 10, 11.5);
            path.cubicTo(14, 11.5, 18, 13, 18, 19);
            path.closeSubpath();
            break;
    }
    p.fillPath(path, ink);
}

// Serves both as the side of the drawing grid and as the icon's size in a button, so button icons
// are drawn at scale 1. The path coordinates above are fixed, so changing this value alone would
// misplace every icon in its box.
constexpr double kIconSide = 20;

QRectF IconBox(const QRectF& box) {
    return QRectF(box.center().x() - kIconSide / 2, box.top() + 1, kIconSide, kIconSide);
}

// The icon ends 21 pixels below the top of the box, so the name starts after a one-pixel gap and
// takes the remaining height. A box 34 high leaves 12 for the name.
QRectF NameBox(const QRectF& box) {
    return QRectF(box.left(), box.top() + kIconSide + 2, box.width(), box.height() - kIconSide - 2);
}

void PaintCategoryFace(int category, QPainter& p, const QRectF& box, const QColor& iconInk,
                       const QColor& nameInk) {
    PaintCategoryIcon(category, p, IconBox(box), iconInk);
    p.setFont(CaptionFont(7, true));
    p.setPen(nameInk);
    p.drawText(NameBox(box), Qt::AlignHCenter | Qt::AlignVCenter, CategoryName(category));
}

// The current category: a raised plate with an accent edge along its foot.
void PaintCurrentState(int category, QImage& strip, QSize stateSize) {
    // The half-pixel offset runs the one-pixel outline through pixel centres, which keeps it sharp
    // under antialiasing. For states 58 wide, the plate spans x 174.5 to 231.5.
    const QRectF plate(3 * stateSize.width() + 0.5, 0.5, stateSize.width() - 1,
                       stateSize.height() - 1);
    QPainter p(&strip);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Wipes the fourth state already in the strip; otherwise it would show through at the rounded
    // corners and the antialiased edge.
    p.fillRect(QRect(3 * stateSize.width(), 0, stateSize.width(), stateSize.height()),
               QColor(theme::kWindow));
    QLinearGradient fill(plate.topLeft(), plate.bottomLeft());
    fill.setColorAt(0, QColor(theme::kPlateTop));
    fill.setColorAt(1, QColor(theme::kPlateBottom));
    p.setPen(QColor(theme::kPlateEdge));
    p.setBrush(fill);
    p.drawRoundedRect(plate, 4, 4);
    // The inset of 4 on each side equals the corner radius, so the accent bar stays on the
    // straight part of the foot.
    p.fillRect(QRectF(plate.left() + 4, plate.bottom() - 2.5, plate.width() - 8, 2.5),
               QColor(theme::kAccent));
    // Ending 3.5 above the plate's foot leaves one pixel between the name and the accent bar.
    PaintCategoryFace(category, p, plate.adjusted(0.5, 1.5, -0.5, -3.5),
                      QColor(theme::kAccentLight), QColor(theme::kInk));
}

}  // namespace

void PaintCategoryIcon(int category, QPainter& painter, const QRectF& box, const QColor& ink) {
    // The translation and scale must not outlast this call: PaintCategoryFace goes on to draw the
    // name in unscaled coordinates with the same painter.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(box.topLeft());
    // Each axis has its own factor, so a box that is not square stretches the icon: 40 x 30 gives
    // 2 and 1.5.
    painter.scale(box.width() / kIconSide, box.height() / kIconSide);
    PaintOnGrid(category, painter, ink);
    painter.restore();
}

QImage CategoryButtonStrip(int category, QSize stateSize) {
    QImage strip =
        dialogs::MakeFourStateStrip(stateSize, [category](QPainter& p, const QRectF& box) {
            PaintCategoryFace(category, p, box.adjusted(0, 1, 0, -3), QColor(theme::kInkDim),
                              QColor(theme::kInk));
        }).convertToFormat(QImage::Format_RGB32);
    // Has to follow the strip's creation, since it paints over the fourth state in place.
    PaintCurrentState(category, strip, stateSize);
    return strip.convertToFormat(QImage::Format_RGB888);
}

QImage LibraryBackground() {
    QImage image(layout::kClientWidth, layout::kClientHeight, QImage::Format_RGB32);
    image.fill(QColor(theme::kWindow));
    QPainter p(&image);
    p.setPen(QColor(theme::kPlateEdge));
    // The upper rule lies at y 48, between the buttons, whose last row is 44, and the strip box,
    // which starts at 50. QRect::bottom is the last row inside the box, so the lower rule also
    // leaves one row free.
    p.drawLine(0, layout::kStripBox.top() - 2, layout::kClientWidth, layout::kStripBox.top() - 2);
    p.drawLine(0, layout::kStripBox.bottom() + 2, layout::kClientWidth,
               layout::kStripBox.bottom() + 2);
    return image;
}

}  // namespace library
