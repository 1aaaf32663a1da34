#pragma once

#include <QPoint>
#include <QWidget>

namespace dialogs {

// An invisible area that reports where the left button went down in it: the tracks of
// sliders drawn into a window's picture.
class ClickArea : public QWidget {
    Q_OBJECT
public:
    explicit ClickArea(QWidget* parent = nullptr);

signals:
    void pressed(QPoint pos);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace dialogs
