/*
 * Draws the fixed look of the text style window in code: a background image with panels and
 * captions, icons for the toggle buttons, and the style sheet of those buttons. The colours come
 * from the shared theme and the panel places from the layout header. Each public function builds
 * its result afresh and keeps nothing between calls.
 */
#include "editors/windows/text_style_artwork.h"

#include <QPainter>
#include <QPixmap>

#include "dialogs/artwork_theme.h"
#include "dialogs/button_strip.h"
#include "editors/windows/text_style_layout.h"

namespace editors {

namespace {

namespace theme = dialogs::theme;
namespace layout = text_style_layout;

// This QColor constructor ignores the alpha byte, so the colour is opaque whatever the theme value
// holds there.
QColor Ink(QRgb rgb) {
    return QColor(rgb);
}

void PaintPanel(QPainter& p, const QRect& box, const QString& heading) {
    QLinearGradient fill(box.topLeft(), box.bottomLeft());
    fill.setColorAt(0, Ink(theme::kPlateTop));
    fill.setColorAt(1, Ink(theme::kPlateBottom));
    p.setPen(Ink(theme::kPlateEdge));
    p.setBrush(fill);
    // The half pixel inset centres the one pixel outline on pixel centres, which keeps its
    // straight sides sharp under antialiasing. The font, pen and brush stay changed on return, so
    // the caller sets its own before drawing on.
    p.drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    QFont font(QStringLiteral("DejaVu Sans"), 8, QFont::Bold);
    p.setFont(font);
    p.setPen(Ink(theme::kAccentLight));
    p.drawText(QRect(box.left() + 8, box.top() + 3, 200, 16), Qt::AlignLeft | Qt::AlignVCenter,
               heading);
}

struct Caption {
    QRect box;
    const char* text;
};

// These boxes are client pixels written out here, not derived from the layout header, so a control
// that moves needs its caption moved as well.
constexpr Caption kCaptions[] = {
    {{12, 10, 50, 24}, "Font"},      {{12, 42, 50, 24}, "Size"},    {{134, 42, 36, 24}, "Color"},
    {{14, 96, 46, 22}, "Letter"},    {{172, 96, 52, 22}, "Line"},   {{14, 122, 46, 22}, "Scale X"},
    {{172, 122, 52, 22}, "Scale Y"}, {{96, 176, 42, 22}, "Offset"}, {{226, 176, 40, 22}, "Color"},
    {{96, 232, 42, 22}, "Width"},    {{246, 232, 22, 22}, "Fill"},  {{96, 288, 42, 22}, "Radius"},
    {{216, 288, 18, 22}, "x"},       {{96, 314, 42, 22}, "Arc"},    {{216, 314, 18, 22}, "to"},
};

}  // namespace

QImage TextStyleBackground() {
    QImage image(layout::kClientWidth, layout::kClientHeight, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so the fill must come before any drawing.
    image.fill(Ink(theme::kWindow));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    PaintPanel(p, layout::kSpacingPanel, QStringLiteral("Spacing and scale"));
    PaintPanel(p, layout::kShadowPanel, QStringLiteral("Shadow"));
    PaintPanel(p, layout::kStrokePanel, QStringLiteral("Outline"));
    PaintPanel(p, layout::kArcPanel, QStringLiteral("Text on an arc"));
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 8));
    p.setPen(Ink(theme::kInkDim));
    // Captions follow the panels, whose fills would otherwise cover them.
    for (const Caption& caption : kCaptions)
        p.drawText(caption.box, Qt::AlignLeft | Qt::AlignVCenter, QLatin1String(caption.text));
    p.setPen(Ink(theme::kPlateEdge));
    p.drawLine(QPointF(6, 354.5), QPointF(layout::kClientWidth - 6, 354.5));
    return image;
}

QIcon ToggleIcon(ToggleGlyph glyph, QSize size) {
    QPixmap pixmap(size);
    // The clear ground lets the button's plate show through, in its checked colours too.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF box(0, 0, size.width(), size.height());
    if (glyph == ToggleGlyph::Bold || glyph == ToggleGlyph::Italic) {
        QFont font(QStringLiteral("DejaVu Serif"), 10);
        font.setBold(glyph == ToggleGlyph::Bold);
        font.setItalic(glyph == ToggleGlyph::Italic);
        p.setFont(font);
        p.setPen(Ink(theme::kInk));
        p.drawText(box, Qt::AlignCenter,
                   glyph == ToggleGlyph::Bold ? QStringLiteral("B") : QStringLiteral("I"));
        return QIcon(pixmap);
    }
    // Four lines of text set to the left, the middle or the right.
    constexpr double kWidths[] = {1.0, 0.6, 0.85, 0.5};
    // Leaves a pixel on each side for the round line ends. At 16 by 16 the full width is 14, so
    // the second line is 8.4 long and starts at 1, 3.8 or 6.6 for left, centre or right; the lines
    // run from y 2.5 to 13.5.
    const double full = size.width() - 2.0;
    p.setPen(QPen(Ink(theme::kInk), 1.6, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 4; ++i) {
        const double w = full * kWidths[i];
        double left = 1.0;
        if (glyph == ToggleGlyph::AlignCenter) left = 1.0 + (full - w) / 2;
        if (glyph == ToggleGlyph::AlignRight) left = 1.0 + full - w;
        const double y = 2.5 + i * (size.height() - 5.0) / 3;
        p.drawLine(QPointF(left, y), QPointF(left + w, y));
    }
    return QIcon(pixmap);
}

QString ToggleButtonStyle() {
    const QString plate = QColor(theme::kPlateTop).name();
    const QString plateLow = QColor(theme::kPlateBottom).name();
    const QString edge = QColor(theme::kPlateEdge).name();
    const QString accent = QColor(theme::kAccent).name();
    const QString accentDeep = QColor(theme::kAccentDeep).name();
    // The checked rule stands after the hover rule because the later of two equally specific rules
    // wins: a checked button keeps its deep accent border under the mouse. The numbers follow the
    // order of the arguments below, and %4 and %5 are each used more than once.
    return QStringLiteral(
               "QToolButton { border: 1px solid %3; border-radius: 3px; padding: 0;"
               " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2); }"
               "QToolButton:hover { border-color: %4; }"
               "QToolButton:checked { border-color: %5;"
               " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %4, stop:1 %5); }")
        .arg(plate, plateLow, edge, accent, accentDeep);
}

}  // namespace editors
