#pragma once

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QStringList>
#include <QWidget>

namespace editors {

// The editors' preview: shows a frame scaled to fit with its aspect kept, centred on black,
// nearest-neighbour so that single pixels of a small video stay sharp.
class PreviewView : public QWidget {
    Q_OBJECT
public:
    explicit PreviewView(QWidget* parent = nullptr);

    // The frame is borrowed: the window owns it and calls update() after drawing into it.
    void SetFrame(const QImage* frame);

    // Where the frame is drawn inside the widget; empty without a frame.
    QRect FrameRect() const;
    // A widget point in frame pixels, as reals.
    QPointF ToFrame(QPointF widgetPoint) const;

    // Writes lines of instruction over the picture, shadowed, until the next ClearHint.
    void ShowHint(const QStringList& lines);
    void ClearHint();
    const QStringList& Hint() const { return m_hint; }

signals:
    // Mouse events in widget pixels, for the layer dragging that editors add on the preview.
    void pressed(QPointF pos, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void moved(QPointF pos, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
    void released(QPointF pos, Qt::MouseButton button);
    // The second press of a double click comes here instead of `pressed`.
    void doubleClicked(QPointF pos, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    const QImage* m_frame = nullptr;
    QStringList m_hint;
};

// The place of a `frame` sized picture fitted into `box`, aspect kept and centred.
QRect FitFrame(QSize frame, QRect box);

}  // namespace editors
