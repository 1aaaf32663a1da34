/*
 * Checks the conversion between knob positions in pixels and the opacity and rotation they stand
 * for. The knobs run from 551 to 711, a track of 160 pixels, and the tables cover position to
 * value, placement to controls, and dragging. A round trip ties the two directions together. The
 * last tests send knob positions through a KindFixture into a layer and its selected key.
 */
#include "editors/model/knob_arithmetic.h"

#include <gtest/gtest.h>

#include "layer_kinds.h"
#include "support/table_rows.h"

namespace {

struct OpacityKnobCase {
    const char* name;
    int32_t knobLeft;
    int32_t opacity;
    const char* label;
};

const OpacityKnobCase kOpacityKnobCases[] = {
    {"far left", 551, 0, "0"},
    {"far right", 711, 255, "100"},
    {"middle", 631, 128, "50"},
    {"one pixel in rounds up", 552, 2, "1"},
    {"one pixel short of the end", 710, 253, "99"},
};

class OpacityKnobTest : public ::testing::TestWithParam<OpacityKnobCase> {};

TEST_P(OpacityKnobTest, GivesOpacityAndPercent) {
    const OpacityKnobCase& c = GetParam();
    EXPECT_EQ(editors::OpacityOfKnob(c.knobLeft), c.opacity);
    EXPECT_EQ(QString::number(editors::OpacityPercent(c.opacity)), c.label);
}

INSTANTIATE_TEST_SUITE_P(Editors, OpacityKnobTest, ::testing::ValuesIn(kOpacityKnobCases),
                         RowName());

// rotateX multiplies the dial into the stored rotation, while the label shows the dial alone.
struct RotationKnobCase {
    const char* name;
    int32_t knobLeft;
    int32_t rotateX;
    int64_t rotation;
    const char* label;
};

// One pixel is 360 / 160 = 2.25 degrees. With rotateX 3 the result is 6.75, rounded to 7; rounding
// the dial to 2 first would give 6, so the product has to be taken before rounding.
const RotationKnobCase kRotationKnobCases[] = {
    {"left end", 551, 1, 0, "0"},
    {"left end with two turns", 551, 2, 0, "0"},
    {"right end", 711, 1, 360, "360"},
    {"right end with two turns", 711, 2, 720, "360"},
    {"right end with three turns", 711, 3, 1080, "360"},
    {"quarter", 591, 1, 90, "90"},
    {"one pixel ties to even", 552, 1, 2, "2"},
    {"one pixel times three", 552, 3, 7, "2"},
    {"most turns", 711, 10000, 3600000, "360"},
};

class RotationKnobTest : public ::testing::TestWithParam<RotationKnobCase> {};

TEST_P(RotationKnobTest, MultipliesTheDialIntoTurns) {
    const RotationKnobCase& c = GetParam();
    EXPECT_EQ(editors::RotationOfKnob(c.knobLeft, c.rotateX), c.rotation);
    EXPECT_EQ(QString::number(editors::RotationDialOfKnob(c.knobLeft)), c.label);
}

INSTANTIATE_TEST_SUITE_P(Editors, RotationKnobTest, ::testing::ValuesIn(kRotationKnobCases),
                         RowName());

// The last control is the number of turns, the whole part of rotation divided by dial: 720 / 360
// gives 2 and 100 / 200 gives 0. A dial of zero cannot be divided by and gives 1. A dial of 200
// puts the knob at 551 + 88.9, rounded to 640.
struct FillCase {
    const char* name;
    editors::Placement placement;
    editors::KnobControls controls;
};

// Filling the controls from a layer or key puts the knobs back where they were dragged from.
const FillCase kFillCases[] = {
    {"new layer", {10, 30, 255, 0, 0}, {10, 30, 711, "100", 551, "0", 1}},
    {"transparent", {0, 0, 0, 0, 0}, {0, 0, 551, "0", 551, "0", 1}},
    {"two turns", {40, 40, 128, 720, 360}, {40, 40, 631, "50", 711, "360", 2}},
    {"quarter", {1, 2, 255, 90, 90}, {1, 2, 711, "100", 591, "90", 1}},
    {"dial at zero keeps one turn", {1, 2, 255, 720, 0}, {1, 2, 711, "100", 551, "0", 1}},
    {"rotation below the dial gives zero",
     {1, 2, 255, 100, 200},
     {1, 2, 711, "100", 640, "200", 0}},
};

class FillControlsTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillControlsTest, ShowsThePlacement) {
    const FillCase& c = GetParam();
    EXPECT_EQ(editors::ControlsFor(c.placement), c.controls);
}

INSTANTIATE_TEST_SUITE_P(Editors, FillControlsTest, ::testing::ValuesIn(kFillCases), RowName());

// Holds because neighbouring places are more than one value apart, so rounding cannot merge them.
// The reverse cannot hold for opacity: 161 places cannot give back 256 values.
TEST(KnobRoundTripTest, EveryKnobPlaceComesBackFromItsValue) {
    for (int32_t left = editors::kKnobLeftMin; left <= editors::kKnobLeftMax; ++left) {
        SCOPED_TRACE(left);
        EXPECT_EQ(editors::OpacityKnobLeft(editors::OpacityOfKnob(left)), left);
        EXPECT_EQ(editors::RotationKnobLeft(editors::RotationDialOfKnob(left)), left);
    }
}

struct DragCase {
    const char* name;
    int32_t knobLeft, mouseX, lastMouseX;
    int32_t newLeft;
};

// The knob moves by mouseX - lastMouseX and is then held to the track: 560 + (200 - 300) is 460,
// which stops at 551.
const DragCase kDragCases[] = {
    {"moves with the mouse", 600, 310, 300, 610},
    {"reaches the left end", 560, 291, 300, 551},
    {"reaches the right end", 700, 311, 300, 711},
    {"a quick move past the left end stops at it", 560, 200, 300, 551},
    {"a quick move past the right end stops at it", 700, 400, 300, 711},
};

class KnobDragTest : public ::testing::TestWithParam<DragCase> {};

TEST_P(KnobDragTest, KeepsTheKnobOnItsTrack) {
    const DragCase& c = GetParam();
    EXPECT_EQ(editors::DraggedValueKnobLeft(c.knobLeft, c.mouseX, c.lastMouseX), c.newLeft);
}

INSTANTIATE_TEST_SUITE_P(Editors, KnobDragTest, ::testing::ValuesIn(kDragCases), RowName());

class ApplyKnobTest : public ::testing::TestWithParam<int32_t> {};

TEST_P(ApplyKnobTest, RotationKnobAtTheRightEndWithTwoTurnsKeys720) {
    KindFixture fixture(GetParam());
    fixture.AddKeysAt({0});
    fixture.Layer.SetSelectedKey(0);

    EXPECT_EQ(editors::ApplyRotationKnob(fixture.Layer, 711, 2), "360");
    // X and Y are read from the layer, so the test does not depend on where each kind starts.
    const editors::Placement expected{fixture.Layer.LivePlacement().X,
                                      fixture.Layer.LivePlacement().Y, 255, 720, 360};
    EXPECT_EQ(fixture.Layer.LivePlacement(), expected);
    EXPECT_EQ(fixture.Layer.KeyPlacement(0), expected);
}

// The zero end comes first, so the final 255 must have been written by the knob and cannot be a
// leftover starting value.
TEST_P(ApplyKnobTest, OpacityKnobEndsGiveFullAndNone) {
    KindFixture fixture(GetParam());
    EXPECT_EQ(editors::ApplyOpacityKnob(fixture.Layer, 551), "0");
    EXPECT_EQ(fixture.Layer.LivePlacement().Opacity, 0);
    EXPECT_EQ(editors::ApplyOpacityKnob(fixture.Layer, 711), "100");
    EXPECT_EQ(fixture.Layer.LivePlacement().Opacity, 255);
}

INSTANTIATE_TEST_SUITE_P(Editors, ApplyKnobTest, ::testing::ValuesIn(kAllKinds), KindName);

}  // namespace
