#include "app/player_display.h"

#include <QPainter>

#include "media/fit_picture.h"

PlayerDisplay::PlayerDisplay(QWidget* parent) : QWidget(parent) {
    // Qt skips erasing the background, so paintEvent must cover every pixel itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PlayerDisplay::ShowFrame(const QImage& frame, double aspectRatio) {
    // Shared with the player: keeping it copies nothing.
    m_frame = frame;
    m_aspect = aspectRatio;
    // Only queues a repaint; frames arriving before it runs replace one another.
    update();
}

void PlayerDisplay::Clear() {
    // A null image leaves just the black fill.
    m_frame = QImage();
    update();
}

void PlayerDisplay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (m_frame.isNull()) return;
    const QRect place = media::FitPicture(m_frame.size(), m_aspect, size());
    if (place.isEmpty()) return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(place, m_frame);
}
