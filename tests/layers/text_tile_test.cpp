#include <gtest/gtest.h>

#include "text_fixtures.h"

namespace {

using layers::TMyTEXT_LAYER;
using namespace text_fixtures;

Style Tiled(int gap, int64_t rotation = 0) {
    return [=](TMyTEXT_LAYER& s) {
        s.Tile = true;
        s.TileGap = gap;
        s.Rotation = rotation;
        s.LineSpacing = 3;
    };
}

// True when the frame repeats with the period (dx, dy) wherever both places are inside.
bool Repeats(const QImage& frame, int dx, int dy) {
    for (int y = 0; y + dy < frame.height(); ++y)
        for (int x = 0; x + dx < frame.width(); ++x)
            if (frame.pixel(x, y) != frame.pixel(x + dx, y + dy)) return false;
    return true;
}

TEST(TextTileTest, RepeatsTheBlockWithTheGap) {
    const QStringList lines = {"Tile", "two"};
    // The block's size from a direct draw: width D, pitch C + spacing; margins of 3.
    auto direct = Layer(lines, [](TMyTEXT_LAYER& s) { s.LineSpacing = 3; });
    QImage scratch = Frame(400, 300);
    direct->Draw(scratch, true, 0);
    const int width = direct->Drawn().Width + 6;
    const int height = 2 * (direct->Drawn().LineHeight + 3) + 6;

    for (int gap : {0, 7}) {
        const QImage frame = Drawn(lines, Tiled(gap), 400, 300);
        EXPECT_TRUE(Repeats(frame, width + gap, 0)) << gap;
        EXPECT_TRUE(Repeats(frame, 0, height + gap)) << gap;
        EXPECT_FALSE(Repeats(frame, width + gap + 1, 0)) << gap;
    }
}

TEST(TextTileTest, PlacesTheCanvasCentredOnTheFrame) {
    // The canvas is twice the frame width square, centred: its top-left tile starts at
    // (W / 2 - W, H / 2 - W), so the tile grid's phase follows from the frame size.
    const QImage wide = Drawn({"Phase"}, Tiled(5), 300, 200);
    const QImage shifted = Drawn({"Phase"}, Tiled(5), 300, 220);
    // Ten rows more move the canvas ten rows down.
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x) ASSERT_EQ(wide.pixel(x, y), shifted.pixel(x, y + 10));
}

TEST(TextTileTest, WhiteAtFullOpacityGives254) {
    const QImage frame = Drawn(
        {"IIII"},
        [](TMyTEXT_LAYER& s) {
            Tiled(0)(s);
            s.FontSize = 60;
        },
        200, 120);
    EXPECT_EQ(BrightestChannel(frame), 254);
}

TEST(TextTileTest, OpacityScalesTheBlend) {
    // A white mask pixel blends with alpha = opacity: 255 * 200 / 256 = 199.2.
    const QImage frame = Drawn(
        {"IIII"},
        [](TMyTEXT_LAYER& s) {
            Tiled(0)(s);
            s.FontSize = 60;
            s.Opacity = 200;
        },
        200, 120);
    EXPECT_EQ(BrightestChannel(frame), 199);
}

TEST(TextTileTest, ReusesWhatItKeptOnlyWhileNothingChanges) {
    auto layer = Layer({"Turn me"}, Tiled(4, 30));
    QImage first = Frame(240, 160);
    layer->Draw(first, true, 0);
    // Drawn again, from what the layer kept, the frame is the same.
    QImage again = Frame(240, 160);
    layer->Draw(again, true, 0);
    EXPECT_EQ(first, again);
    // A new angle, gap, text or size is not served from the old pictures.
    layer->Settings.Rotation = 60;
    QImage turned = Frame(240, 160);
    layer->Draw(turned, true, 0);
    EXPECT_EQ(turned, Drawn({"Turn me"}, Tiled(4, 60), 240, 160));
    layer->Lines = QStringList{"Other"};
    QImage other = Frame(240, 160);
    layer->Draw(other, true, 0);
    EXPECT_EQ(other, Drawn({"Other"}, Tiled(4, 60), 240, 160));
    QImage larger = Frame(320, 200);
    layer->Draw(larger, true, 0);
    EXPECT_EQ(larger, Drawn({"Other"}, Tiled(4, 60), 320, 200));
}

}  // namespace
