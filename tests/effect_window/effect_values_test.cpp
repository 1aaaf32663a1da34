/*
 * Checks that EffectValues edits the caller's live settings in place, one chosen effect at a time,
 * and can put them back. Begin has to come before RestoreBackup, as it takes the copy of the
 * settings that the restore writes back. Changes through the thumb or a reset go straight to live,
 * so the tests compare that object as a whole.
 */
#include "effect_window/effect_values.h"

#include <gtest/gtest.h>

namespace {

using effect_window::EffectKind;
using effect_window::EffectValues;

effects::TEffectSettings SomeSettings() {
    effects::TEffectSettings s;
    s.MirrorVertical = 1;
    s.Brightness = -40;
    s.Blur = 3;
    s.Noise = 90;
    return s;
}

TEST(EffectValuesTest, BeginChoosesBrightnessAndBacksUpEveryValue) {
    effects::TEffectSettings live = SomeSettings();
    EffectValues values(live);
    values.Choose(EffectKind::Noise);
    values.Begin();
    EXPECT_EQ(values.Chosen(), EffectKind::Brightness);
    EXPECT_EQ(values.Backup(), SomeSettings());
    EXPECT_EQ(values.ChosenValue(), -40);
    // -40 * 208 / 255 is -32.6, rounded to 33 pixels left of the zero at 316.
    EXPECT_EQ(values.ChosenThumb(), 316 - 33);
}

TEST(EffectValuesTest, RestoreBackupPutsAllElevenValuesBack) {
    effects::TEffectSettings live = SomeSettings();
    EffectValues values(live);
    values.Begin();
    values.SetMirrorHorizontal(true);
    values.SetChosenFromThumb(398);
    values.Choose(EffectKind::OldFilm);
    values.SetChosenFromThumb(274);
    values.ResetAll();
    values.Choose(EffectKind::Mosaic);
    values.SetChosenFromThumb(150);
    // Makes sure the steps above left a difference, as otherwise the restore would pass without
    // doing anything.
    ASSERT_NE(live, SomeSettings());
    values.RestoreBackup();
    EXPECT_EQ(live, SomeSettings());
}

TEST(EffectValuesTest, ThumbChangesOnlyTheChosenEffect) {
    effects::TEffectSettings live = SomeSettings();
    EffectValues values(live);
    values.Choose(EffectKind::Contrast);
    EXPECT_TRUE(values.SetChosenFromThumb(398));
    // The return value tells whether the value changed: 398 gives 101 the first time and the same
    // 101 the second.
    EXPECT_FALSE(values.SetChosenFromThumb(398));
    effects::TEffectSettings expected = SomeSettings();
    expected.Contrast = 101;
    EXPECT_EQ(live, expected);
}

TEST(EffectValuesTest, ResetClearsTheChosenEffectOnly) {
    effects::TEffectSettings live = SomeSettings();
    EffectValues values(live);
    values.Choose(EffectKind::Blur);
    values.ResetChosen();
    effects::TEffectSettings expected = SomeSettings();
    expected.Blur = 0;
    EXPECT_EQ(live, expected);
    EXPECT_EQ(values.ChosenThumb(), 108);
}

TEST(EffectValuesTest, ResetAllClearsMirrorsToo) {
    effects::TEffectSettings live = SomeSettings();
    EffectValues values(live);
    // SomeSettings has the vertical mirror on already, so both are set before the reset.
    values.SetMirrorHorizontal(true);
    values.ResetAll();
    EXPECT_EQ(live, effects::TEffectSettings{});
    EXPECT_FALSE(values.MirroredHorizontally());
    EXPECT_FALSE(values.MirroredVertically());
}

TEST(EffectValuesTest, OnlyTheChosenButtonIsDisabled) {
    effects::TEffectSettings live;
    EffectValues values(live);
    values.Choose(EffectKind::Sharpen);
    for (EffectKind kind : effect_window::kAllEffects) {
        EXPECT_EQ(values.ButtonEnabled(kind), kind != EffectKind::Sharpen)
            << static_cast<int>(kind);
    }
}

}  // namespace
