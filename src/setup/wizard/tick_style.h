#pragma once

#include <QProxyStyle>

namespace setup {

// The application's style, with check boxes and radio buttons drawn with clear edges, a tick
// and a dot, which the dark palette alone leaves hard to see.
class TickStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};

}  // namespace setup
