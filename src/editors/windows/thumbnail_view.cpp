/*
 * Draws a picture unscaled on white inside a thin frame and turns a left double click into a
 * signal; a new picture only asks for a repaint.
 */
#include "editors/windows/thumbnail_view.h"

#include <QMouseEvent>
#include <QPainter>

#include "dialogs/artwork_theme.h"

namespace editors {

ThumbnailView::ThumbnailView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setToolTip(QStringLiteral("Double-click to choose a picture"));
}

void ThumbnailView::SetPicture(const QImage& thumbnail) {
    m_picture = thumbnail;
    update();
}

void ThumbnailView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Qt clears nothing under an opaque widget, so this fill must cover what the picture leaves
    // free.
    p.fillRect(rect(), Qt::white);
    p.drawImage(0, 0, m_picture);
    p.setPen(QColor(dialogs::theme::kPlateEdge));
    // drawRect's outline reaches one pixel past its size, so a 100 pixel wide view needs a
    // rectangle of 99.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void ThumbnailView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit doubleClicked();
}

}  // namespace editors
