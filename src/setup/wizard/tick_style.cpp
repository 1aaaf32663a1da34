/*
 * Paints check box and radio button indicators in the theme's colours and passes every other
 * primitive on to QProxyStyle. Each indicator is drawn in one call from the option's rectangle and
 * its enabled, on and hover flags, with nothing kept between calls. The painter belongs to the
 * caller, so its pen, brush and render hints are saved before drawing and restored at the end.
 */
#include "setup/wizard/tick_style.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOption>

#include "dialogs/artwork_theme.h"

namespace setup {

namespace theme = dialogs::theme;

void TickStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                              QPainter* painter, const QWidget* widget) const {
    if (element != PE_IndicatorCheckBox && element != PE_IndicatorRadioButton) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const bool enabled = option->state & State_Enabled;
    const bool on = option->state & State_On;
    // A disabled control keeps the plain edge even with the pointer over it.
    const bool hovered = enabled && (option->state & State_MouseOver);
    // The half pixel centres the 1-pixel outline on whole pixels: a 16 by 16 rectangle at the
    // origin gives a box from 1.5 to 14.5, 13 wide.
    const QRectF box = QRectF(option->rect).adjusted(1.5, 1.5, -1.5, -1.5);
    const QColor edge = !enabled  ? QColor(theme::kPlateEdge)
                        : hovered ? QColor(theme::kAccentLight)
                                  : QColor(theme::kInkDim);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(edge, 1));
    painter->setBrush(QColor(0x12, 0x16, 0x1c));
    if (element == PE_IndicatorRadioButton) {
        painter->drawEllipse(box);
        if (on) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(enabled ? QColor(theme::kAccent) : QColor(theme::kInkDim));
            // The dot scales with the box: 13 wide gives an inset of 3.51 and a dot about 6
            // across.
            const double inset = box.width() * 0.27;
            painter->drawEllipse(box.adjusted(inset, inset, -inset, -inset));
        }
    } else {
        // A disabled box keeps the dark fill, against which its dim tick is drawn.
        if (on && enabled) painter->setBrush(QColor(theme::kAccent));
        painter->drawRoundedRect(box, 2.5, 2.5);
        if (on) {
            QPainterPath tick;
            tick.moveTo(box.left() + box.width() * 0.22, box.top() + box.height() * 0.52);
            tick.lineTo(box.left() + box.width() * 0.42, box.top() + box.height() * 0.72);
            tick.lineTo(box.left() + box.width() * 0.78, box.top() + box.height() * 0.28);
            painter->setPen(QPen(enabled ? QColor(Qt::white) : QColor(theme::kInkDim), 1.8,
                                 Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter->setBrush(Qt::NoBrush);
            painter->drawPath(tick);
        }
    }
    painter->restore();
}

}  // namespace setup
