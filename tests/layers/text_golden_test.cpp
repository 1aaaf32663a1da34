/*
 * Draws every row of a table of text layer setups on a 200 by 120 black frame and compares the
 * pixels with a stored PNG. The row's setup, time and final flag go through Drawn, and its name
 * picks the PNG. In update mode the same path is written instead of read, so no comparison takes
 * place. A mismatch leaves the drawn frame in the temporary directory, to be looked at beside the
 * stored one.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

#include "support/table_rows.h"
#include "text_fixtures.h"

// Each drawing mode of the text layer against a picture this code drew once and that was
// checked by eye. TESSALON_UPDATE_GOLDEN=1 writes the pictures anew (check them again).
// Two levels of slack per channel absorb last-bit differences of the maths library between
// machines; any real change in the drawing moves edges by far more.

namespace {

using layers::TMyTEXT_LAYER;
using namespace text_fixtures;

// The name becomes part of the picture's file name, so a renamed row needs its picture renamed or
// written again. Time is in microseconds and, like final, goes straight to the layer's Draw.
struct GoldenCase {
    const char* name;
    QStringList lines;
    Style setup;
    int64_t time = 0;
    bool final = true;
};

// Each setup calls this first and then overrides what it needs; called last, it would undo changes
// to size or position. X and Y are percentages of the frame, so 8 and 35 give column 16 and
// baseline 42.
void Base(TMyTEXT_LAYER& s) {
    s.Color = 0x0040A0FF;  // orange
    s.FontSize = 22;
    s.X = 8;
    s.Y = 35;
}

const GoldenCase kGoldenCases[] = {
    {"plain_shadow_centred",
     {"Tessalon", "watermark"},
     [](TMyTEXT_LAYER& s) {
         Base(s);
         s.Shadow = true;
         s.AlignLeft = false;
         s.AlignCenter = true;
     }},
    {"stroke_fill_shadow",
     {"Outline"},
     [](TMyTEXT_LAYER& s) {
         Base(s);
         s.FontSize = 34;
         s.Bold = true;
         s.Stroke = true;
         s.StrokeWidth = 2;
         s.StrokeFill = true;
         s.Shadow = true;
         s.ShadowOffset = 3;
     }},
    {"rotated_two_lines",
     {"Turned", "block"},
     [](TMyTEXT_LAYER& s) {
         Base(s);
         s.X = 35;
         s.Y = 55;
         s.Rotation = 25;
         s.ScaleX = 130;
     }},
    {"arc_with_shadow",
     {"Around the arc"},
     [](TMyTEXT_LAYER& s) {
         Base(s);
         s.X = 50;
         s.Y = 55;
         s.Circle = true;
         s.RadiusX = 60;
         s.RadiusY = 35;
         s.ArcStart = 0;
         s.ArcEnd = -180;
         s.Shadow = true;
     }},
    {"scroll_across_fading_editor",
     {"Scrolling news"},
     [](TMyTEXT_LAYER& s) {
         Base(s);
         s.Scroll = true;
         s.ScrollBoxSize = 120;
         s.ScrollLoop = true;
         s.FadeStart = true;
         s.FadeEnd = true;
     },
     3 * kSecond,
     false},
    {"scroll_up_stroked",
     {"Up", "and up"},
     [](TMyTEXT_LAYER& s) {
         Base(s);
         s.Y = 20;
         s.Scroll = true;
         s.ScrollVertical = 1;
         s.ScrollBoxSize = 50;
         s.ScrollLoop = true;
         s.Stroke = true;
         s.Shadow = true;
     },
     2 * kSecond},
    {"tile_gap",
     {"Tile", "tile"},
     [](TMyTEXT_LAYER& s) {
         Base(s);
         s.FontSize = 16;
         s.Tile = true;
         s.TileGap = 6;
         s.Opacity = 180;
         s.Shadow = true;
     }},
    {"tile_turned",
     {"Turned tile"},
     [](TMyTEXT_LAYER& s) {
         Base(s);
         s.FontSize = 16;
         s.Tile = true;
         s.TileGap = 4;
         s.Rotation = 30;
     }},
};

class TextGoldenTest : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(TextGoldenTest, MatchesThePictureCheckedByEye) {
    const GoldenCase& c = GetParam();
    const QImage frame =
        Drawn(c.lines, c.setup, 200, 120, c.time, c.final).convertToFormat(QImage::Format_RGB32);
    const QString path = QStringLiteral(TESSALON_GOLDEN_DIR "/text_%1.png").arg(c.name);
    // Only the presence of the variable counts, so setting it to 0 writes too. This comes before
    // the load so that a new row can get its first picture.
    if (qEnvironmentVariableIsSet("TESSALON_UPDATE_GOLDEN")) {
        ASSERT_TRUE(frame.save(path));
        GTEST_SKIP() << "wrote " << path.toStdString();
    }
    const QImage golden(path);
    ASSERT_FALSE(golden.isNull()) << path.toStdString();
    const QImage expected = golden.convertToFormat(QImage::Format_RGB32);
    // LargestDifference takes its loop limits from the first frame alone, so the sizes must agree
    // before it runs.
    ASSERT_EQ(expected.size(), frame.size());
    constexpr int kSlack = 2;
    if (LargestDifference(frame, expected) > kSlack) {
        const QString actual = QDir::temp().filePath(QStringLiteral("text_%1.png").arg(c.name));
        // FAIL returns from the test, so the drawn frame has to be saved first.
        frame.save(actual);
        FAIL() << "differs from " << path.toStdString() << "; drawn: " << actual.toStdString()
               << "; largest channel difference " << LargestDifference(frame, expected);
    }
}

INSTANTIATE_TEST_SUITE_P(TextLayer, TextGoldenTest, ::testing::ValuesIn(kGoldenCases), RowName());

}  // namespace
