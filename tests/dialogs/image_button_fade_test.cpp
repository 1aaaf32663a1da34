/*
 * Follows the fade between the normal and hot states step by step. An enter or leave event sets
 * the direction, and FadeStep then draws the blend at the current level and moves the level by 10,
 * until a final step shows the plain end state. Most tests call FadeStep themselves and run no
 * event loop between steps, so the levels are exact; the last one lets the real timer do the work.
 * Expected pixels are computed from the button's own picture.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <string>

#include "dialogs/image_button.h"
#include "image_button_test_support.h"

namespace dialogs {
namespace {

using testing::BlendedChannel;
using testing::ButtonHost;
using testing::FourStates;
using testing::GradientStates;
using testing::Rendered;
using testing::SendEnter;
using testing::SendLeave;
using testing::ShowsState;
using Look = ImageButton::Look;
using Direction = ImageButton::FadeDirection;

// Channel pairs (normal, hot) laid out one per column, red, green and blue each
// taking a different pair so that rising, falling and equal channels all appear.
struct Pair {
    int normal, hot;
};
constexpr Pair kPairs[] = {{0, 255},   {255, 0},   {200, 13}, {13, 200},
                           {100, 101}, {101, 100}, {77, 77},  {254, 1}};
// Doubles as the state width of the picture, one column per pair, and as the modulus that wraps
// the channel offsets.
constexpr int kPairCount = static_cast<int>(std::size(kPairs));

// Column 0 takes red from pair 0, green from pair 3 and blue from pair 5. The pressed and disabled
// states are plain 128 grey, so showing one of them by mistake would not pass as a blend.
QImage PairPicture() {
    return FourStates(kPairCount, 2, [](int state, int x, int) {
        const auto pick = [state](const Pair& p) {
            return state == 0 ? p.normal : state == 1 ? p.hot : 128;
        };
        return qRgb(pick(kPairs[x]), pick(kPairs[(x + 3) % kPairCount]),
                    pick(kPairs[(x + 5) % kPairCount]));
    });
}

// Whether every pixel shows the normal state blended towards the hot one at `level`.
bool ShowsBlendAt(ImageButton& button, int level) {
    const QImage shown = Rendered(button);
    const QImage& picture = button.Picture();
    const int width = button.StateSize().width();
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            // The hot state follows the normal one directly in the strip, so its matching pixel is
            // one state width to the right.
            const QRgb n = picture.pixel(x, y), h = picture.pixel(width + x, y);
            const QRgb expected = qRgb(BlendedChannel(qRed(n), qRed(h), level),
                                       BlendedChannel(qGreen(n), qGreen(h), level),
                                       BlendedChannel(qBlue(n), qBlue(h), level));
            // The mask drops the alpha byte, so only the colours are compared.
            if ((shown.pixel(x, y) & 0xffffff) != (expected & 0xffffff)) return false;
        }
    }
    return true;
}

// Puts an Ani button at rest in the hot state: pressed and released over it.
void MakeHot(ImageButton& button) {
    // A press ends at level 255 without a fade, so this reaches the hot state without going
    // through the 26 steps an enter would need.
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(1, 1));
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(1, 1));
}

TEST(ImageButtonFade, RunsTwentySixStepsInEitherDirection) {
    struct Case {
        const char* name;
        bool startHot;  // at rest hot, then leave; otherwise at rest normal, then enter
        int firstLevel, levelStep;
        Direction direction;
        Look endLook;
        int endLevel;
        int endState;
    };
    // Rising runs 0, 10, ... 250 and falling runs 255, 245, ... 5. In both cases 25 steps draw
    // blends and one more ends the fade.
    const Case cases[] = {
        {"towards hot", false, 0, 10, Direction::TowardsHot, Look::Hot, 255, 1},
        {"towards normal", true, 255, -10, Direction::TowardsNormal, Look::Normal, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ButtonHost host(PairPicture());
        ImageButton& button = *host.button;
        if (c.startHot) {
            MakeHot(button);
            SendLeave(button);
        } else {
            SendEnter(button);
        }
        EXPECT_EQ(button.Direction(), c.direction);
        EXPECT_TRUE(button.Fading());

        for (int step = 0; step < 25; ++step) {
            const int level = c.firstLevel + step * c.levelStep;
            // The level must be checked before the step, because FadeStep draws at the present
            // level and then advances it. The blend below is therefore compared with the old
            // level.
            ASSERT_EQ(button.FadeLevel(), level) << "step " << step;
            button.FadeStep();
            EXPECT_EQ(button.ShownLook(), Look::Blend) << "step " << step;
            EXPECT_TRUE(ShowsBlendAt(button, level)) << "level " << level;
            EXPECT_TRUE(button.Fading());
        }
        // The level is now 250 or 5, and another 10 would pass the end of the range.
        EXPECT_EQ(button.FadeLevel(), c.firstLevel + 25 * c.levelStep);
        button.FadeStep();  // the 26th step ends the fade
        EXPECT_EQ(button.ShownLook(), c.endLook);
        EXPECT_EQ(button.FadeLevel(), c.endLevel);
        EXPECT_EQ(button.Direction(), Direction::None);
        EXPECT_FALSE(button.Fading());
        // At the end the picture's own state is shown, not a blend at 255, which would leave a
        // rising channel one short: 0 towards 255 gives 254.
        EXPECT_TRUE(ShowsState(button, c.endState));
    }
}

TEST(ImageButtonFade, BlendFloorsEveryChannelAtEveryLevelDrawn) {
    ButtonHost host(PairPicture());
    ImageButton& button = *host.button;
    SendEnter(button);
    while (button.Fading()) {
        // Must be read before the step changes it.
        const int level = button.FadeLevel();
        button.FadeStep();
        // The step that ends the fade shows a plain state, so there is no blend to compare for it.
        if (button.Fading()) {
            EXPECT_TRUE(ShowsBlendAt(button, level)) << "rising " << level;
        }
    }
    SendLeave(button);  // from 255: odd levels 255, 245, ... 5
    while (button.Fading()) {
        const int level = button.FadeLevel();
        button.FadeStep();
        if (button.Fading()) {
            EXPECT_TRUE(ShowsBlendAt(button, level)) << "falling " << level;
        }
    }
    EXPECT_EQ(button.ShownLook(), Look::Normal);
}

// Turning round must keep the level, or the picture would jump. After 5 steps the level is 50; the
// way back draws 50, 40, 30, 20 and 10, and a sixth step at level 0 ends it.
TEST(ImageButtonFade, ReversingContinuesFromTheLevelReached) {
    struct Case {
        const char* name;
        int stepsBefore;        // steps towards hot before the pointer leaves
        int stepsBackToNormal;  // steps of the return, the last one ending it
    };
    const Case cases[] = {{"early", 1, 2}, {"halfway", 5, 6}, {"late", 20, 21}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ButtonHost host(GradientStates(12, 6));
        ImageButton& button = *host.button;
        SendEnter(button);
        for (int i = 0; i < c.stepsBefore; ++i) button.FadeStep();
        const int reached = button.FadeLevel();
        EXPECT_EQ(reached, c.stepsBefore * 10);

        SendLeave(button);
        EXPECT_EQ(button.Direction(), Direction::TowardsNormal);
        EXPECT_EQ(button.FadeLevel(), reached);
        button.FadeStep();
        EXPECT_TRUE(ShowsBlendAt(button, reached)) << "no jump on reversal";
        EXPECT_EQ(button.FadeLevel(), reached - 10);

        // Starts at 1 because the first step back was already taken above.
        int steps = 1;
        while (button.Fading()) button.FadeStep(), ++steps;
        EXPECT_EQ(steps, c.stepsBackToNormal);
        EXPECT_EQ(button.ShownLook(), Look::Normal);
        EXPECT_EQ(button.FadeLevel(), 0);
    }
}

// FadeStep may be called while the button is at rest, and must then leave the level, the look and
// the pixels as they are.
TEST(ImageButtonFade, StepWithoutAFadeChangesNothing) {
    ButtonHost host(GradientStates(10, 10));
    ImageButton& button = *host.button;
    button.FadeStep();
    EXPECT_EQ(button.FadeLevel(), 0);
    EXPECT_EQ(button.ShownLook(), Look::Normal);
    EXPECT_TRUE(ShowsState(button, 0));
}

TEST(ImageButtonFade, TimerTicksEveryTenMillisecondsUntilTheFadeEnds) {
    // This button has no host window and is never shown, so the fade must run without the control
    // being visible.
    ImageButton button;
    button.SetPicture(GradientStates(10, 10));
    EXPECT_EQ(button.FadeIntervalMs(), 10);
    SendEnter(button);
    // Each wait returns after at least one event; the timer's ticks end the fade.
    for (int i = 0; i < 1000 && button.Fading(); ++i) {
        // Waits for events instead of spinning, so the bound of 1000 rounds leaves ample room for
        // the 26 ticks. If the fade never ended, the check below would fail once the rounds were
        // used up.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    EXPECT_FALSE(button.Fading());
    EXPECT_EQ(button.ShownLook(), Look::Hot);
    EXPECT_EQ(button.FadeLevel(), 255);
}

}  // namespace
}  // namespace dialogs
