/*
 * Checks the plain functions behind the text editor: the settings of a new layer, the nine preset
 * places and the conversion between tile gap and knob position. They are called with fixed
 * numbers, so the tests open no window and draw nothing.
 */
#include "editors/windows/text_layer_defaults.h"

#include <gtest/gtest.h>

namespace {

using editors::PresetPosition;

TEST(NewTextLayer, TakesTheTextThePlaceAndTheFontWindowsFace) {
    editors::TextStyleValues style;
    style.fontName = "DejaVu Sans";
    style.sizeText = "30";
    style.lineSpacing = 12;
    style.colour = 0x00FF00;
    style.fillColour = 0x0000FF;
    // The last two arguments are offsets added to a base of 10 percent for X and 30 for Y: 10 + 39
    // = 49 and 30 + 0 = 30.
    const auto layer = editors::NewTextLayer({"one", "two"}, style, 39, 0);
    EXPECT_EQ(layer->Lines, (QStringList{"one", "two"}));
    const layers::TMyTEXT_LAYER& s = layer->Settings;
    EXPECT_EQ(s.X, 49);
    EXPECT_EQ(s.Y, 30);
    EXPECT_EQ(s.FontName, "DejaVu Sans");
    EXPECT_EQ(s.FontSize, 30);
    EXPECT_EQ(s.LineSpacing, 12);
    EXPECT_EQ(s.Color, 0x00FF00u);
    EXPECT_EQ(s.FillColor, 0x0000FFu);
    EXPECT_EQ(s.Opacity, 255);
    EXPECT_TRUE(s.AlignLeft);
    EXPECT_FALSE(s.Tile);
    EXPECT_FALSE(s.Scroll);
    EXPECT_EQ(s.ScrollBoxSize, 200.0);
    EXPECT_EQ(s.ScrollSpeed, 50.0);
    EXPECT_EQ(s.ArcStart, 180);
    EXPECT_EQ(s.ArcEnd, -179);
    EXPECT_TRUE(layer->Keys.empty());
}

// Text with a fraction is not cut to 12 but falls back to 18. The font window's own rule,
// FontSizeOf, falls back to 20.
TEST(NewTextLayer, ASizeThatIsNoIntegerGives18) {
    const struct {
        const char* text;
        int32_t size;
    } cases[] = {{"24", 24}, {"", 18}, {"big", 18}, {"12.5", 18}};
    for (const auto& c : cases) EXPECT_EQ(editors::NewLayerFontSize(c.text), c.size) << c.text;
}

// A 400 x 200 frame, font size 24, a block 100 wide and 60 high of 20 pixel lines.
layers::TMyTEXT_LAYER Sized() {
    layers::TMyTEXT_LAYER s;
    s.FontSize = 24;
    return s;
}

layers::DrawnLayer Measured() {
    layers::DrawnLayer drawn;
    drawn.Width = 100;
    drawn.Height = 60;
    drawn.LineHeight = 20;
    return drawn;
}

// Indexes run left to right, then down. The top row sits one font size below the frame's top: 24 /
// 200 * 100 = 12.
TEST(PresetPosition, NinePlacesInThreeRowsOfThree) {
    const struct {
        int index;
        double x;
        double y;
    } cases[] = {
        // Left 24 / 400 * 100 / 2 = 3; centre 150 / 400 * 100 = 37.5, even 38; right 288 / 4.
        {0, 3, 12},
        {1, 38, 12},
        {2, 72, 12},
        // Middle row: ((200 - 60) / 2 + 20) / 200 * 100; bottom: (200 - 60 + 10) / 200 * 100.
        {3, 3, 45},
        {4, 38, 45},
        {5, 72, 45},
        {6, 3, 75},
        {7, 38, 75},
        {8, 72, 75},
    };
    for (const auto& c : cases) {
        const editors::PresetPlace place = PresetPosition(c.index, Sized(), Measured(), {400, 200});
        EXPECT_EQ(place.X, c.x) << c.index;
        EXPECT_EQ(place.Y, c.y) << c.index;
    }
}

TEST(TileGapKnob, SeventyTwoPixelsCoverTheGapsZeroToHundred) {
    const struct {
        int32_t left;
        int32_t gap;
    } cases[] = {{639, 0}, {675, 50}, {711, 100}, {640, 1}};
    // Each row must hold both ways. Gap 1 is 0.72 pixels and rounds up to x 640, which reads back
    // as 1 / 72 * 100 = 1.39, so 1.
    for (const auto& c : cases) {
        EXPECT_EQ(editors::TileGapOfKnob(c.left), c.gap) << c.left;
        EXPECT_EQ(editors::GapKnobLeft(c.gap), c.left) << c.gap;
    }
}

}  // namespace
