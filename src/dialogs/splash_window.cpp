/*
 * Shows the splash picture and drives its fade with two timers: a repeating one that ticks
 * SplashFade and a single-shot one that times the hold. The two take turns, and done() stops both.
 * SplashFade decides what happens next; the window applies the opacity, switches the timers and
 * closes itself.
 */
#include "dialogs/splash_window.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPainter>

#include "dialogs/splash_artwork.h"

namespace dialogs {
namespace {

// Windows without a desktop behind them (tests) cannot be see-through; asking only fills the
// log with warnings.
void ShowOpacity(QWidget& window, double opacity) {
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) return;
    window.setWindowOpacity(opacity);
}

}  // namespace

TLOGO_FLASH::TLOGO_FLASH(const QString& version, QWidget* parent)
    : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint),
      m_picture(SplashPicture(version)) {
    setObjectName(QStringLiteral("TLOGO_FLASH"));
    setFixedSize(kSplashWidth, kSplashHeight);
    ShowOpacity(*this, 0);
    m_step.setInterval(kStepMs);
    m_hold.setInterval(kHoldMs);
    m_hold.setSingleShot(true);
    connect(&m_step, &QTimer::timeout, this, &TLOGO_FLASH::StepTick);
    connect(&m_hold, &QTimer::timeout, this, &TLOGO_FLASH::HoldEnded);
}

void TLOGO_FLASH::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Override cursors stack in Qt, so the flag makes sure one push is matched by exactly one
    // restore in done().
    if (!m_waitCursor) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_waitCursor = true;
    }
    m_fade = SplashFade();
    ShowOpacity(*this, 0);
    m_step.start();
}

void TLOGO_FLASH::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, m_picture);
}

void TLOGO_FLASH::StepTick() {
    const SplashFade::Step step = m_fade.Tick();
    if (step.startHold) {
        m_step.stop();
        m_hold.start();
    }
    if (step.applyAlpha) ShowOpacity(*this, step.alpha / 255.0);
    // accept() ends in done(), which stops the step timer, so no tick follows the close.
    if (step.close) accept();
}

void TLOGO_FLASH::HoldEnded() {
    m_hold.stop();
    m_fade.HoldEnded();
    m_step.start();
}

void TLOGO_FLASH::MouseButton() {
    // The phase is read first because the call below already moves Holding on to FadingOut, and
    // its false result alone cannot tell a skipped hold from a click during the fade-out. Press
    // and release both come here, so one full click during the fade-in starts the hold and then
    // ends it.
    const SplashFade::Phase before = m_fade.State();
    if (m_fade.MouseButton()) {
        ShowOpacity(*this, 1);
        m_step.stop();
        m_hold.start();
    } else if (before == SplashFade::Phase::Holding) {
        HoldEnded();
    }
}

void TLOGO_FLASH::mousePressEvent(QMouseEvent*) {
    MouseButton();
}

void TLOGO_FLASH::mouseReleaseEvent(QMouseEvent*) {
    MouseButton();
}

void TLOGO_FLASH::done(int result) {
    m_step.stop();
    m_hold.stop();
    if (m_waitCursor) {
        QApplication::restoreOverrideCursor();
        m_waitCursor = false;
    }
    QDialog::done(result);
}

}  // namespace dialogs
