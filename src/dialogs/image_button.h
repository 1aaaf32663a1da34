#pragma once

#include <QImage>
#include <QPoint>
#include <QTimer>
#include <QWidget>

namespace dialogs {

// The program's picture button. One picture holds four states of equal width side by
// side: 0 normal, 1 hot (pointer over), 2 pressed, 3 disabled. With `Ani` on, the
// change between normal and hot cross-fades by 10 levels every 10 ms.
//
// Pictures are kept as opaque 24-bit images; transparent parts come out black.
class ImageButton : public QWidget {
    Q_OBJECT

public:
    enum class FadeDirection { None, TowardsHot, TowardsNormal };
    // What the next paint shows. Qt repaints at will, so the last look drawn is kept.
    enum class Look { Normal, Hot, Pressed, Disabled, Blend };

    static constexpr int kStateCount = 4;
    static constexpr int kFadeIntervalMs = 10;
    static constexpr int kLevelStep = 10;

    explicit ImageButton(QWidget* parent = nullptr);

    const QImage& Picture() const { return m_picture; }
    // Sizes the control to one state and switches `Ani` on, as a run-time assignment.
    void SetPicture(const QImage& picture);
    // Picture width / 4 by picture height.
    QSize StateSize() const;

    bool Ani() const { return m_ani; }
    void SetAni(bool on) { m_ani = on; }

    int FadeLevel() const { return m_level; }
    FadeDirection Direction() const { return m_direction; }
    bool Fading() const { return m_timer.isActive(); }
    int FadeIntervalMs() const { return m_timer.interval(); }
    Look ShownLook() const;

    // One tick of the fade. The fade timer calls it; tests call it to step a fade.
    void FadeStep();
    // A chosen button is out of use as the current choice, not unavailable: disabled, it
    // shows pressed instead of greyed.
    void SetChosen(bool chosen);
    bool Chosen() const { return m_chosen; }
    // Puts the button in the window's Tab chain: with the focus it shows a ring and Space,
    // Return and Enter click it. Buttons are mouse-only until this is called.
    void TakeKeyboardFocus();
    // The same for a slider's knob: the arrow keys step it by one, Page Up and Page Down by
    // ten, Home and End send it to its ends (stepKeyPressed); a click also gives it the focus.
    void TakeKeyboardAsKnob();
    // Steps far enough to reach either end of any track.
    static constexpr int kStepsToEnd = 100000;

signals:
    void clicked();
    // Positions are in the control's own pixels; slider thumbs use them to drag.
    void mouseDown(Qt::MouseButton button, QPoint pos);
    void mouseMove(Qt::MouseButtons buttons, QPoint pos);
    void mouseUp(Qt::MouseButton button, QPoint pos);
    void mouseEnter();
    void mouseLeave();
    // A knob's key: how many steps to move, negative to the left.
    void stepKeyPressed(int steps);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool event(QEvent* event) override;

private:
    void StartFade(FadeDirection direction);
    void StopFade();
    void Draw(Look look);
    void CopyState(int state, QImage& target) const;
    void ResetWorkPictures();

    QImage m_picture;  // Format_RGB888
    bool m_ani = false;
    int m_level = 0;
    FadeDirection m_direction = FadeDirection::None;
    Look m_look = Look::Normal;
    // Normal and hot state during a fade, as large as the control; the first holds
    // the blended result that is drawn.
    QImage m_fadeNormal;
    QImage m_fadeHot;
    QTimer m_timer;
    bool m_leftPressed = false;
    bool m_chosen = false;
    bool m_knob = false;
};

// A picture button named `name` with the four-state `strip`, its top-left at `place`, in its
// window's Tab chain.
ImageButton* MakeImageButton(QWidget* parent, const char* name, const QImage& strip, QPoint place);

}  // namespace dialogs
