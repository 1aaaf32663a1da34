#pragma once

#include <QLabel>

namespace dialogs {

// A one-line label for paths: a text wider than the label loses its middle to "..." on the
// screen, while text() keeps the whole path.
class ElidedLabel : public QLabel {
public:
    explicit ElidedLabel(QWidget* parent = nullptr);
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace dialogs
