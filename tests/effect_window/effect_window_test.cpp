/*
 * Checks what the effect window does with the shared effect settings from showing to closing.
 * Showing copies the current values into the controls and keeps a backup; sliders, toggles and the
 * reset buttons then write straight into the settings. OK leaves those values in place, while
 * Cancel puts the backup back. Tests that need starting values must therefore set them before
 * opening the clip, or the controls and the backup will not have them.
 */
#include <QLabel>

#include "effect_window_fixture.h"
#include "support/wait_until.h"

namespace {

using effect_window::EffectKind;

TEST_F(EffectWindowTest, ShowingPutsEveryControlAtRestAndShowsTheFirstFrame) {
    // Values other than 0 show that opening reads the settings and does not clear them. The
    // vertical mirror being on is why Image_cz2, not Image_cz1, is expected to be visible below.
    effects.EffectSettings.Brightness = -40;
    effects.EffectSettings.MirrorVertical = 1;
    OpenClip(test_clips::Clip::GreyRamp);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Effect"));
    EXPECT_EQ(SeekLeft(), 38);
    EXPECT_EQ(Find<QLabel>("JD_WIDTH")->width(), 0);
    EXPECT_EQ(window->ChosenEffect(), EffectKind::Brightness);
    EXPECT_FALSE(EffectButton(EffectKind::Brightness)->isEnabled());
    for (EffectKind kind : effect_window::kAllEffects) {
        // A disabled button marks the chosen effect, so exactly one may be disabled.
        EXPECT_EQ(EffectButton(kind)->isEnabled(), kind != EffectKind::Brightness)
            << static_cast<int>(kind);
    }
    // The thumb and the number follow Brightness's current value.
    EXPECT_EQ(ThumbLeft(), 316 - 33);
    EXPECT_EQ(Text("Label1"), QStringLiteral("-40"));
    EXPECT_EQ(Text("EffectName"), QStringLiteral("Brightness"));
    EXPECT_TRUE(Button("Play_Button")->isVisible());
    EXPECT_FALSE(Button("Pause_Button")->isVisible());
    EXPECT_FALSE(Button("Image_cz1")->isVisible());
    EXPECT_TRUE(Button("Image_cz2")->isVisible());
    EXPECT_EQ(FrameGrey(), test_clips::GreyRampLevel(0));
    EXPECT_EQ(window->EffectFrame().size(), window->OriginalFrame().size());
}

TEST_F(EffectWindowTest, CancelPutsBackTheValuesOfTheShowing) {
    effects.EffectSettings.Brightness = 37;
    effects.EffectSettings.Noise = 12;
    // A copy by value, taken before the window is shown; a reference would change along with the
    // settings and the last check would prove nothing.
    const effects::TEffectSettings before = effects.EffectSettings;
    OpenClip(test_clips::Clip::H264Aac);
    // Subtracting the current place makes the drag end at 398 wherever the thumb started, here
    // right of the middle because Brightness is 37. From the zero at 316 that is 82 pixels, which
    // stands for 101.
    DragEffectThumb(398 - ThumbLeft());
    ASSERT_EQ(effects.EffectSettings.Brightness, 101);
    Click("Image_sp1");
    Click("RESETALL_BUTTON");
    // After the full reset Brightness and Noise are 0 instead of 37 and 12, so Cancel has
    // something to restore, including a value whose slider was never touched.
    ASSERT_NE(effects.EffectSettings, before);
    Click("CANCEL_BUTTON");
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Rejected);
    EXPECT_EQ(effects.EffectSettings, before);
}

TEST_F(EffectWindowTest, OkKeepsTheValues) {
    OpenClip(test_clips::Clip::H264Aac);
    DragEffectThumb(398 - ThumbLeft());
    Click("OK_BUTTON");
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_EQ(effects.EffectSettings.Brightness, 101);
}

TEST_F(EffectWindowTest, EachShowingTakesAFreshBackup) {
    OpenClip(test_clips::Clip::H264Aac);
    DragEffectThumb(-100);
    // The thumb went from 316 to 216, so this is a negative value, different from the 0 of the
    // first showing.
    const int32_t kept = effects.EffectSettings.Brightness;
    Click("OK_BUTTON");
    // The same window is shown again without reopening the clip. A backup made only once would
    // still hold 0, and Cancel would then bring back 0 instead of the value kept by OK.
    window->show();
    DragEffectThumb(150);
    ASSERT_NE(effects.EffectSettings.Brightness, kept);
    Click("CANCEL_BUTTON");
    EXPECT_EQ(effects.EffectSettings.Brightness, kept);
}

TEST_F(EffectWindowTest, ChoosingAnEffectDisablesItsButtonAndMovesTheThumbToItsValue) {
    effects.EffectSettings.Mosaic = 10;
    OpenClip(test_clips::Clip::H264Aac);
    Choose(EffectKind::Mosaic);
    EXPECT_EQ(window->ChosenEffect(), EffectKind::Mosaic);
    EXPECT_FALSE(EffectButton(EffectKind::Mosaic)->isEnabled());
    EXPECT_TRUE(EffectButton(EffectKind::Brightness)->isEnabled());
    // Chosen, not unavailable: it shows pressed, the one chosen before shows as usual again.
    using Look = dialogs::ImageButton::Look;
    // The button is disabled, yet it must not take a greyed look, so the look is checked apart
    // from isEnabled().
    EXPECT_EQ(EffectButton(EffectKind::Mosaic)->ShownLook(), Look::Pressed);
    EXPECT_EQ(EffectButton(EffectKind::Brightness)->ShownLook(), Look::Normal);
    EXPECT_EQ(ThumbLeft(), 150);
    EXPECT_EQ(Text("Label1"), QStringLiteral("10"));
    EXPECT_EQ(Text("EffectName"), QStringLiteral("Mosaic"));
    // The mark shares its left edge with the chosen button, so it has to move with each choice.
    EXPECT_EQ(Find<QLabel>("ChosenMark")->x(), EffectButton(EffectKind::Mosaic)->x());
}

struct ResetRow {
    const char* name;
    EffectKind kind;
    int32_t value;
    // Where the thumb stands at value 0: 316, mid-track, for effects that go both ways, and 108,
    // the left end, for those that start at 0.
    int32_t restThumb;
};

class EffectWindowResetTest : public EffectWindowTest,
                              public ::testing::WithParamInterface<ResetRow> {};

TEST_P(EffectWindowResetTest, ResetPutsTheChosenEffectBackToZero) {
    const ResetRow& row = GetParam();
    // ValueOf returns a reference into the settings, so one line can set whichever field the row
    // names.
    effect_window::ValueOf(effects.EffectSettings, row.kind) = row.value;
    effects.EffectSettings.Noise = 5;
    OpenClip(test_clips::Clip::H264Aac);
    Choose(row.kind);
    // The thumb must start away from rest, or its place after the reset would show nothing.
    ASSERT_NE(ThumbLeft(), row.restThumb);
    Click("RESET_BUTTON");
    EXPECT_EQ(effect_window::ValueOf(effects.EffectSettings, row.kind), 0);
    EXPECT_EQ(ThumbLeft(), row.restThumb);
    EXPECT_EQ(Text("Label1"), QStringLiteral("0"));
    // Noise stands by as an effect that was not chosen: RESET_BUTTON may clear it only in the row
    // where it is the chosen one.
    EXPECT_EQ(effects.EffectSettings.Noise, row.kind == EffectKind::Noise ? 0 : 5);
}

INSTANTIATE_TEST_SUITE_P(Effects, EffectWindowResetTest,
                         ::testing::Values(ResetRow{"Contrast", EffectKind::Contrast, 90, 316},
                                           ResetRow{"Saturation", EffectKind::Saturation, -9, 316},
                                           ResetRow{"Blur", EffectKind::Blur, 4, 108},
                                           ResetRow{"Noise", EffectKind::Noise, 80, 108},
                                           ResetRow{"OldFilm", EffectKind::OldFilm, 3, 108}),
                         RowName());

TEST_F(EffectWindowTest, ResetAllClearsEveryValueAndShowsBothTogglesOff) {
    OpenClip(test_clips::Clip::H264Aac);
    Click("Image_sp1");
    Click("Image_cz1");
    // Both toggles must be on first, or finding them off after the reset would mean nothing.
    ASSERT_TRUE(Button("Image_sp2")->isVisible());
    ASSERT_TRUE(Button("Image_cz2")->isVisible());
    Choose(EffectKind::Sharpen);
    DragEffectThumb(200);
    Click("RESETALL_BUTTON");
    // Comparing with a fresh struct covers the mirrors and the effects that are not chosen, which
    // the slider does not show.
    EXPECT_EQ(effects.EffectSettings, effects::TEffectSettings{});
    EXPECT_TRUE(Button("Image_sp1")->isVisible());
    EXPECT_FALSE(Button("Image_sp2")->isVisible());
    EXPECT_TRUE(Button("Image_cz1")->isVisible());
    EXPECT_FALSE(Button("Image_cz2")->isVisible());
    // Sharpen is still the chosen effect, so the thumb returns to its rest at the left end, not to
    // the middle as for Brightness.
    EXPECT_EQ(ThumbLeft(), 108);
    EXPECT_EQ(Text("Label1"), QStringLiteral("0"));
}

// A toggle is two pictures in turn: offPicture shows while the value is 0 and switches it on,
// onPicture shows while it is 1 and switches it off.
struct ToggleRow {
    const char* name;
    const char* offPicture;
    const char* onPicture;
    // A pointer to member, so the same test can read either mirror's field from the live settings.
    int32_t effects::TEffectSettings::*field;
};

class EffectWindowToggleTest : public EffectWindowTest,
                               public ::testing::WithParamInterface<ToggleRow> {};

TEST_P(EffectWindowToggleTest, TogglesSwitchTheirValueAndTheirPicture) {
    const ToggleRow& row = GetParam();
    OpenClip(test_clips::Clip::H264Aac);
    Click(row.offPicture);
    EXPECT_EQ(effects.EffectSettings.*row.field, 1);
    EXPECT_FALSE(Button(row.offPicture)->isVisible());
    EXPECT_TRUE(Button(row.onPicture)->isVisible());
    // The preview must already be redrawn when the click returns; nothing here asks for a new
    // frame.
    EXPECT_EQ(window->EffectFrame().convertToFormat(QImage::Format_RGB32),
              BatchResultOf(window->OriginalFrame(), 0));
    Click(row.onPicture);
    EXPECT_EQ(effects.EffectSettings.*row.field, 0);
    EXPECT_TRUE(Button(row.offPicture)->isVisible());
    EXPECT_FALSE(Button(row.onPicture)->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Toggles, EffectWindowToggleTest,
                         ::testing::Values(ToggleRow{"Mirror", "Image_sp1", "Image_sp2",
                                                     &effects::TEffectSettings::MirrorHorizontal},
                                           ToggleRow{"Flip", "Image_cz1", "Image_cz2",
                                                     &effects::TEffectSettings::MirrorVertical}),
                         RowName());

TEST_F(EffectWindowTest, AVideoThatDoesNotOpenEndsTheWindowWithATip) {
    Open(test_clips::Folder() + QStringLiteral("/no such video.mp4"), -1);
    // Opening returns before the failure is reported. The tip and the closing come later from the
    // event loop, so the test has to wait for the window to disappear.
    EXPECT_TRUE(dialogs.messages.isEmpty());
    ASSERT_TRUE(WaitUntil([&] { return !window->isVisible(); }));
    // Exactly one tip, and an ASSERT because the lines below index the list.
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].caption, QStringLiteral("Tips"));
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("Open File Error!"));
    EXPECT_FALSE(decoder.IsOpen());
}

}  // namespace
