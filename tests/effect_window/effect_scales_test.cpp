/*
 * Pins down the conversion between an effect's value and the x of its slider thumb, which runs
 * from 108 to 524. Brightness, contrast and saturation have zero in the middle, at 316, and reach
 * 255 either way; the others start from zero at 108 and reach 10, 100 or 255. The two directions
 * round separately and are not exact inverses, so each has its own table, and a sweep over the
 * whole slider checks that both stay in range. The last table ties the effects to their settings
 * fields and button texts.
 */
#include "effect_window/effect_scales.h"

#include <gtest/gtest.h>

#include <QString>

#include "support/table_rows.h"

namespace {

using effect_window::EffectKind;

// Shared by both directions: ValueOfThumbTest reads thumb and expects value, ThumbOfValueTest the
// reverse.
struct ScaleRow {
    const char* name;
    EffectKind kind;
    int32_t thumb;
    int32_t value;
};

// Places where the value from the thumb is known: the ends, the zero, and roundings.
class ValueOfThumbTest : public ::testing::TestWithParam<ScaleRow> {};

// Right of the middle a pixel is worth 255 / 208, about 1.23: 82 pixels give 100.5 and so 101, 81
// give 99.3 and so 99. The one-sided scales spread their highest value over 416 pixels, so a blur
// step is 41.6 wide and the value turns from 0 to 1 between 20 pixels (0.48) and 21 (0.505).
TEST_P(ValueOfThumbTest, GivesTheValue) {
    const ScaleRow& row = GetParam();
    EXPECT_EQ(effect_window::ValueOfThumb(row.kind, row.thumb), row.value);
}

INSTANTIATE_TEST_SUITE_P(
    Places, ValueOfThumbTest,
    ::testing::Values(ScaleRow{"BrightnessLeftEnd", EffectKind::Brightness, 108, -255},
                      ScaleRow{"BrightnessZero", EffectKind::Brightness, 316, 0},
                      ScaleRow{"BrightnessRightEnd", EffectKind::Brightness, 524, 255},
                      ScaleRow{"Brightness82Right", EffectKind::Brightness, 398, 101},
                      ScaleRow{"Brightness81Right", EffectKind::Brightness, 397, 99},
                      ScaleRow{"ContrastLeftOfZero", EffectKind::Contrast, 315, -1},
                      ScaleRow{"SaturationRightEnd", EffectKind::Saturation, 524, 255},
                      ScaleRow{"MosaicZero", EffectKind::Mosaic, 108, 0},
                      ScaleRow{"MosaicFourPixels", EffectKind::Mosaic, 112, 1},
                      ScaleRow{"MosaicRightEnd", EffectKind::Mosaic, 524, 100},
                      ScaleRow{"BlurZero", EffectKind::Blur, 108, 0},
                      ScaleRow{"BlurBelowHalfStep", EffectKind::Blur, 128, 0},
                      ScaleRow{"BlurPastHalfStep", EffectKind::Blur, 129, 1},
                      ScaleRow{"SharpenRightEnd", EffectKind::Sharpen, 524, 10},
                      ScaleRow{"EmbossThree", EffectKind::Emboss, 232, 3},
                      ScaleRow{"OldFilmFour", EffectKind::OldFilm, 274, 4},
                      ScaleRow{"NoiseRightEnd", EffectKind::Noise, 524, 255},
                      ScaleRow{"NoiseOneLeftOfEnd", EffectKind::Noise, 523, 254}),
    RowName());

class ThumbOfValueTest : public ::testing::TestWithParam<ScaleRow> {};

// Brightness 100 lies 100 * 208 / 255 = 81.6, so 82 pixels right of 316, at 398, a place that
// reads back as 101. The one-sided scales use 415 pixels in this direction, which puts mosaic 1 at
// 108 + 4 = 112 and the highest value at 523, one short of the right end.
TEST_P(ThumbOfValueTest, GivesThePlace) {
    const ScaleRow& row = GetParam();
    EXPECT_EQ(effect_window::ThumbOfValue(row.kind, row.value), row.thumb);
}

INSTANTIATE_TEST_SUITE_P(
    Values, ThumbOfValueTest,
    ::testing::Values(ScaleRow{"BrightnessLowest", EffectKind::Brightness, 108, -255},
                      ScaleRow{"BrightnessZero", EffectKind::Brightness, 316, 0},
                      ScaleRow{"Brightness100", EffectKind::Brightness, 398, 100},
                      ScaleRow{"ContrastHighest", EffectKind::Contrast, 524, 255},
                      ScaleRow{"MosaicOne", EffectKind::Mosaic, 112, 1},
                      ScaleRow{"MosaicHundred", EffectKind::Mosaic, 523, 100},
                      // 41.5 and 124.5 pixels: ties go to the even neighbour.
                      ScaleRow{"BlurOneTieToEven", EffectKind::Blur, 150, 1},
                      ScaleRow{"SharpenThreeTieToEven", EffectKind::Sharpen, 232, 3},
                      ScaleRow{"OldFilmFour", EffectKind::OldFilm, 274, 4},
                      ScaleRow{"EmbossTen", EffectKind::Emboss, 523, 10},
                      ScaleRow{"NoiseZero", EffectKind::Noise, 108, 0},
                      ScaleRow{"NoiseHighest", EffectKind::Noise, 523, 255}),
    RowName());

struct RangeRow {
    const char* name;
    EffectKind kind;
    int32_t low;
    int32_t high;
    int32_t zeroThumb;
};

// Every place of the thumb gives a value the effect takes, and its zero sits where it should.
class EffectRangeTest : public ::testing::TestWithParam<RangeRow> {};

// The sweep takes in both ends of the slider. It asks of the way back just that the thumb stays on
// the slider, not that it returns to p: noise at 524 gives 255, which goes back to 523. A failed
// ASSERT prints p and ends the sweep for that effect.
TEST_P(EffectRangeTest, EveryPlaceGivesAValueInRange) {
    const RangeRow& row = GetParam();
    EXPECT_EQ(effect_window::ZeroThumb(row.kind), row.zeroThumb);
    EXPECT_EQ(effect_window::ValueOfThumb(row.kind, row.zeroThumb), 0);
    EXPECT_EQ(effect_window::ValueOfThumb(row.kind, effect_window::kEffectThumbLow), row.low);
    EXPECT_EQ(effect_window::ValueOfThumb(row.kind, effect_window::kEffectThumbHigh), row.high);
    for (int32_t p = effect_window::kEffectThumbLow; p <= effect_window::kEffectThumbHigh; ++p) {
        const int32_t value = effect_window::ValueOfThumb(row.kind, p);
        ASSERT_GE(value, row.low) << p;
        ASSERT_LE(value, row.high) << p;
        const int32_t back = effect_window::ThumbOfValue(row.kind, value);
        ASSERT_GE(back, effect_window::kEffectThumbLow) << p;
        ASSERT_LE(back, effect_window::kEffectThumbHigh) << p;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Effects, EffectRangeTest,
    ::testing::Values(RangeRow{"Brightness", EffectKind::Brightness, -255, 255, 316},
                      RangeRow{"Contrast", EffectKind::Contrast, -255, 255, 316},
                      RangeRow{"Saturation", EffectKind::Saturation, -255, 255, 316},
                      RangeRow{"Mosaic", EffectKind::Mosaic, 0, 100, 108},
                      RangeRow{"Blur", EffectKind::Blur, 0, 10, 108},
                      RangeRow{"Sharpen", EffectKind::Sharpen, 0, 10, 108},
                      RangeRow{"Emboss", EffectKind::Emboss, 0, 10, 108},
                      RangeRow{"Noise", EffectKind::Noise, 0, 255, 108},
                      RangeRow{"OldFilm", EffectKind::OldFilm, 0, 10, 108}),
    RowName());

struct FieldRow {
    const char* name;
    EffectKind kind;
    // A pointer to member, so one test body can reach a different field per row.
    int32_t effects::TEffectSettings::*field;
    // The text EffectName must return; it differs from name for OldFilm, which reads "Old Film".
    const char* buttonName;
};

// Each effect edits its own field of the settings and no other.
class EffectFieldTest : public ::testing::TestWithParam<FieldRow> {};

// ValueOf returns a reference, so the 7 is written straight into the settings. Comparing with a
// default object that has just the row's field set to 7 makes a write to a wrong or second field
// fail.
TEST_P(EffectFieldTest, EditsItsOwnField) {
    const FieldRow& row = GetParam();
    effects::TEffectSettings settings;
    effect_window::ValueOf(settings, row.kind) = 7;
    effects::TEffectSettings expected;
    expected.*row.field = 7;
    EXPECT_EQ(settings, expected);
    EXPECT_EQ(effect_window::EffectName(row.kind), QString::fromUtf8(row.buttonName));
}

INSTANTIATE_TEST_SUITE_P(
    Effects, EffectFieldTest,
    ::testing::Values(
        FieldRow{"Brightness", EffectKind::Brightness, &effects::TEffectSettings::Brightness,
                 "Brightness"},
        FieldRow{"Contrast", EffectKind::Contrast, &effects::TEffectSettings::Contrast, "Contrast"},
        FieldRow{"Saturation", EffectKind::Saturation, &effects::TEffectSettings::Saturation,
                 "Saturation"},
        FieldRow{"Mosaic", EffectKind::Mosaic, &effects::TEffectSettings::Mosaic, "Mosaic"},
        FieldRow{"Blur", EffectKind::Blur, &effects::TEffectSettings::Blur, "Blur"},
        FieldRow{"Sharpen", EffectKind::Sharpen, &effects::TEffectSettings::Sharpen, "Sharpen"},
        FieldRow{"Emboss", EffectKind::Emboss, &effects::TEffectSettings::Emboss, "Emboss"},
        FieldRow{"Noise", EffectKind::Noise, &effects::TEffectSettings::Noise, "Noise"},
        FieldRow{"OldFilm", EffectKind::OldFilm, &effects::TEffectSettings::OldFilm, "Old Film"}),
    RowName());

}  // namespace
