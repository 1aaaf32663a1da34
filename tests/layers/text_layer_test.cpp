/*
 * Checks a text layer by drawing it on small black frames and looking at the result. Most tests
 * build a layer with the Layer fixture, call Draw, and then read the measurements that Drawn()
 * reports or compare pixels with another frame. Since glyph sizes depend on the installed fonts,
 * expected sizes are built from the measured line height and width instead of fixed numbers. X and
 * Y act as percentages of the frame, with Y giving the first line's baseline, so 10 and 50 on a
 * 320 by 180 frame mean (32, 90).
 */
#include "layers/text_layer.h"

#include <gtest/gtest.h>

#include <thread>

#include "support/table_rows.h"
#include "text_fixtures.h"

namespace {

using layers::TMyTEXT_LAYER;
using layers::TTextLayer;
using namespace text_fixtures;

// Keys at 0 s (X 10, Y 20, opacity 255, rotation 0, dial 0) and 2 s (X 30, Y 60, opacity 0,
// rotation 45, dial 45), keyed the way an editor keys a layer.
void AddFadeOutKeys(TTextLayer& layer) {
    layer.Settings.X = 10;
    layer.Settings.Y = 20;
    layer.Settings.Opacity = 255;
    layer.Settings.Rotation = 0;
    layer.Settings.RotationDial = 0;
    // AddKey takes the values as they stand, so they must be set before the call. KeyTime is set
    // after it, when LastKey points to the new key.
    layer.AddKey();
    layer.LastKey->KeyTime = 0;
    layer.Settings.X = 30;
    layer.Settings.Y = 60;
    layer.Settings.Opacity = 0;
    layer.Settings.Rotation = 45;
    layer.Settings.RotationDial = 45;
    layer.AddKey();
    layer.LastKey->KeyTime = 2 * kSecond;
}

struct KeyCase {
    const char* name;
    int64_t time;
    double x, y;
    int opacity;
    int64_t rotation;
    int dial;
};

class TextKeysTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(TextKeysTest, EvaluatesPositionOpacityRotationAndDial) {
    const KeyCase& c = GetParam();
    auto layer = Layer({"keyed"});
    AddFadeOutKeys(*layer);
    // Neither key has 7 as its dial, so a 7 in the result can only be the live value.
    layer->Settings.RotationDial = 7;
    QImage frame = Frame(64, 32);
    // Taken after the dial change and before the draw, so that any field the draw touches shows
    // up.
    const TMyTEXT_LAYER live = layer->Settings;
    layer->Draw(frame, true, c.time);
    const TMyTEXT_LAYER now = layers::KeyedValuesAt(*layer, c.time);
    EXPECT_DOUBLE_EQ(now.X, c.x);
    EXPECT_DOUBLE_EQ(now.Y, c.y);
    EXPECT_EQ(now.Opacity, c.opacity);
    EXPECT_EQ(now.Rotation, c.rotation);
    EXPECT_EQ(now.RotationDial, c.dial);
    EXPECT_TRUE(layer->Settings == live) << "the draw leaves the live settings as they were";
}

// Halfway, opacity is 255 - round(127.5) = 255 - 128 = 127, and rotation 22.5 goes to the even 22.
// At a quarter, 45 / 4 = 11.25 gives 11. The dial is not interpolated: it stays live until the
// last key is reached.
const KeyCase kKeyCases[] = {
    {"first key", 0, 10, 20, 255, 0, 7},
    {"halfway rounds ties to even", kSecond, 20, 40, 127, 22, 7},
    {"a quarter of the way", kSecond / 2, 15, 30, 191, 11, 7},
    {"last key brings its dial", 2 * kSecond, 30, 60, 0, 45, 45},
};

INSTANTIATE_TEST_SUITE_P(TextLayer, TextKeysTest, ::testing::ValuesIn(kKeyCases), RowName());

TEST(TextLayerTest, DrawsNothingBeforeTheFirstKeyOrWithoutLinesOrOpacity) {
    const QImage blank = Frame(160, 90);
    struct Case {
        const char* name;
        QStringList lines;
        Style setup;
        int64_t keyTime;
    };
    // The draw happens at 0.5 s. The first three rows have their key at 1 s and so lie before it,
    // also in the scroll and tile modes. The last two have a key at 0, so only the missing lines
    // or the opacity can keep the frame blank.
    const Case cases[] = {
        {"first key later", {"late"}, {}, kSecond},
        {"scroll box before its key", {"late"}, [](TMyTEXT_LAYER& s) { s.Scroll = true; }, kSecond},
        {"tile before its key", {"late"}, [](TMyTEXT_LAYER& s) { s.Tile = true; }, kSecond},
        {"no lines", {}, {}, 0},
        {"opacity 0", {"faded"}, [](TMyTEXT_LAYER& s) { s.Opacity = 0; }, 0},
    };
    for (const Case& c : cases) {
        auto layer = Layer(c.lines, c.setup);
        layer->AddKey();
        layer->LastKey->KeyTime = c.keyTime;
        QImage frame = blank;
        layer->Draw(frame, false, kSecond / 2);
        EXPECT_EQ(frame, blank) << c.name;
        EXPECT_EQ(layer->DrawTime, 0) << c.name;
    }
}

TEST(TextLayerTest, AddKeyCopiesTheWholeRecord) {
    auto layer = Layer({"copy"}, [](TMyTEXT_LAYER& s) {
        s.FontName = "DejaVu Serif";
        s.Stroke = true;
        s.ArcEnd = -90;
    });
    layer->AddKey();
    ASSERT_EQ(layer->Keys.size(), 1u);
    // Keys owns the record and LastKey merely points into it, so LastKey must not be used once
    // that key is removed.
    EXPECT_EQ(layer->LastKey, layer->Keys.back().get());
    EXPECT_EQ(layer->LastKey->FontName, "DejaVu Serif");
    EXPECT_TRUE(layer->LastKey->Stroke);
    EXPECT_EQ(layer->LastKey->ArcEnd, -90);
}

TEST(TextLayerTest, MeasuresTheBlock) {
    const auto setup = [](TMyTEXT_LAYER& s) {
        s.LineSpacing = 7;
        s.X = 10;
        s.Y = 50;
    };
    // The empty middle line still takes a full line height.
    auto layer = Layer({"Wide first line", "", "short"}, setup);
    QImage frame = Frame(320, 180);
    layer->Draw(frame, true, 0);
    const layers::DrawnLayer sd = layer->Drawn();
    EXPECT_GT(sd.LineHeight, 10);
    // Spacing counts only between lines: three lines have two gaps.
    EXPECT_EQ(sd.Height, 3 * sd.LineHeight + 2 * 7);
    EXPECT_GT(sd.Width, 100);
    // Ox = 32, baseline 90: the block spans from the first line's top.
    EXPECT_EQ(sd.Bounds, (layers::TRect{32, 90 - sd.LineHeight, 32 + sd.Width,
                                        90 - sd.LineHeight + sd.Height}));
    // The painted area is compared loosely, because glyph ink need not start exactly at the origin
    // or touch the top of its line.
    const QRect drawn = ChangedArea(Frame(320, 180), frame);
    EXPECT_LE(std::abs(drawn.left() - 32), 3);
    EXPECT_LE(std::abs(drawn.top() - (90 - sd.LineHeight)), 1);
}

TEST(TextLayerTest, AutoSizeFollowsTheFrame) {
    const auto setup = [](TMyTEXT_LAYER& s) {
        // The font size is a share of the frame's width and the spacing a share of its height:
        // 0.05 * 320 = 16 and 0.1 * 180 = 18. Doubling both sides of the frame doubles both.
        s.AutoSize = true;
        s.FontSize = 99;  // not used while AutoSize is on
        s.FontSizeRatio = 0.05;
        s.LineSpacingRatio = 0.1;
    };
    auto small = Layer({"Auto size", "two"}, setup);
    auto large = Layer({"Auto size", "two"}, setup);
    QImage smallFrame = Frame(320, 180);
    QImage largeFrame = Frame(640, 360);
    small->Draw(smallFrame, true, 0);
    large->Draw(largeFrame, true, 0);
    const layers::DrawnLayer ad = small->Drawn();
    const layers::DrawnLayer bd = large->Drawn();
    // Font sizes 16 and 32, spacings 18 and 36.
    EXPECT_NEAR(bd.LineHeight, 2 * ad.LineHeight, 1);
    EXPECT_NEAR(bd.Width, 2 * ad.Width, 2);
    EXPECT_EQ(ad.Height, 2 * ad.LineHeight + 18);
    EXPECT_EQ(bd.Height, 2 * bd.LineHeight + 36);
}

// The painted extent of line k (its rows between two baselines).
QRect LineArea(const QImage& frame, const layers::TTextLayer& layer, int k, int baseline) {
    const int lineHeight = layer.Drawn().LineHeight;
    const int pitch = lineHeight + layer.Settings.LineSpacing;
    const int top = baseline + k * pitch - lineHeight;
    return ChangedArea(Frame(frame.width(), frame.height()), frame,
                       QRect(0, top, frame.width(), lineHeight + 1));
}

TEST(TextLayerTest, AlignsLinesInsideTheBlock) {
    struct Case {
        const char* name;
        bool center, right;
    };
    for (const Case& c : {Case{"centre", true, false}, Case{"right", false, true}}) {
        // The two lines differ greatly in width, so the short one's place shows the alignment. Y
        // 25 puts the first baseline at row 45 of 180, the value passed to LineArea.
        auto layer = Layer({"MMMMMMMM", "ii"}, [&](TMyTEXT_LAYER& s) {
            s.AlignLeft = false;
            s.AlignCenter = c.center;
            s.AlignRight = c.right;
            s.LineSpacing = 10;
            s.Y = 25;
        });
        QImage frame = Frame(320, 180);
        layer->Draw(frame, true, 0);
        const QRect wide = LineArea(frame, *layer, 0, 45);
        const QRect narrow = LineArea(frame, *layer, 1, 45);
        // An empty area has no meaningful edges, so the comparisons below would say nothing.
        ASSERT_FALSE(narrow.isEmpty()) << c.name;
        if (c.right) {
            EXPECT_NEAR(narrow.right(), wide.right(), 2) << c.name;
        } else {
            EXPECT_NEAR(narrow.center().x(), wide.center().x(), 2) << c.name;
        }
        // Rules out left alignment, where both lines would start at about the same column.
        EXPECT_GT(narrow.left(), wide.left() + 20) << c.name;
    }
}

TEST(TextLayerTest, RotatedBoundsHoldTheTurnedBlock) {
    // The block sits around the frame's middle to leave room for the turned text.
    const auto at = [](int64_t rotation) {
        return [rotation](TMyTEXT_LAYER& s) {
            s.X = 50;
            s.Y = 50;
            s.Rotation = rotation;
        };
    };
    auto flat = Layer({"Turned text", "second"}, at(0));
    auto turned = Layer({"Turned text", "second"}, at(90));
    auto full = Layer({"Turned text", "second"}, at(360));
    QImage flatFrame = Frame(320, 240);
    QImage turnedFrame = Frame(320, 240);
    QImage fullFrame = Frame(320, 240);
    flat->Draw(flatFrame, true, 0);
    turned->Draw(turnedFrame, true, 0);
    full->Draw(fullFrame, true, 0);

    const layers::TRect a = flat->Drawn().Bounds;
    const layers::TRect b = turned->Drawn().Bounds;
    // A quarter turn swaps width and height about the same centre (whole-number distances
    // and bearings make it a pixel or two off).
    EXPECT_NEAR(b.Right - b.Left, a.Bottom - a.Top, 2);
    EXPECT_NEAR(b.Bottom - b.Top, a.Right - a.Left, 2);
    // The sum of two opposite edges is twice the centre, so a tolerance of 2 allows the centre to
    // move by one pixel.
    EXPECT_NEAR(b.Left + b.Right, a.Left + a.Right, 2);
    EXPECT_NEAR(b.Top + b.Bottom, a.Top + a.Bottom, 2);
    // The quarter-turned text runs upwards, inside its bounds.
    const QRect drawn = ChangedArea(Frame(320, 240), turnedFrame);
    EXPECT_GT(drawn.height(), drawn.width());
    // The margin of 3 px allows for ink that reaches slightly past the measured block.
    EXPECT_TRUE(QRect(QPoint(b.Left, b.Top), QPoint(b.Right, b.Bottom))
                    .adjusted(-3, -3, 3, 3)
                    .contains(drawn));

    // 360 looks like 0 but goes through the turning rules: the lines' origins move by a
    // hundred-thousandth of a pixel (the turn uses a shortened pi), which can tip the
    // antialiasing of an edge by a few levels, and the bounds may move a pixel.
    EXPECT_LE(LargestDifference(flatFrame, fullFrame), 8);
    const layers::TRect c = full->Drawn().Bounds;
    EXPECT_NEAR(c.Left, a.Left, 1);
    EXPECT_NEAR(c.Top, a.Top, 1);
    EXPECT_NEAR(c.Right, a.Right, 1);
    EXPECT_NEAR(c.Bottom, a.Bottom, 1);
}

// Equal frames show that the second mode of each pair changes nothing when the first is on. Text
// with a stroke is drawn straight even if Circle is set, and tiled text ignores Scroll.
TEST(TextLayerTest, StrokeWinsOverCircleAndTileOverScroll) {
    const auto with = [](bool stroke, bool circle, bool tile, bool scroll) {
        return [=](TMyTEXT_LAYER& s) {
            s.Stroke = stroke;
            s.StrokeWidth = 2;
            s.Circle = circle;
            s.Tile = tile;
            s.Scroll = scroll;
            s.Shadow = true;
        };
    };
    const QStringList lines = {"Order", "of modes"};
    EXPECT_EQ(Drawn(lines, with(true, true, false, false), 200, 120),
              Drawn(lines, with(true, false, false, false), 200, 120));
    EXPECT_EQ(Drawn(lines, with(false, false, true, true), 200, 120),
              Drawn(lines, with(false, false, true, false), 200, 120));
}

TEST(TextLayerTest, DrawsTheSameOnAnEngineThread) {
    // The player and the encoder draw on their own threads.
    const Style setups[] = {
        [](TMyTEXT_LAYER& s) { s.Shadow = true; },
        [](TMyTEXT_LAYER& s) { s.Circle = true; },
        [](TMyTEXT_LAYER& s) {
            s.Tile = true;
            s.Rotation = 20;
        },
    };
    for (const Style& setup : setups) {
        const QImage here = Drawn({"Threads"}, setup, 160, 90);
        QImage there;
        // Each call builds its own layer and frame, so the threads share neither. The result is
        // read only after join, which makes the worker's write visible here.
        std::thread worker([&] { there = Drawn({"Threads"}, setup, 160, 90); });
        worker.join();
        // Compared exactly, so even a slight difference in antialiasing between the threads would
        // fail.
        EXPECT_EQ(here, there);
    }
}

}  // namespace
