/*
 * Draws scrolling text layers into frames at chosen times and compares the pixels with a blank
 * frame, so position and visibility are read from the picture itself. Style functions set up the
 * layer; the free Drawn() gives a finished frame in one call, while Layer() followed by Draw()
 * serves the tests that move a key, draw the editor's view or need the layer's measurements
 * afterwards. The fade tests at the end skip text and run the fade routine on a plain white mask.
 */
#include <gtest/gtest.h>

#include "imaging/image24.h"
#include "layers/text_draw.h"
#include "support/table_rows.h"
#include "text_fixtures.h"

namespace {

using layers::TMyTEXT_LAYER;
using namespace text_fixtures;

// A horizontal box 1100 pixels long at (0, 50%) of a 1200 x 100 frame.
Style HorizontalBox(double speed, bool loop = false) {
    // The arguments are captured by value, so the style stays valid after this function has
    // returned.
    return [=](TMyTEXT_LAYER& s) {
        s.Scroll = true;
        s.ScrollBoxSize = 1100;
        // A larger value is slower: the rate is 1000 / speed pixels a second.
        s.ScrollSpeed = speed;
        s.ScrollLoop = loop;
        s.X = 0;
        s.Y = 50;
    };
}

struct SpeedCase {
    const char* name;
    double speed;
    int pixelsPerSecond;
};

class ScrollSpeedTest : public ::testing::TestWithParam<SpeedCase> {};

// The left edge must be inside the box at both times for the difference to be the distance
// travelled. At 1000 px a second the times are 0.1 s and 0.6 s, so the text is 100 and then 600
// pixels into the 1100-pixel box, and the edge moves by 500.
TEST_P(ScrollSpeedTest, MovesLeftAtTheSpeedsRate) {
    const SpeedCase& c = GetParam();
    // 100 pixels in, then half a second later.
    const int64_t first = 100LL * kSecond / c.pixelsPerSecond;
    const int64_t second = first + kSecond / 2;
    const QImage blank = Frame(1200, 100);
    const QRect early =
        ChangedArea(blank, Drawn({"Scroll"}, HorizontalBox(c.speed), 1200, 100, first));
    const QRect late =
        ChangedArea(blank, Drawn({"Scroll"}, HorizontalBox(c.speed), 1200, 100, second));
    ASSERT_FALSE(early.isEmpty());
    EXPECT_EQ(early.left() - late.left(), c.pixelsPerSecond / 2);
}

const SpeedCase kSpeedCases[] = {
    {"speed 50 moves 20 px a second", 50, 20},
    {"speed 100 moves 10 px a second", 100, 10},
    {"speed 1 moves 1000 px a second", 1, 1000},
};

INSTANTIATE_TEST_SUITE_P(TextScroll, ScrollSpeedTest, ::testing::ValuesIn(kSpeedCases), RowName());

// With the key at 3 s, a draw at 8 s must match 5 s of travel, which is 100 pixels at speed 50.
// DrawTime still holds the time passed in, not the time since the key.
TEST(TextScrollTest, TravelCountsFromTheFirstKey) {
    const QImage blank = Frame(1200, 100);
    auto keyed = Layer({"Scroll"}, HorizontalBox(50));
    keyed->AddKey();
    keyed->LastKey->KeyTime = 3 * kSecond;
    QImage frame = blank;
    keyed->Draw(frame, true, 8 * kSecond);
    EXPECT_EQ(frame, Drawn({"Scroll"}, HorizontalBox(50), 1200, 100, 5 * kSecond));
    EXPECT_EQ(keyed->DrawTime, 8 * kSecond);
}

TEST(TextScrollTest, HorizontalTextPassesOnceUnlessItLoops) {
    const QImage blank = Frame(1200, 100);
    // At speed 1 the text has left the box after two seconds.
    const int64_t gone = 2 * kSecond;
    // Two seconds at 1000 px a second is 2000 pixels, past the 1100-pixel box with 900 left over
    // for the text's own width.
    EXPECT_EQ(Drawn({"Once"}, HorizontalBox(1), 1200, 100, gone), blank);
    EXPECT_FALSE(
        ChangedArea(blank, Drawn({"Once"}, HorizontalBox(1, true), 1200, 100, gone)).isEmpty());

    // In an editor only the box's outline is left.
    auto layer = Layer({"Once"}, HorizontalBox(1));
    QImage frame = blank;
    layer->Draw(frame, false, gone);
    const layers::TRect bounds = layer->Drawn().Bounds;
    // Y = 50% of the 100-pixel frame is row 50, and the box starts one line height and 5 pixels
    // above it.
    const int top = 50 - layer->Drawn().LineHeight - 5;
    const QRect box(bounds.Left, top, bounds.Right - bounds.Left, bounds.Bottom - bounds.Top);
    // Any change must lie within 3 pixels of the box's edge, which an outline does and leftover
    // text would not.
    const QRect inside = box.adjusted(3, 3, -3, -3);
    EXPECT_FALSE(ChangedArea(blank, frame).isEmpty());
    EXPECT_TRUE(ChangedArea(blank, frame, inside).isEmpty());
    EXPECT_TRUE(box.contains(ChangedArea(blank, frame)));
}

TEST(TextScrollTest, VerticalTextRisesAndLoops) {
    const auto box = [](bool loop) {
        // No speed is set here, so the expected distances rest on the layer's default.
        return [=](TMyTEXT_LAYER& s) {
            s.Scroll = true;
            s.ScrollVertical = 1;
            s.ScrollBoxSize = 150;
            s.ScrollLoop = loop;
            s.X = 10;
            s.Y = 10;
        };
    };
    const QImage blank = Frame(200, 240);
    // Speed 50: 20 px a second, so after 4 s the line is 80 px up from below the box.
    const QRect early = ChangedArea(blank, Drawn({"Up"}, box(false), 200, 240, 4 * kSecond));
    const QRect late = ChangedArea(blank, Drawn({"Up"}, box(false), 200, 240, 5 * kSecond));
    ASSERT_FALSE(early.isEmpty());
    EXPECT_EQ(early.top() - late.top(), 20);
    // After 20 s it has left the top; with the loop a copy follows it.
    EXPECT_EQ(Drawn({"Up"}, box(false), 200, 240, 20 * kSecond), blank);
    EXPECT_NE(Drawn({"Up"}, box(true), 200, 240, 20 * kSecond), blank);
}

// Blending divides by 256, not 255, so white at opacity 255 gives 255 * 255 / 256 = 254.004, cut
// to 254.
TEST(TextScrollTest, WhiteAtFullOpacityGives254) {
    const QImage frame = Drawn(
        {"IIII"},
        [](TMyTEXT_LAYER& s) {
            HorizontalBox(1)(s);
            s.FontSize = 60;
        },
        1200, 100, kSecond / 2);
    EXPECT_EQ(BrightestChannel(frame), 254);
}

TEST(TextScrollTest, MultiLineHorizontalTextStaysInsideWithTheShadowUpAndLeft) {
    const auto box = [](TMyTEXT_LAYER& s) {
        HorizontalBox(1, true)(s);
        s.Shadow = true;
        s.ShadowOffset = -2;
        s.Y = 50;
    };
    const QImage blank = Frame(1200, 200);
    auto layer = Layer({"first", "second", "third"}, box);
    QImage frame = blank;
    layer->Draw(frame, true, kSecond / 2);
    const layers::DrawnLayer s = layer->Drawn();
    const int top = 100 - s.LineHeight - 5;
    // The third line's rows, at the bottom of the box, carry text.
    const int thirdTop = top + (s.Bounds.Bottom - s.Bounds.Top) - 5 - s.LineHeight;
    EXPECT_FALSE(ChangedArea(blank, frame, QRect(0, thirdTop, 1200, s.LineHeight)).isEmpty());
}

struct FadeCase {
    const char* name;
    int index;
    int value;
};

// A white 100-pixel box faded at both ends: a quarter is 25 pixels, a step 10.2.
class ScrollFadeTest : public ::testing::TestWithParam<FadeCase> {};

TEST_P(ScrollFadeTest, DarkensBothEndsOfTheMask) {
    const FadeCase& c = GetParam();
    TMyTEXT_LAYER s;
    s.FadeStart = true;
    s.FadeEnd = true;
    // The mask is 3 pixels thick and read along its middle line, so one table serves both
    // directions.
    for (bool vertical : {false, true}) {
        imaging::Image24 mask(vertical ? 3 : 100, vertical ? 100 : 3, qRgb(255, 255, 255));
        layers::ApplyScrollFades(mask, s, vertical);
        const QRgb pixel = vertical ? mask.PixelRgb(1, c.index) : mask.PixelRgb(c.index, 1);
        EXPECT_EQ(pixel, qRgb(c.value, c.value, c.value)) << (vertical ? "vertical" : "across");
    }
}

// The two ends are not mirror images. The start rises as index * 10.2, so 23 gives 234.6, rounded
// to 235, and 24 is already full. The end falls as 255 - (index - 73) * 10.2, so 74 gives 244.8,
// rounded to 245, and black is reached at 98, one pixel before the edge.
const FadeCase kFadeCases[] = {
    {"start is black", 0, 0},           {"start rises by a step", 1, 10},
    {"last start column", 23, 235},     {"middle half starts full", 24, 255},
    {"middle half ends full", 73, 255}, {"end fade begins with one step", 74, 245},
    {"end fade late", 97, 10},          {"end is black", 98, 0},
    {"last column black", 99, 0},
};

INSTANTIATE_TEST_SUITE_P(TextScroll, ScrollFadeTest, ::testing::ValuesIn(kFadeCases), RowName());

}  // namespace
