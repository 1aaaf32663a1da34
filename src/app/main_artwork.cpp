#include "app/main_artwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include "dialogs/artwork_theme.h"

namespace main_artwork {

namespace {

const QColor kPanel{0x16, 0x1b, 0x22};
const QColor kEdge{0x3a, 0x44, 0x52};
const QColor kText{0xc9, 0xd1, 0xd9};
const QColor kDimText{0x7d, 0x88, 0x96};

void Caption(QPainter& p, const QRect& r, const QString& text, const QColor& colour,
             int pointSize = 8, bool bold = true) {
    QFont font(QStringLiteral("DejaVu Sans"), pointSize);
    font.setBold(bold);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, text);
}

void Track(QPainter& p, const QRectF& r) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x0d, 0x11, 0x17));
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
}

}  // namespace

QImage Background() {
    QImage image(837, 520, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Buttons are painted on the window colour, so everything behind them is that colour.
    p.fillRect(image.rect(), QColor(dialogs::theme::kWindow));

    // Tool strip above the job list.
    Caption(p, QRect(160, 30, 260, 22), QStringLiteral("JOB LIST"), kAccent, 10);
    Caption(p, QRect(160, 50, 260, 20), QStringLiteral("Drop videos here or press +"), kDimText, 8,
            false);
    // The job list's own strip; the list copies this part as its background.
    p.fillRect(QRect(0, 81, 436, 410), kPanel);
    p.setPen(kEdge);
    p.drawLine(435, 81, 435, 490);
    p.drawLine(0, 81, 435, 81);
    p.drawLine(0, 490, 435, 490);

    // Preview frame and its control bar.
    Caption(p, QRect(446, 24, 300, 22), QStringLiteral("PREVIEW"), kAccent, 10);
    p.setPen(kEdge);
    p.drawLine(446, 412, 826, 412);
    Track(p, QRectF(446, 362, 380, 6));
    Track(p, QRectF(772, 387, 54, 6));

    // Watermark tools.
    Caption(p, QRect(449, 412, 280, 14), QStringLiteral("ADD WATERMARK"), kDimText, 7);
    // Bottom strip.
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 10, QFont::Bold));
    p.setPen(kText);
    p.drawText(QRect(200, 495, 168, 22), Qt::AlignCenter, QStringLiteral("Tessalon"));
    return image;
}

namespace {

QImage Row(bool selected) {
    QImage image(404, 81, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(image.rect(), kPanel);
    const QRectF card(4.5, 4.5, 395, 72);
    if (selected) {
        QLinearGradient glow(0, 0, 404, 0);
        glow.setColorAt(0, QColor(0xf3, 0xc6, 0xa5));
        glow.setColorAt(1, QColor(0xe8, 0xd9, 0xcc));
        p.setBrush(glow);
        p.setPen(QPen(kAccent, 2));
    } else {
        p.setBrush(QColor(0xb8, 0xc0, 0xca));
        p.setPen(QPen(QColor(0x8a, 0x94, 0xa1), 1));
    }
    p.drawRoundedRect(card, 5, 5);
    // Frame around the thumbnail at (11, 11).
    p.setPen(QPen(QColor(0x22, 0x28, 0x30), 1));
    p.setBrush(Qt::black);
    p.drawRect(QRectF(10.5, 10.5, 79, 59));
    return image;
}

}  // namespace

QImage RowNormal() {
    return Row(false);
}
QImage RowSelected() {
    return Row(true);
}

QImage ListShade() {
    QImage image(435, 408, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    // Darken towards the top and bottom edges so rows appear to slide under them.
    QLinearGradient top(0, 0, 0, 24);
    top.setColorAt(0, QColor(150, 150, 150));
    top.setColorAt(1, Qt::white);
    p.fillRect(QRect(0, 0, 435, 24), top);
    QLinearGradient bottom(0, 384, 0, 408);
    bottom.setColorAt(0, Qt::white);
    bottom.setColorAt(1, QColor(150, 150, 150));
    p.fillRect(QRect(0, 384, 435, 24), bottom);
    return image;
}

QImage BarFill(int height) {
    // A 6-pixel band in the middle, on the window colour, so the picture can be as tall as
    // the knob that slides along it.
    QImage image(16, height, QImage::Format_RGB32);
    image.fill(QColor(dialogs::theme::kWindow));
    QPainter p(&image);
    const int top = (height - 6) / 2;
    QLinearGradient fill(0, top, 0, top + 6);
    fill.setColorAt(0, kAccent.lighter(130));
    fill.setColorAt(1, kAccent.darker(120));
    p.fillRect(QRect(0, top, 16, 6), fill);
    return image;
}

QImage ToTrayGlyph(int side) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double u = side / 16.0;
    p.setPen(
        QPen(QColor(dialogs::theme::kInk), 1.6 * u, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The tray: a shallow open box along the bottom.
    p.drawPolyline(QPolygonF({QPointF(2 * u, 10 * u), QPointF(2 * u, 14 * u),
                              QPointF(14 * u, 14 * u), QPointF(14 * u, 10 * u)}));
    // The arrow going into it.
    p.drawLine(QPointF(8 * u, 2 * u), QPointF(8 * u, 10.5 * u));
    p.drawPolyline(
        QPolygonF({QPointF(5 * u, 7.5 * u), QPointF(8 * u, 10.5 * u), QPointF(11 * u, 7.5 * u)}));
    return image;
}

}  // namespace main_artwork
