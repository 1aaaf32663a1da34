/*
 * Shows a borrowed frame in a widget and converts widget points back to frame pixels. Painting and
 * conversion both start from FrameRect, so a point under the mouse matches the pixel drawn there.
 * Mouse events are passed on as signals in widget pixels, and receivers call ToFrame themselves.
 */
#include "editors/windows/preview_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace editors {

// The smaller of the two ratios wins, so the picture fits both ways. A 320x240 frame in a 640x400
// box at the origin gets min(2, 1.667), becomes 533x400 and starts at x = (640 - 533) / 2 = 53.
QRect FitFrame(QSize frame, QRect box) {
    if (frame.isEmpty() || box.isEmpty()) return {};
    const double scale = std::min(static_cast<double>(box.width()) / frame.width(),
                                  static_cast<double>(box.height()) / frame.height());
    const int width = static_cast<int>(std::lround(frame.width() * scale));
    const int height = static_cast<int>(std::lround(frame.height() * scale));
    return {box.left() + (box.width() - width) / 2, box.top() + (box.height() - height) / 2, width,
            height};
}

PreviewView::PreviewView(QWidget* parent) : QWidget(parent) {
    // Tells Qt to skip clearing the background, which holds because paintEvent first fills the
    // whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PreviewView::SetFrame(const QImage* frame) {
    m_frame = frame;
    update();
}

QRect PreviewView::FrameRect() const {
    if (m_frame == nullptr || m_frame->isNull()) return {};
    return FitFrame(m_frame->size(), rect());
}

QPointF PreviewView::ToFrame(QPointF widgetPoint) const {
    const QRect place = FrameRect();
    // No frame gives (0, 0); leaving here also avoids a null frame and a division by zero.
    if (place.isEmpty()) return {};
    const double scale = static_cast<double>(place.width()) / m_frame->width();
    // The result is not clamped: a point in the black margin left of the picture comes out with a
    // negative x.
    return (widgetPoint - QPointF(place.topLeft())) / scale;
}

void PreviewView::ShowHint(const QStringList& lines) {
    m_hint = lines;
    update();
}

void PreviewView::ClearHint() {
    if (m_hint.isEmpty()) return;
    m_hint.clear();
    update();
}

void PreviewView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    const QRect place = FrameRect();
    // Without a frame the hint is not drawn either, though it stays stored.
    if (place.isEmpty()) return;
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.drawImage(place, *m_frame);
    if (m_hint.isEmpty()) return;
    QFont font = p.font();
    font.setBold(true);
    font.setPointSize(12);
    p.setFont(font);
    // Black one pixel down and right, then white: readable on any picture.
    for (int i = 0; i < m_hint.size(); ++i) {
        const QPoint at(100, 160 + 20 * i);
        p.setPen(Qt::black);
        p.drawText(QRect(at + QPoint(1, 1), QSize(width(), 20)), Qt::AlignLeft | Qt::AlignTop,
                   m_hint[i]);
        p.setPen(Qt::white);
        p.drawText(QRect(at, QSize(width(), 20)), Qt::AlignLeft | Qt::AlignTop, m_hint[i]);
    }
}

void PreviewView::mousePressEvent(QMouseEvent* event) {
    emit pressed(event->position(), event->button(), event->modifiers());
}

void PreviewView::mouseMoveEvent(QMouseEvent* event) {
    emit moved(event->position(), event->buttons(), event->modifiers());
}

void PreviewView::mouseReleaseEvent(QMouseEvent* event) {
    emit released(event->position(), event->button());
}

void PreviewView::mouseDoubleClickEvent(QMouseEvent* event) {
    emit doubleClicked(event->position(), event->button(), event->modifiers());
}

}  // namespace editors
