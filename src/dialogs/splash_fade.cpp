/*
 * Steps the splash's opacity as a small state machine without timers or windows; the caller acts
 * on the Step it gets back.
 */
#include "dialogs/splash_fade.h"

namespace dialogs {

SplashFade::Step SplashFade::Tick() {
    Step step;
    if (m_phase == Phase::Holding || m_phase == Phase::Done) return step;
    // After showing 255 the value stands at 270, so the next tick only starts the hold.
    if (m_alpha >= 256) {
        m_alpha = 255;
        m_phase = Phase::Holding;
        step.startHold = true;
        return step;
    }
    step.applyAlpha = true;
    step.alpha = m_alpha;
    m_alpha += m_phase == Phase::FadingIn ? 15 : -10;
    // Fading out ends with 5 shown and close set in the same step.
    if (m_alpha < 0) {
        m_phase = Phase::Done;
        step.close = true;
    }
    return step;
}

void SplashFade::HoldEnded() {
    if (m_phase == Phase::Holding) m_phase = Phase::FadingOut;
}

bool SplashFade::MouseButton() {
    if (m_phase == Phase::FadingIn) {
        m_alpha = 255;
        m_phase = Phase::Holding;
        return true;
    }
    HoldEnded();
    return false;
}

}  // namespace dialogs
