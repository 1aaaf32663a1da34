#pragma once

#include <QProxyStyle>

namespace dialogs {

// Fusion with check boxes and radio buttons that can be seen on the dark window: an edge of
// the control colour around the box, and the accent with a dark mark when it is on.
class ProgramStyle : public QProxyStyle {
public:
    ProgramStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};

}  // namespace dialogs
