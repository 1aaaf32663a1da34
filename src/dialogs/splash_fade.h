#pragma once

namespace dialogs {

// The splash's fade: in by 15 every step from fully transparent, a hold at full opacity, then
// out by 10 every step until it would go below 0. A press or release of a mouse button skips
// the fade-in, or the rest of the hold.
class SplashFade {
public:
    enum class Phase { FadingIn, Holding, FadingOut, Done };

    struct Step {
        bool applyAlpha = false;  // show `alpha` now
        int alpha = 0;
        bool startHold = false;  // stop stepping and wait for the hold to end
        bool close = false;
    };

    // One tick of the step timer.
    Step Tick();
    // The hold is over: fading out begins.
    void HoldEnded();
    // A mouse button went down or up on the picture; true when the hold timer is to start.
    bool MouseButton();

    int Alpha() const { return m_alpha; }
    Phase State() const { return m_phase; }

private:
    int m_alpha = 0;
    Phase m_phase = Phase::FadingIn;
};

}  // namespace dialogs
