#pragma once

#include <QImage>
#include <QWidget>

namespace editors {

// The image editor's thumbnail of its current picture, framed; a double click asks for
// another picture.
class ThumbnailView : public QWidget {
    Q_OBJECT
public:
    explicit ThumbnailView(QWidget* parent = nullptr);

    void SetPicture(const QImage& thumbnail);
    const QImage& Picture() const { return m_picture; }

signals:
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QImage m_picture;
};

}  // namespace editors
