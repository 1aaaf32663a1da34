/*
 * Draws a clickable colour patch and offers a dialog for choosing its colour. The swatch only
 * reports a release; opening the dialog and passing the result to SetColour is up to the listener.
 */
#include "editors/windows/colour_swatch.h"

#include <QColorDialog>
#include <QMouseEvent>
#include <QPainter>

#include "dialogs/artwork_theme.h"
#include "layers/windows_colour.h"

namespace editors {

std::optional<uint32_t> ChooseColourWithDialog(QWidget* parent, uint32_t current) {
    const QColor chosen = QColorDialog::getColor(QColor(layers::ColourToRgb(current)), parent);
    if (!chosen.isValid()) return std::nullopt;
    // Red goes in the lowest byte: red 255, green 128, blue 0 gives 0x0080FF.
    return static_cast<uint32_t>(chosen.red()) | static_cast<uint32_t>(chosen.green()) << 8 |
           static_cast<uint32_t>(chosen.blue()) << 16;
}

ColourSwatch::ColourSwatch(QWidget* parent) : QWidget(parent) {
    setCursor(Qt::PointingHandCursor);
}

void ColourSwatch::SetColour(uint32_t colour) {
    if (colour == m_colour) return;
    m_colour = colour;
    update();
}

void ColourSwatch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(QColor(dialogs::theme::kPlateEdge));
    p.setBrush(QColor(layers::ColourToRgb(m_colour)));
    // drawRect with a one-pixel pen reaches one pixel past the width and height, hence the -1.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    // An inner light ring keeps a black swatch visible on the dark window.
    p.setPen(QColor(dialogs::theme::kInkDim));
    p.setBrush(Qt::NoBrush);
    p.drawRect(rect().adjusted(1, 1, -2, -2));
}

void ColourSwatch::mouseReleaseEvent(QMouseEvent* event) {
    // Qt sends the release to the widget that was pressed, even from outside it, so dragging off
    // cancels the click.
    if (rect().contains(event->position().toPoint())) emit released(event->button());
    QWidget::mouseReleaseEvent(event);
}

}  // namespace editors
