/*
 * Draws one line of text shortened in the middle. The text is kept whole and cut anew at each
 * paint, so a resize needs no code of its own.
 */
#include "uninstall/path_label.h"

#include <QPainter>

namespace uninstall {

PathLabel::PathLabel(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void PathLabel::SetText(const QString& text) {
    m_text = text;
    setToolTip(text);
    // Without this the old text could stay on screen until some other repaint.
    update();
}

QSize PathLabel::sizeHint() const {
    return {100, fontMetrics().height() + 2};
}

void PathLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(m_text, Qt::ElideMiddle, width()));
}

}  // namespace uninstall
