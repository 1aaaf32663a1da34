/*
 * Paints the text afresh for the current width at each repaint, so a resize needs no handling of
 * its own.
 */
#include "dialogs/elided_label.h"

#include <QPainter>
#include <QStyle>

namespace dialogs {

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent) {
    // An ignored width, with the zero minimum below, lets a layout squeeze the label however long
    // its text is.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

QSize ElidedLabel::minimumSizeHint() const {
    return QSize(0, fontMetrics().height());
}

void ElidedLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect area = contentsRect().adjusted(indent() > 0 ? indent() : 0, 0, 0, 0);
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideMiddle, area.width());
    style()->drawItemText(&p, area, Qt::AlignLeft | Qt::AlignVCenter, palette(), isEnabled(), shown,
                          foregroundRole());
}

}  // namespace dialogs
