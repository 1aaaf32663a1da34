/*
 * Tests the splash screen in two layers: the fade logic alone, driven by explicit ticks, and the
 * real window running on its timers. The fade goes from fading in to holding, to fading out, to
 * done; ticks move it through the fades, while the end of the hold or a mouse button moves it on
 * from holding.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <vector>

#include "dialogs/splash_fade.h"
#include "dialogs/splash_window.h"
#include "support/wait_until.h"

namespace {

using dialogs::SplashFade;

// Ticks until the fade asks for the hold or to close; the alpha values it showed.
std::vector<int> ShownUntilItStops(SplashFade& fade) {
    std::vector<int> shown;
    // The limit of 100 ticks ends the loop even if the fade never asks to stop; the longest fade
    // expected here takes 26.
    for (int guard = 0; guard < 100; ++guard) {
        const SplashFade::Step step = fade.Tick();
        if (step.applyAlpha) shown.push_back(step.alpha);
        if (step.startHold || step.close) break;
    }
    return shown;
}

// Both ends are included when the steps hit them, and the sign of the step picks the direction.
// The step must not be zero, or the loop could run forever.
std::vector<int> Range(int from, int to, int step) {
    std::vector<int> values;
    for (int v = from; step > 0 ? v <= to : v >= to; v += step) values.push_back(v);
    return values;
}

TEST(SplashFade, FadesInByFifteenHoldsAndFadesOutByTen) {
    SplashFade fade;
    EXPECT_EQ(ShownUntilItStops(fade), Range(0, 255, 15));  // 18 steps
    EXPECT_EQ(fade.State(), SplashFade::Phase::Holding);
    // Holding: the step timer is off, and a stray tick shows nothing.
    EXPECT_FALSE(fade.Tick().applyAlpha);
    fade.HoldEnded();
    EXPECT_EQ(ShownUntilItStops(fade), Range(255, 5, -10));  // 26 steps
    EXPECT_EQ(fade.State(), SplashFade::Phase::Done);
}

TEST(SplashFade, AClickDuringTheFadeInSkipsStraightToTheFadeOut) {
    SplashFade fade;
    fade.Tick();
    fade.Tick();
    // The press makes it opaque and holds; the release ends the hold at once.
    EXPECT_TRUE(fade.MouseButton());
    EXPECT_EQ(fade.Alpha(), 255);
    EXPECT_EQ(fade.State(), SplashFade::Phase::Holding);
    EXPECT_FALSE(fade.MouseButton());
    EXPECT_EQ(fade.State(), SplashFade::Phase::FadingOut);
    EXPECT_EQ(ShownUntilItStops(fade), Range(255, 5, -10));
}

TEST(SplashFade, AClickWhileFadingOutChangesNothing) {
    SplashFade fade;
    ShownUntilItStops(fade);
    fade.HoldEnded();
    fade.Tick();
    EXPECT_FALSE(fade.MouseButton());
    EXPECT_EQ(fade.State(), SplashFade::Phase::FadingOut);
    // The first tick of the fade-out shows 255 and then lowers the stored value by 10, so one tick
    // leaves 245.
    EXPECT_EQ(fade.Alpha(), 245);
}

TEST(SplashWindow, ClosesByItselfAndSoonerOnAClick) {
    for (const bool click : {false, true}) {
        dialogs::TLOGO_FLASH splash(QStringLiteral("1.2.3"));
        splash.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&splash));
        // The picture is saved only when the environment variable names a target, and only in the
        // pass without a click.
        if (const QByteArray target = qgetenv("TESSALON_SCREENSHOT"); !target.isEmpty() && !click) {
            EXPECT_TRUE(splash.grab().save(QString::fromLocal8Bit(target)));
        }
        if (click) {
            QTest::mouseClick(&splash, Qt::LeftButton);
            EXPECT_EQ(splash.Fade().State(), SplashFade::Phase::FadingOut);
        }
        EXPECT_TRUE(WaitUntil([&] { return !splash.isVisible(); })) << click;
        EXPECT_EQ(splash.result(), QDialog::Accepted);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

}  // namespace
