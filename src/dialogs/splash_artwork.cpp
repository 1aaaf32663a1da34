/*
 * Paints the program's pictures in code instead of loading image files. The splash picture is
 * built from back to front: gradient, film strip, accent line, emblem, then the texts, so each
 * layer covers the ones before it. The emblem scales with its radius, which lets the splash and
 * the icon sizes share one routine.
 */
#include "dialogs/splash_artwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include "dialogs/artwork_theme.h"

namespace dialogs {
namespace {

// The emblem: a T on a warm disc with a light rim, as the built-in watermark has it.
void PaintEmblem(QPainter& p, QPointF centre, double radius) {
    // The gradient's centre is moved up and left by a third of the radius, so the disc looks lit
    // from that side.
    QRadialGradient disc(centre - QPointF(radius / 3, radius / 3), radius * 1.4);
    disc.setColorAt(0, QColor(theme::kAccentLight));
    disc.setColorAt(1, QColor(theme::kAccentDeep));
    p.setPen(QPen(QColor(255, 255, 255, 200), 2));
    p.setBrush(disc);
    p.drawEllipse(centre, radius, radius);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // The T is laid out for a radius of 30 and scaled by u. At the splash's radius of 40, u is 4/3
    // and the 36-unit bar becomes 48 pixels wide.
    const double u = radius / 30;
    p.drawRoundedRect(QRectF(centre.x() - 18 * u, centre.y() - 17 * u, 36 * u, 9 * u), 3 * u,
                      3 * u);
    // The stem narrows from 10 to 6 units. It starts at -10, inside the bar that spans -17 to -8,
    // so no gap shows between them.
    QPainterPath stem;
    stem.moveTo(centre.x() - 5 * u, centre.y() - 10 * u);
    stem.lineTo(centre.x() + 5 * u, centre.y() - 10 * u);
    stem.lineTo(centre.x() + 3 * u, centre.y() + 19 * u);
    stem.lineTo(centre.x() - 3 * u, centre.y() + 19 * u);
    stem.closeSubpath();
    p.drawPath(stem);
}

// Faint frames of film running behind the name: what the program works on.
void PaintFilmStrip(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 10));
    p.drawRect(QRectF(0, 112, kSplashWidth, 34));
    p.setBrush(QColor(255, 255, 255, 18));
    // Holes 8 wide repeat every 16 pixels; the last starts at 406 and ends at 414, inside the
    // 420-pixel width.
    for (int x = 6; x < kSplashWidth; x += 16) {
        p.drawRoundedRect(QRectF(x, 115, 8, 5), 1.5, 1.5);
        p.drawRoundedRect(QRectF(x, 138, 8, 5), 1.5, 1.5);
    }
}

}  // namespace

QImage SplashPicture(const QString& version) {
    QImage image(kSplashWidth, kSplashHeight, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient back(0, 0, 0, kSplashHeight);
    back.setColorAt(0, QColor(theme::kPlateTop));
    back.setColorAt(1, QColor(theme::kWindow));
    // A new QImage holds undefined pixels, so this fill has to cover all of it before anything
    // translucent is drawn.
    p.fillRect(image.rect(), back);
    PaintFilmStrip(p);
    p.setPen(QColor(theme::kAccent));
    p.drawLine(0, kSplashHeight - 1, kSplashWidth, kSplashHeight - 1);

    PaintEmblem(p, QPointF(74, 68), 40);
    QFont name(QStringLiteral("Liberation Sans"));
    name.setPixelSize(42);
    name.setBold(true);
    p.setFont(name);
    p.setPen(QColor(theme::kInk));
    p.drawText(QRectF(134, 30, 280, 48), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Tessalon"));
    QFont line(QStringLiteral("DejaVu Sans"));
    line.setPixelSize(13);
    p.setFont(line);
    p.setPen(QColor(theme::kInkDim));
    p.drawText(QRectF(136, 78, 280, 20), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Watermarks for every video, all at once"));
    if (!version.isEmpty()) {
        line.setPixelSize(11);
        p.setFont(line);
        p.drawText(QRectF(0, kSplashHeight - 22, kSplashWidth - 12, 16),
                   Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Version ") + version);
    }
    return image;
}

QIcon ProgramIcon() {
    QIcon icon;
    // The emblem is drawn afresh at each size, which keeps small icons crisper than one scaled
    // picture would be.
    for (const int side : {16, 24, 32, 48, 64, 128}) {
        QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        // Half of the 2-pixel rim lies outside the radius. At side 16 the radius is 6.5 and the
        // rim ends at 7.5, half a pixel inside the edge.
        PaintEmblem(p, QPointF(side / 2.0, side / 2.0), side / 2.0 - 1.5);
        p.end();
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

}  // namespace dialogs
