/*
 * Shows the thumbnail strip and lets it scroll sideways. The canvas paints a ready-made image at
 * its own size and turns mouse presses into signals carrying the x position; the box holds the
 * canvas, styles the bar and converts wheel turns into sideways movement. A new picture of another
 * size resizes the canvas, which in turn changes how far the bar can go.
 */
#include "library/strip_box.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include "dialogs/artwork_theme.h"

namespace library {

StripCanvas::StripCanvas(QWidget* parent) : QWidget(parent) {
    // Qt then skips clearing the background, so paintEvent must fill the whole exposed area
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void StripCanvas::SetPicture(const QImage& picture) {
    m_picture = picture;
    if (size() != picture.size()) resize(picture.size());
    // A picture of the same size causes no resize, so the repaint is asked for here.
    update();
}

void StripCanvas::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), Qt::white);
    painter.drawImage(event->rect().topLeft(), m_picture, event->rect());
}

void StripCanvas::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::RightButton) emit pressed(event->position().toPoint().x());
}

void StripCanvas::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) return;
    const int x = event->position().toPoint().x();
    // Qt delivers the second press of a double click as this event, not as a press, so the press
    // is reported first and a listener can select before it acts.
    emit pressed(x);
    emit doubleClicked(x);
}

StripBox::StripBox(QWidget* parent) : QScrollArea(parent), m_canvas(new StripCanvas) {
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWidgetResizable(false);
    setWidget(m_canvas);
    namespace theme = dialogs::theme;
    // The bar lies over the strip's white foot, below the cells.
    horizontalScrollBar()->setStyleSheet(
        QStringLiteral("QScrollBar:horizontal { background: %1; height: 13px; margin: 0; }"
                       "QScrollBar::handle:horizontal { background: %2; min-width: 32px;"
                       " border-radius: 4px; margin: 2px; }"
                       "QScrollBar::handle:horizontal:hover { background: %3; }"
                       "QScrollBar::add-line:horizontal, QScrollBar::sub-line:horizontal"
                       " { width: 0; }"
                       "QScrollBar::add-page:horizontal, QScrollBar::sub-page:horizontal"
                       " { background: none; }")
            .arg(QColor(theme::kPlateBottom).name(), QColor(theme::kPlateEdge).name(),
                 QColor(theme::kAccent).name()));
}

int StripBox::ScrollPosition() const {
    return horizontalScrollBar()->value();
}

void StripBox::SetScrollPosition(int x) {
    horizontalScrollBar()->setValue(x);
}

void StripBox::ScrollToEnd() {
    SetScrollPosition(horizontalScrollBar()->maximum());
}

void StripBox::wheelEvent(QWheelEvent* event) {
    const QPoint delta = event->angleDelta();
    const int steps = delta.x() != 0 ? delta.x() : delta.y();
    QScrollBar* bar = horizontalScrollBar();
    // A usual wheel notch is 120, which moves three single steps; turning the wheel up moves left,
    // and the bar keeps the value in its range.
    bar->setValue(bar->value() - steps * bar->singleStep() / 40);
    event->accept();
}

}  // namespace library
