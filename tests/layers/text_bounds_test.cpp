#include <gtest/gtest.h>

#include <QImage>
#include <QStringList>

#include "layers/text_layer.h"
#include "support/table_rows.h"
#include "text_fixtures.h"

// A text layer far larger than its frame is rasterised only where the frame shows it, so its
// cost follows the frame, not the text. What it draws there is what a frame three times as
// large shows of the same text moved by one frame's size, where the text is cut elsewhere.
namespace {

using text_fixtures::Style;

constexpr int kWidth = 32;
constexpr int kHeight = 24;

struct BoundsRow {
    const char* name;
    int lines;
    int characters;
    int fontSize;
    Style style;
};

QStringList Lines(int count, int characters) {
    QStringList lines;
    for (int i = 0; i < count; ++i) lines.append(QString(characters, QChar(i % 2 ? u'W' : u'M')));
    return lines;
}

class TextBoundsTest : public ::testing::TestWithParam<BoundsRow> {};

TEST_P(TextBoundsTest, DrawsWhatALargerFrameShows) {
    const BoundsRow& row = GetParam();
    // Origin at (-16, 12) on the small frame and (16, 36) on the large one.
    const auto placed = [&](double x, double y) {
        return [&row, x, y](layers::TMyTEXT_LAYER& s) {
            s.FontSize = row.fontSize;
            if (row.style) row.style(s);
            s.X = x;
            s.Y = y;
        };
    };
    const QStringList lines = Lines(row.lines, row.characters);
    const QImage small = text_fixtures::Drawn(lines, placed(-50, 50), kWidth, kHeight);
    const QImage large =
        text_fixtures::Drawn(lines, placed(16.666666666666668, 50), 3 * kWidth, 3 * kHeight);
    const QImage expected = large.copy(kWidth, kHeight, kWidth, kHeight);
    EXPECT_GT(text_fixtures::BrightestChannel(expected), 0);  // the text shows there
    EXPECT_EQ(small, expected);
}

const BoundsRow kBoundsRows[] = {
    {"one line", 1, 12, 20, {}},
    {"long lines at a large size", 20, 200, 400, {}},
    {"lines drawn over each other", 20, 200, 400, [](auto& s) { s.LineSpacing = -400; }},
    {"turned", 20, 200, 400, [](auto& s) { s.Rotation = 180; }},
    {"outlined with a shadow", 4, 100, 300,
     [](auto& s) {
         s.Stroke = true;
         s.StrokeWidth = 5;
         s.StrokeFill = true;
         s.Shadow = true;
         s.ShadowOffset = 7;
     }},
    {"scaled wide", 2, 50, 200, [](auto& s) { s.ScaleX = 5000; }},
    // The longest text a project may hold, at the largest size.
    {"100 lines of 1000 characters at size 4000", 100, 1000, 4000, {}},
};

INSTANTIATE_TEST_SUITE_P(Text, TextBoundsTest, ::testing::ValuesIn(kBoundsRows), RowName());

}  // namespace
