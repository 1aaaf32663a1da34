/*
 * Draws the effect window's pictures in code from the theme's colours and returns each as a
 * QImage; nothing is kept between calls. The background places its grooves and rule by the shared
 * layout and slider constants, so they follow when those change. The button and toggle strips each
 * hand a paint function to MakeFourStateStrip and share the plate painter and caption font. The
 * size fitting measures in that same bold font, so its result holds for the captions the button
 * strip then draws.
 */
#include "effect_window/effect_window_artwork.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "dialogs/artwork_theme.h"
#include "dialogs/button_strip.h"
#include "dialogs/slider_artwork.h"
#include "effect_window/effect_scales.h"
#include "effect_window/effect_window_layout.h"
#include "effect_window/seek_arithmetic.h"

namespace effect_window {
namespace {

namespace theme = dialogs::theme;

constexpr double kCaptionMargin = 5;
constexpr double kLargestPointSize = 8;
constexpr double kSmallestPointSize = 6;

QFont CaptionFont(bool bold) {
    return QFont(QStringLiteral("DejaVu Sans"), 8, bold ? QFont::Bold : QFont::Normal);
}

void PaintCaption(QPainter& p, const QRect& box, const QString& text) {
    p.setFont(CaptionFont(true));
    p.setPen(QColor(theme::kInkDim));
    p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, text);
}

void PaintPlate(QPainter& p, const QRectF& box, bool lit) {
    QLinearGradient fill(box.topLeft(), box.bottomLeft());
    fill.setColorAt(0, QColor(lit ? theme::kAccentLight : theme::kPlateTop));
    fill.setColorAt(1, QColor(lit ? theme::kAccentDeep : theme::kPlateBottom));
    p.setPen(QPen(QColor(lit ? theme::kAccentLight : theme::kPlateEdge), 1));
    p.setBrush(fill);
    // The half-pixel inset centres the one-pixel pen on pixel centres; on whole coordinates
    // antialiasing would spread the edge over two pixels.
    p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
}

// Two arrow heads pointing away from a dashed axis, in `box`.
void PaintMirrorGlyph(QPainter& p, const QRectF& box, ToggleAxis axis, const QColor& ink) {
    // The shift and rotation must be undone before returning, because ToggleStrip draws its
    // caption with the same painter in the box's own coordinates.
    p.save();
    p.translate(box.center());
    if (axis == ToggleAxis::Vertical) p.rotate(90);
    // An 18-pixel square gives h = 8, so the tips lie 11 pixels from the centre, 2 beyond the
    // square on either side.
    const double h = std::min(box.width(), box.height()) / 2 - 1;
    QPainterPath left;
    left.moveTo(-2, -h);
    left.lineTo(-2, h);
    left.lineTo(-h - 3, 0);
    left.closeSubpath();
    QPainterPath right;
    right.moveTo(2, -h);
    right.lineTo(2, h);
    right.lineTo(h + 3, 0);
    right.closeSubpath();
    p.setPen(QPen(ink, 1.2));
    p.setBrush(ink);
    p.drawPath(left);
    p.setBrush(Qt::NoBrush);
    p.drawPath(right);
    p.restore();
}

}  // namespace

QImage EffectWindowBackground() {
    QImage image(layout::kClientWidth, layout::kClientHeight, QImage::Format_RGB32);
    image.fill(QColor(theme::kWindow));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    PaintCaption(p, layout::kOriginalCaption, QStringLiteral("Original"));
    PaintCaption(p, layout::kEffectCaption, QStringLiteral("With effects"));
    // The buttons' pictures are opaque on the window colour, so only grooves and rules here.
    dialogs::PaintGroove(p, kSeekThumbLow - 1, layout::kSeekGrooveRight, layout::kSeekTop,
                         layout::kThumbSize.height());
    dialogs::PaintGroove(p, kEffectThumbLow - 1, layout::kEffectGrooveRight,
                         layout::kEffectSliderTop, layout::kThumbSize.height());
    p.setPen(QPen(QColor(theme::kPlateEdge), 1));
    p.drawLine(QPointF(4, layout::kSeparatorTop + 0.5),
               QPointF(layout::kClientWidth - 4, layout::kSeparatorTop + 0.5));
    return image;
}

// Tries 8, 7.5, 7 and 6.5 points in turn and stops at the first that fits every caption; 6 is the
// floor and is returned without measuring. A plate 70 wide leaves 70 - 2 - 10 = 58 pixels for
// text. An empty list gives 8.
double FittedPointSize(const QStringList& captions, int plateWidth) {
    QFont font = CaptionFont(true);
    const double room = plateWidth - 2 - 2 * kCaptionMargin;
    double size = kLargestPointSize;
    for (; size > kSmallestPointSize; size -= 0.5) {
        font.setPointSizeF(size);
        const QFontMetricsF metrics(font);
        const bool fits = std::all_of(captions.begin(), captions.end(), [&](const QString& text) {
            return metrics.horizontalAdvance(text) <= room;
        });
        if (fits) break;
    }
    return size;
}

QImage PlateButtonStrip(QSize stateSize, const QString& caption, double pointSize) {
    // The paint function is told only the box, not the state, so it draws the same plate each time
    // it is called.
    return dialogs::MakeFourStateStrip(stateSize, [=](QPainter& p, const QRectF& box) {
        PaintPlate(p, box, false);
        QFont font = CaptionFont(true);
        font.setPointSizeF(pointSize);
        p.setFont(font);
        p.setPen(QColor(theme::kInk));
        p.drawText(box, Qt::AlignCenter, caption);
    });
}

QImage ToggleStrip(QSize stateSize, ToggleAxis axis, const QString& caption, bool on) {
    return dialogs::MakeFourStateStrip(stateSize, [=](QPainter& p, const QRectF& box) {
        PaintPlate(p, box, on);
        const QColor ink(on ? qRgb(0xff, 0xff, 0xff) : theme::kInk);
        // A box 28 high gives an 18-pixel glyph from 6 to 24. The caption's area starts at 28, and
        // that gap of 4 takes in the arrow tip, which overhangs the glyph by 2.
        const QRectF glyph(box.left() + 6, box.top() + 5, box.height() - 10, box.height() - 10);
        PaintMirrorGlyph(p, glyph, axis, ink);
        p.setFont(CaptionFont(true));
        p.setPen(ink);
        p.drawText(box.adjusted(glyph.width() + 10, 0, -4, 0), Qt::AlignCenter, caption);
    });
}

QImage ChosenMark(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(theme::kWindow));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(theme::kAccent));
    // The bar is inset 8 pixels at each end, so a mark 70 wide shows a bar of 54.
    p.drawRoundedRect(QRectF(8, 0, size.width() - 16, size.height()), 1.5, 1.5);
    return image;
}

}  // namespace effect_window
