#pragma once

#include <QImage>
#include <QRect>
#include <QWidget>

namespace effect_window {

// One of the effect window's two previews: a frame scaled to fit with its aspect kept,
// centred on black, nearest-neighbour so that single pixels stay sharp.
class FrameView : public QWidget {
    Q_OBJECT
public:
    explicit FrameView(QWidget* parent = nullptr);

    // The frame is borrowed: the window owns it and calls update() after changing it.
    void SetFrame(const QImage* frame) { m_frame = frame; }
    // Where the frame is drawn inside the widget; empty without a frame.
    QRect FrameRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QImage* m_frame = nullptr;
};

}  // namespace effect_window
