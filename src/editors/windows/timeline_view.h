#pragma once

#include <QImage>
#include <QWidget>
#include <cstdint>
#include <vector>

#include "editors/model/key_selection.h"

namespace editors {

// TimeLine, the paint box inside the timeline's scroll box: the ruler of the visible part,
// the play cursor and the key marks. It only draws what the window gives it and reports the
// mouse; the window decides what a press or a drag does.
class TimelineView : public QWidget {
    Q_OBJECT
public:
    explicit TimelineView(QWidget* parent = nullptr);

    void SetCursorAt(int32_t cursorX, int32_t cursorY);
    void SetMarks(std::vector<KeyMark> marks);
    const std::vector<KeyMark>& Marks() const { return m_marks; }
    // A video of duration 0 leaves the timeline unpainted.
    void SetPaintable(bool paintable) { m_paintable = paintable; }

signals:
    void pressed(QPoint pos, Qt::MouseButton button, bool shift);
    void moved(QPoint pos);
    void released(QPoint pos, Qt::MouseButton button);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void PaintRuler(QPainter& p);
    void PaintCursor(QPainter& p);
    void PaintMarks(QPainter& p);

    int32_t m_cursorX = 10;
    int32_t m_cursorY = 3;
    std::vector<KeyMark> m_marks;
    bool m_paintable = false;
    QImage m_strip;  // the RulerStrip, redrawn for each paint of the visible part
};

}  // namespace editors
