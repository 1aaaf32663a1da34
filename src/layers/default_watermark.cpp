/*
 * Paints a badge with QPainter, back to front, onto a transparent image and has RenderOverWhite
 * split it into a colour picture and a mask. Each call paints it anew, and the word is left out
 * when no application object exists.
 */
#include <QFont>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "layers/image_layer.h"
#include "layers/picture_render.h"

namespace layers {

namespace {

constexpr int kWidth = 256;
constexpr int kHeight = 96;
constexpr int kFeather = 6;  // pixels of soft edge around the badge

QImage PaintBadge() {
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);

    // A soft edge: faint rings that add up towards the badge.
    const QRectF badge(kFeather, kFeather, kWidth - 2 * kFeather, kHeight - 2 * kFeather);
    // Each ring also covers the smaller ones, so a pixel at the rim gets one coat of alpha 28,
    // about 11 percent, and one beside the badge gets six, about 50 percent. The largest ring ends
    // exactly at the image's edge.
    for (int ring = kFeather; ring > 0; --ring) {
        painter.setBrush(QColor(16, 24, 36, 28));
        const QRectF area = badge.adjusted(-ring, -ring, ring, ring);
        painter.drawRoundedRect(area, 22 + ring, 22 + ring);
    }

    QLinearGradient fill(badge.topLeft(), badge.bottomLeft());
    fill.setColorAt(0, QColor(52, 80, 110, 235));
    fill.setColorAt(1, QColor(24, 38, 56, 235));
    painter.setBrush(fill);
    painter.setPen(QPen(QColor(255, 255, 255, 220), 2));
    // The 2-pixel pen reaches one pixel to either side of the outline, so the inset keeps the
    // border inside the badge.
    painter.drawRoundedRect(badge.adjusted(1, 1, -1, -1), 22, 22);
    painter.setPen(Qt::NoPen);

    // The emblem: a stylised T on an orange disc.
    const QPointF centre(kFeather + 42, kHeight / 2.0);
    painter.setBrush(QColor(240, 140, 40));
    painter.drawEllipse(centre, 30, 30);
    painter.setBrush(QColor(255, 255, 255));
    painter.drawRoundedRect(QRectF(centre.x() - 18, centre.y() - 17, 36, 9), 3, 3);
    QPainterPath stem;
    stem.moveTo(centre.x() - 5, centre.y() - 10);
    stem.lineTo(centre.x() + 5, centre.y() - 10);
    stem.lineTo(centre.x() + 3, centre.y() + 19);
    stem.lineTo(centre.x() - 3, centre.y() + 19);
    stem.closeSubpath();
    painter.drawPath(stem);

    // The word needs the font system, which only a running application has.
    if (QGuiApplication::instance()) {
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(30);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(QColor(255, 255, 255));
        // With the disc's centre at x = 48, the text box runs from 86 to 242, 8 pixels short of
        // the badge's right edge.
        painter.drawText(
            QRectF(centre.x() + 38, 0, kWidth - centre.x() - 38 - kFeather - 8, kHeight),
            Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Tessalon"));
    }
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

TDefaultPictures DefaultWatermarkPictures() {
    TDefaultPictures pictures;
    RenderOverWhite(PaintBadge(), pictures.Colour, pictures.Mask);
    return pictures;
}

}  // namespace layers
