#pragma once

#include <QImage>
#include <QScrollArea>

namespace library {

// The picture of the thumbnail strip, in strip pixels. Presses and double clicks report the
// pointer's x in strip coordinates; the right button is left to context menus.
class StripCanvas : public QWidget {
    Q_OBJECT
public:
    explicit StripCanvas(QWidget* parent = nullptr);
    // Shows `picture` and takes its size.
    void SetPicture(const QImage& picture);
    const QImage& Picture() const { return m_picture; }

signals:
    void pressed(int stripX);
    void doubleClicked(int stripX);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QImage m_picture;
};

// The box the strip scrolls in, sideways only; the wheel scrolls it too.
class StripBox : public QScrollArea {
    Q_OBJECT
public:
    explicit StripBox(QWidget* parent = nullptr);
    StripCanvas* Canvas() const { return m_canvas; }

    int ScrollPosition() const;
    void SetScrollPosition(int x);
    void ScrollToStart() { SetScrollPosition(0); }
    void ScrollToEnd();

protected:
    void wheelEvent(QWheelEvent* event) override;

private:
    StripCanvas* m_canvas;
};

}  // namespace library
