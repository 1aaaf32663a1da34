#pragma once

#include <QDialog>
#include <QTimer>

#include "dialogs/splash_fade.h"

namespace dialogs {

// The splash shown once at start-up: the program's picture fading in, held for two seconds
// and fading out; a click skips ahead. The main window shows once it has closed.
class TLOGO_FLASH : public QDialog {
    Q_OBJECT
public:
    static constexpr int kStepMs = 30;
    static constexpr int kHoldMs = 2000;

    explicit TLOGO_FLASH(const QString& version, QWidget* parent = nullptr);

    const SplashFade& Fade() const { return m_fade; }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void done(int result) override;

private:
    void StepTick();
    void HoldEnded();
    void MouseButton();

    QImage m_picture;
    SplashFade m_fade;
    QTimer m_step;  // Timer1
    QTimer m_hold;  // Timer2
    bool m_waitCursor = false;
};

}  // namespace dialogs
