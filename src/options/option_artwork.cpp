/*
 * Paints the options window's pictures in code, from the theme's colours. The background takes its
 * frames and separator from the layout constants, while the controls have their own rectangles
 * there, so moving a panel means changing both. The button strips leave the four states to the
 * shared strip makers and supply just a drawing or a glyph.
 */
#include "options/option_artwork.h"

#include <QPainter>
#include <QPolygonF>

#include "dialogs/artwork_theme.h"
#include "dialogs/button_artwork.h"
#include "dialogs/button_strip.h"
#include "options/option_layout.h"

namespace options {
namespace {

namespace theme = dialogs::theme;

void PaintGroup(QPainter& p, const QRect& box, const QString& heading) {
    p.setPen(QColor(theme::kPlateEdge));
    p.setBrush(Qt::NoBrush);
    // Half a pixel inwards puts the thin pen on pixel centres: a box from 8 to 472 is outlined
    // from 8.5 to 471.5, so antialiasing doesn't smear the line over two pixels.
    p.drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 8, QFont::Bold));
    p.setPen(QColor(theme::kAccentLight));
    // For a panel at x 8 the heading starts at 18, level with the leftmost controls below it.
    p.drawText(QRect(box.left() + 10, box.top() + 4, box.width() - 20, 16),
               Qt::AlignLeft | Qt::AlignVCenter, heading);
}

}  // namespace

QImage OptionBackground() {
    QImage image(layout::kClientWidth, layout::kClientHeight, QImage::Format_RGB32);
    image.fill(QColor(theme::kWindow));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    PaintGroup(p, layout::kAfterDonePanel, QStringLiteral("After Done:"));
    PaintGroup(p, layout::kPriorityPanel, QStringLiteral("Thread Priority"));
    PaintGroup(p, layout::kSoundPanel, QStringLiteral("Sound"));
    PaintGroup(p, layout::kUpdatePanel, QStringLiteral("Update"));
    p.setPen(QColor(theme::kPlateEdge));
    p.drawLine(QPointF(6, layout::kSeparatorY + 0.5),
               QPointF(layout::kClientWidth - 6, layout::kSeparatorY + 0.5));
    return image;
}

QImage FolderButtonStrip(QSize stateSize) {
    return dialogs::MakeFourStateStrip(stateSize, [](QPainter& p, const QRectF& box) {
        // An open folder in the accent colours, as wide as the box allows at its height.
        const qreal side = std::min(box.width(), box.height());
        // The largest centred square: a 28 by 24 box gives a side of 24 with 2 pixels free left
        // and right.
        const QRectF s(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
        auto at = [&s](qreal fx, qreal fy) {
            return QPointF(s.left() + fx * s.width(), s.top() + fy * s.height());
        };
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(theme::kAccent));
        p.drawPolygon(QPolygonF({at(0.08, 0.2), at(0.4, 0.2), at(0.48, 0.3), at(0.92, 0.3),
                                 at(0.92, 0.82), at(0.08, 0.82)}));
        p.setBrush(QColor(theme::kAccentLight));
        // The front is drawn second so that it covers the lower part of the back.
        p.drawPolygon(QPolygonF({at(0.2, 0.42), at(1.0, 0.42), at(0.88, 0.82), at(0.08, 0.82)}));
    });
}

QImage ListenButtonStrip(QSize stateSize) {
    return dialogs::MakeButtonStrip(stateSize, dialogs::ButtonGlyph::SoundOn);
}

}  // namespace options
