/*
 * Checks how the image button turns pointer events and enabling into a shown look, a fade state
 * and signals. Tests usually host a button with a small gradient picture, send it events directly,
 * and then read both the reported look and the rendered pixels, so the two cannot drift apart.
 * Setting a picture switches Ani on, so an enter starts a fade unless the test turns it off first.
 * States are numbered as in the strip: 0 normal, 1 hot, 2 pressed, 3 disabled.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "dialogs/image_button.h"
#include "image_button_test_support.h"

namespace dialogs {
namespace {

using testing::ButtonHost;
using testing::FourStates;
using testing::GradientStates;
using testing::Rendered;
using testing::SendEnter;
using testing::SendLeave;
using testing::ShowsState;
using Look = ImageButton::Look;
using Direction = ImageButton::FadeDirection;

// These are the values before a picture is set; the size and Ani change as soon as one is.
TEST(ImageButton, StartsAsAnIdle105SquareWithoutAni) {
    ImageButton button;
    EXPECT_EQ(button.size(), QSize(105, 105));
    EXPECT_FALSE(button.Ani());
    EXPECT_EQ(button.FadeLevel(), 0);
    EXPECT_EQ(button.Direction(), Direction::None);
    EXPECT_FALSE(button.Fading());
    EXPECT_EQ(button.ShownLook(), Look::Normal);
}

TEST(ImageButton, PictureSizesTheControlToOneStateAndSwitchesAniOn) {
    struct Case {
        QSize picture, control;
    };
    // The control takes a quarter of the picture's width, rounded down. 271 / 4 gives 67, so the
    // last three columns belong to no state.
    const Case cases[] = {
        {{268, 22}, {67, 22}}, {{400, 30}, {100, 30}}, {{271, 9}, {67, 9}}, {{4, 1}, {1, 1}}};
    for (const Case& c : cases) {
        // The gradient is made of whole states, so for 271 it is only 268 wide; copying the larger
        // rectangle adds the missing columns.
        ButtonHost host(GradientStates(c.picture.width() / 4, c.picture.height())
                            .copy(QRect(QPoint(0, 0), c.picture)));
        EXPECT_EQ(host.button->size(), c.control) << c.picture.width();
        EXPECT_EQ(host.button->StateSize(), c.control);
        EXPECT_TRUE(host.button->Ani());
    }
}

TEST(ImageButton, NormalStateIsTheFirstColumnsOfThePicture) {
    ButtonHost host(GradientStates(67, 22));
    ASSERT_EQ(host.button->size(), QSize(67, 22));
    const QImage shown = Rendered(*host.button);
    int mismatches = 0;
    for (int y = 0; y < 22; ++y) {
        for (int x = 0; x < 67; ++x) {
            // Both sides are masked because the rendered image and the strip may differ in the
            // unused alpha byte.
            if ((shown.pixel(x, y) & 0xffffff) != (host.button->Picture().pixel(x, y) & 0xffffff)) {
                ++mismatches;
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
    // Makes sure the match above means something: the hot state must look different from what is
    // shown.
    EXPECT_FALSE(ShowsState(*host.button, 1));
}

TEST(ImageButton, HiddenButtonPaintsNothing) {
    // All four states have the same striking colour, so drawing any of them would be noticed.
    ButtonHost host(FourStates(10, 10, [](int, int, int) { return qRgb(250, 10, 200); }));
    host.button->hide();
    // Grabbing renders a widget even while it is hidden, so the button must itself hold back its
    // picture.
    const QImage shown = Rendered(*host.button);
    int pictureColoured = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            if ((shown.pixel(x, y) & 0xffffff) == (qRgb(250, 10, 200) & 0xffffff))
                ++pictureColoured;
        }
    }
    EXPECT_EQ(pictureColoured, 0);
}

// Covers the changes that take effect at once. With Ani on, only the press is tested here, because
// an enter would start a fade.
TEST(ImageButton, PointerAndButtonShowTheirStates) {
    struct Case {
        const char* name;
        bool ani;
        std::function<void(ImageButton&)> act;
        Look look;
        int state;
    };
    const auto press = [](ImageButton& b) { QTest::mousePress(&b, Qt::LeftButton, {}, {2, 2}); };
    const Case cases[] = {
        {"at rest", false, [](ImageButton&) {}, Look::Normal, 0},
        {"enter without ani", false, SendEnter, Look::Hot, 1},
        {"enter then leave without ani", false, [](ImageButton& b) { SendEnter(b), SendLeave(b); },
         Look::Normal, 0},
        {"pressed", false, press, Look::Pressed, 2},
        {"pressed with ani", true, press, Look::Pressed, 2},
        {"disabled", false, [](ImageButton& b) { b.setEnabled(false); }, Look::Disabled, 3},
        {"disabled while hot", false, [](ImageButton& b) { SendEnter(b), b.setEnabled(false); },
         Look::Disabled, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ButtonHost host(GradientStates(20, 12));
        // Has to follow the host's SetPicture, which would switch Ani back on.
        host.button->SetAni(c.ani);
        c.act(*host.button);
        EXPECT_EQ(host.button->ShownLook(), c.look);
        // None of these actions may leave a fade running, which would soon replace the look just
        // checked.
        EXPECT_FALSE(host.button->Fading());
        EXPECT_TRUE(ShowsState(*host.button, c.state));
    }
}

// The button must neither change its look nor report a press, with or without Ani. Qt itself
// withholds mouse events from disabled widgets, but enter and leave do arrive, so the button has
// to ignore those for its look.
TEST(ImageButton, DisabledButtonIgnoresThePointer) {
    for (bool ani : {false, true}) {
        SCOPED_TRACE(ani ? "ani" : "no ani");
        ButtonHost host(GradientStates(20, 12));
        ImageButton& button = *host.button;
        button.SetAni(ani);
        button.setEnabled(false);
        QSignalSpy clicks(&button, &ImageButton::clicked);
        QSignalSpy downs(&button, &ImageButton::mouseDown);

        SendEnter(button);
        EXPECT_FALSE(button.Fading());
        QTest::mousePress(&button, Qt::LeftButton, {}, {3, 3});
        // A press that got through would have set the level to 255.
        EXPECT_EQ(button.FadeLevel(), 0);
        QTest::mouseRelease(&button, Qt::LeftButton, {}, {3, 3});
        SendLeave(button);

        EXPECT_EQ(clicks.count(), 0);
        EXPECT_EQ(downs.count(), 0);
        EXPECT_EQ(button.ShownLook(), Look::Disabled);
        EXPECT_TRUE(ShowsState(button, 3));
    }
}

// Disabling drops the fade for good. Enabling again must not resume it at the level it had
// reached, which is 20 after two steps.
TEST(ImageButton, DisablingMidFadeStopsItAndReenablingStartsAtRest) {
    ButtonHost host(GradientStates(20, 12));
    ImageButton& button = *host.button;
    SendEnter(button);
    button.FadeStep();
    button.FadeStep();
    // Without this the test could pass on a button that was not fading at all.
    ASSERT_TRUE(button.Fading());

    button.setEnabled(false);
    EXPECT_FALSE(button.Fading());
    EXPECT_EQ(button.Direction(), Direction::None);
    EXPECT_TRUE(ShowsState(button, 3));

    button.setEnabled(true);
    EXPECT_EQ(button.ShownLook(), Look::Normal);
    EXPECT_EQ(button.FadeLevel(), 0);
    EXPECT_TRUE(ShowsState(button, 0));
}

// A press wins over a running fade from any level, here 10, 40 and 120. The fade is stopped, so no
// later tick can paint a blend over the pressed picture.
TEST(ImageButton, PressInTheMiddleOfAFadeShowsPressed) {
    for (int steps : {1, 4, 12}) {
        ButtonHost host(GradientStates(20, 12));
        ImageButton& button = *host.button;
        SendEnter(button);
        for (int i = 0; i < steps; ++i) button.FadeStep();
        QTest::mousePress(&button, Qt::LeftButton, {}, {4, 4});
        EXPECT_FALSE(button.Fading()) << steps;
        EXPECT_EQ(button.Direction(), Direction::None);
        // The level jumps to the hot end, so that a leave after the release fades from full hot
        // and not from where the enter had got to.
        EXPECT_EQ(button.FadeLevel(), 255);
        EXPECT_TRUE(ShowsState(button, 2)) << steps;
    }
}

// The click depends on where the button is released, while mouseUp is reported for any release.
// The look becomes hot even for a release outside.
TEST(ImageButton, ReleaseShowsHotAndClicksOnlyOverTheControl) {
    struct Case {
        const char* name;
        QPoint release;
        int clicks;
    };
    // The control is 20 x 12, so (19, 11) is the last point inside and x = 20 is already out.
    const Case cases[] = {
        {"inside", {10, 6}, 1},     {"last pixel", {19, 11}, 1}, {"right of it", {20, 6}, 0},
        {"far away", {150, 90}, 0}, {"above", {5, -1}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ButtonHost host(GradientStates(20, 12));
        ImageButton& button = *host.button;
        QSignalSpy clicks(&button, &ImageButton::clicked);
        QSignalSpy ups(&button, &ImageButton::mouseUp);
        QTest::mousePress(&button, Qt::LeftButton, {}, {5, 5});
        QTest::mouseRelease(&button, Qt::LeftButton, {}, c.release);
        EXPECT_EQ(clicks.count(), c.clicks);
        // An ASSERT, because the next line reads the first recorded signal.
        ASSERT_EQ(ups.count(), 1);
        EXPECT_EQ(ups.at(0).at(1).toPoint(), c.release);
        EXPECT_EQ(button.ShownLook(), Look::Hot);
        EXPECT_TRUE(ShowsState(button, 1));
    }
}

// A right press is still reported through mouseDown, so the owner can react to it, but it leaves
// the look and the fade level alone.
TEST(ImageButton, OtherButtonsNeitherPressNorClick) {
    ButtonHost host(GradientStates(20, 12));
    ImageButton& button = *host.button;
    QSignalSpy clicks(&button, &ImageButton::clicked);
    QSignalSpy downs(&button, &ImageButton::mouseDown);
    QTest::mousePress(&button, Qt::RightButton, {}, {5, 5});
    EXPECT_EQ(button.ShownLook(), Look::Normal);
    EXPECT_EQ(button.FadeLevel(), 0);
    QTest::mouseRelease(&button, Qt::RightButton, {}, {5, 5});
    EXPECT_EQ(clicks.count(), 0);
    ASSERT_EQ(downs.count(), 1);
    EXPECT_EQ(downs.at(0).at(0).value<Qt::MouseButton>(), Qt::RightButton);
}

// Positions are relative to the control and are passed on unclamped, so negative or too large
// values reach the receiver during a drag.
TEST(ImageButton, MouseSignalsCarryThePointerPosition) {
    ButtonHost host(GradientStates(20, 12));
    ImageButton& button = *host.button;
    QSignalSpy downs(&button, &ImageButton::mouseDown);
    QSignalSpy moves(&button, &ImageButton::mouseMove);
    QSignalSpy ups(&button, &ImageButton::mouseUp);

    QTest::mousePress(&button, Qt::LeftButton, {}, {3, 4});
    // Built by hand to set both button fields: in a move no button causes the event, so that field
    // is NoButton, while the held left button is in the second one.
    QMouseEvent drag(QEvent::MouseMove, QPointF(-7, 9), QPointF(-7, 9), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&button, &drag);
    QTest::mouseRelease(&button, Qt::LeftButton, {}, {25, 9});

    ASSERT_EQ(downs.count(), 1);
    EXPECT_EQ(downs.at(0).at(0).value<Qt::MouseButton>(), Qt::LeftButton);
    EXPECT_EQ(downs.at(0).at(1).toPoint(), QPoint(3, 4));
    ASSERT_EQ(moves.count(), 1);
    // A move reports the set of held buttons, unlike mouseDown, which reports the single button
    // that was pressed.
    EXPECT_EQ(moves.at(0).at(0).value<Qt::MouseButtons>(), Qt::MouseButtons(Qt::LeftButton));
    EXPECT_EQ(moves.at(0).at(1).toPoint(), QPoint(-7, 9));
    ASSERT_EQ(ups.count(), 1);
    EXPECT_EQ(ups.at(0).at(1).toPoint(), QPoint(25, 9));
}

// The two signals do not depend on enabling, although a disabled button keeps its disabled look.
TEST(ImageButton, EnterAndLeaveAreReportedInEveryState) {
    for (bool enabled : {true, false}) {
        ButtonHost host(GradientStates(20, 12));
        host.button->setEnabled(enabled);
        QSignalSpy enters(host.button, &ImageButton::mouseEnter);
        QSignalSpy leaves(host.button, &ImageButton::mouseLeave);
        SendEnter(*host.button);
        SendLeave(*host.button);
        EXPECT_EQ(enters.count(), 1) << enabled;
        EXPECT_EQ(leaves.count(), 1) << enabled;
    }
}

TEST(ImageButton, EnterWithAniStartsAFadeInsteadOfAJump) {
    ButtonHost host(GradientStates(20, 12));
    ImageButton& button = *host.button;
    ASSERT_TRUE(button.Ani());
    SendEnter(button);
    EXPECT_TRUE(button.Fading());
    EXPECT_EQ(button.Direction(), Direction::TowardsHot);
    // The fade has started but its level is still 0, so the normal picture stays until the first
    // step.
    EXPECT_TRUE(ShowsState(button, 0)) << "nothing changes before the first tick";
}

}  // namespace
}  // namespace dialogs
