#include "dialogs/click_area.h"

#include <QMouseEvent>

namespace dialogs {

ClickArea::ClickArea(QWidget* parent) : QWidget(parent) {
    setCursor(Qt::PointingHandCursor);
}

void ClickArea::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit pressed(event->position().toPoint());
    QWidget::mousePressEvent(event);
}

}  // namespace dialogs
