#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>
#include <cstdint>

class QLabel;
class QSpinBox;
class QWidget;

namespace dialogs {
class ImageButton;
}

namespace editors {

// A small knob dragged along a track with its value shown beside it: the tile gap and the
// picture size knobs. The knob's left edge is its value's place; the owner turns places into
// values and back.
class KnobSlider : public QObject {
    Q_OBJECT
public:
    struct Places {
        const char* knobName;
        const char* labelName;
        int32_t left;    // the knob's left edge at the start of the track
        int32_t travel;  // how far the knob goes to the right from there
        int32_t top;
        QRect track;
        QRect label;
        // Above 0: the value shows in a box where it can be typed, 0 .. this, instead of a
        // caption.
        int32_t boxMaximum = 0;
    };

    KnobSlider(QWidget* window, const Places& places);

    int32_t Left() const;
    void MoveTo(int32_t left);
    // Moves the knob by `dx` pixels, stopping at the ends of its travel; false when it stays.
    bool Nudge(int32_t dx);
    void SetLabel(const QString& text);
    void SetEnabled(bool enabled);

    dialogs::ImageButton* Knob() const { return m_knob; }

signals:
    // A value was typed in the box.
    void typed(int32_t value);
    // The mouse moved `dx` screen pixels with the button held on the knob; the owner nudges
    // this knob, and any knob locked to it, by as much.
    void dragged(int32_t dx);

private:
    void Pressed(QPoint pos);
    void Moved(QPoint pos);

    const Places m_places;
    dialogs::ImageButton* m_knob = nullptr;
    QLabel* m_label = nullptr;  // one of the two
    QSpinBox* m_box = nullptr;
    bool m_dragging = false;
    int m_lastMouseX = 0;
};

}  // namespace editors
