#include "dialogs/program_style.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleFactory>
#include <QStyleOption>

#include "dialogs/artwork_theme.h"

namespace dialogs {
namespace {

struct IndicatorColours {
    QColor edge, fill, mark;
};

IndicatorColours ColoursOf(const QStyleOption& option) {
    const bool on = option.state & (QStyle::State_On | QStyle::State_NoChange);
    const bool enabled = option.state & QStyle::State_Enabled;
    const bool hot = enabled && (option.state & (QStyle::State_MouseOver | QStyle::State_HasFocus));
    IndicatorColours colours{QColor(theme::kControlEdge), QColor(theme::kBase),
                             QColor(theme::kInkOnAccent)};
    if (on) colours.fill = QColor(theme::kAccent);
    if (hot) colours.edge = QColor(theme::kAccentLight);
    if (!enabled) {
        colours.edge = QColor(theme::kPlateEdge);
        if (on) colours.fill = QColor(theme::kInkDim);
    }
    return colours;
}

void DrawCheckBox(const QStyleOption& option, QPainter& painter) {
    const IndicatorColours colours = ColoursOf(option);
    const QRectF box = QRectF(option.rect).adjusted(1, 1, -1, -1);
    painter.setPen(QPen(colours.edge, 1.5));
    painter.setBrush(colours.fill);
    painter.drawRoundedRect(box, 2, 2);
    if (option.state & QStyle::State_On) {
        QPainterPath tick;
        tick.moveTo(box.left() + box.width() * 0.22, box.top() + box.height() * 0.52);
        tick.lineTo(box.left() + box.width() * 0.42, box.top() + box.height() * 0.72);
        tick.lineTo(box.left() + box.width() * 0.78, box.top() + box.height() * 0.28);
        painter.setPen(QPen(colours.mark, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(tick);
    } else if (option.state & QStyle::State_NoChange) {
        painter.setPen(QPen(colours.mark, 2, Qt::SolidLine, Qt::RoundCap));
        const double y = box.center().y();
        painter.drawLine(QPointF(box.left() + 3, y), QPointF(box.right() - 3, y));
    }
}

void DrawRadioButton(const QStyleOption& option, QPainter& painter) {
    const IndicatorColours colours = ColoursOf(option);
    const QRectF ring = QRectF(option.rect).adjusted(1, 1, -1, -1);
    painter.setPen(QPen(colours.edge, 1.5));
    painter.setBrush(colours.fill);
    painter.drawEllipse(ring);
    if (option.state & QStyle::State_On) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colours.mark);
        const double r = ring.width() * 0.22;
        painter.drawEllipse(ring.center(), r, r);
    }
}

}  // namespace

ProgramStyle::ProgramStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void ProgramStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                 QPainter* painter, const QWidget* widget) const {
    if (option && painter &&
        (element == PE_IndicatorCheckBox || element == PE_IndicatorRadioButton)) {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        if (element == PE_IndicatorCheckBox)
            DrawCheckBox(*option, *painter);
        else
            DrawRadioButton(*option, *painter);
        painter->restore();
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

}  // namespace dialogs
