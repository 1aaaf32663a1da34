/*
 * Paints the two pictures that mark a selected cell, a grey mask and a colour gradient, and hands
 * them out as 24-bit images. The gradient supplies the colour everywhere; the mask's brightness
 * decides where it shows.
 */
#include "library/selection_art.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include "dialogs/artwork_theme.h"
#include "library/strip_geometry.h"

namespace library {
namespace {

namespace theme = dialogs::theme;

QImage PaintMask() {
    QImage mask(kCellSize, kCellSize, QImage::Format_RGB32);
    mask.fill(Qt::black);
    QPainter p(&mask);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    // The glow: rings fading inwards under the solid frame.
    constexpr int kGlowRings = 5;
    for (int ring = kGlowRings; ring >= 1; --ring) {
        // Ring 5 is grey 20 at inset 7.5 and ring 1 is grey 124 at inset 3.5, so the brighter
        // outer rings are painted last, over the darker ones.
        const int grey = 150 - 26 * ring;
        p.setPen(QPen(QColor(grey, grey, grey), 1.0));
        const double inset = 2.5 + ring;
        p.drawRoundedRect(QRectF(inset, inset, kCellSize - 2 * inset, kCellSize - 2 * inset),
                          7 - ring * 0.8, 7 - ring * 0.8);
    }
    p.setPen(QPen(Qt::white, 3.0));
    // A 3-pixel pen centred 1.5 pixels in covers the outer 3 pixels of the cell.
    p.drawRoundedRect(QRectF(1.5, 1.5, kCellSize - 3, kCellSize - 3), 7, 7);
    return mask;
}

QImage PaintPicture() {
    QImage picture(kCellSize, kCellSize, QImage::Format_RGB32);
    QPainter p(&picture);
    QLinearGradient fill(0, 0, 0, kCellSize);
    fill.setColorAt(0, QColor(theme::kAccentLight));
    fill.setColorAt(1, QColor(theme::kAccent));
    p.fillRect(picture.rect(), fill);
    return picture;
}

}  // namespace

SelectionArt MakeSelectionArt() {
    return {imaging::Image24::FromImage(PaintMask()), imaging::Image24::FromImage(PaintPicture())};
}

}  // namespace library
