/*
 * Paints the borrowed frame, working out its place from the current widget size at each paint, so
 * a resize needs no bookkeeping.
 */
#include "effect_window/frame_view.h"

#include <QPainter>

namespace effect_window {

FrameView::FrameView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QRect FrameView::FrameRect() const {
    if (m_frame == nullptr || m_frame->isNull()) return {};
    // A 1920x1080 frame in a 322x240 view becomes 322x181, placed 29 pixels down.
    const QSize fitted = m_frame->size().scaled(size(), Qt::KeepAspectRatio);
    return QRect(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
}

void FrameView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    const QRect place = FrameRect();
    if (place.isEmpty()) return;
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.drawImage(place, *m_frame);
}

}  // namespace effect_window
