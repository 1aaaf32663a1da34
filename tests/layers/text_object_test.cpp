#include "layers/text_object.h"

#include <gtest/gtest.h>

#include "layers/arc_path.h"
#include "support/table_rows.h"

namespace {

using layers::TextObject;

struct Caches {
    layers::GlyphCache glyphs;
    imaging::CoverageCache coverage;
};

struct AngleCase {
    const char* name;
    int64_t degrees;
    int64_t kept;
};

class TextAngleTest : public ::testing::TestWithParam<AngleCase> {};

TEST_P(TextAngleTest, KeepsAnglesWithinAHalfTurn) {
    Caches cache;
    TextObject text(cache.glyphs, cache.coverage, {"Arial", false, false, 20, 0});
    text.SetAngle(GetParam().degrees);
    EXPECT_EQ(text.Angle(), GetParam().kept);
}

const AngleCase kAngleCases[] = {
    {"zero", 0, 0},
    {"half turn", 180, 180},
    {"past half", 190, -170},
    {"full turn", 360, 0},
    {"minus past half", -190, 170},
    {"many turns", 725, 5},
    {"minus half", -180, -180},
};

INSTANTIATE_TEST_SUITE_P(TextObject, TextAngleTest, ::testing::ValuesIn(kAngleCases), RowName());

TEST(TextObjectTest, ClampsLetterSpacingAndScale) {
    EXPECT_EQ(layers::ClampLetterSpacing(-9), -5);
    EXPECT_EQ(layers::ClampLetterSpacing(7), 7);
    EXPECT_EQ(layers::ClampLetterSpacing(30), 20);

    Caches cache;
    TextObject wide(cache.glyphs, cache.coverage, {"Arial", false, false, 20, 0});
    wide.SetScale(500, 1);
    TextObject limit(cache.glyphs, cache.coverage, {"Arial", false, false, 20, 0});
    limit.SetScale(200, 1);
    EXPECT_EQ(wide.Width("ab"), limit.Width("ab"));
}

TEST(TextObjectTest, MeasuresTheOutlinesBoundingBox) {
    Caches cache;
    TextObject text(cache.glyphs, cache.coverage, {"Arial", false, false, 40, 0});
    const int width = text.Width("Wide text");
    EXPECT_GT(width, text.Width("Wide"));
    // Letter spacing widens a string by the spacing between each pair of characters.
    TextObject spaced(cache.glyphs, cache.coverage, {"Arial", false, false, 40, 10});
    EXPECT_NEAR(spaced.Width("Wide text"), width + 8 * 10, 1);
    // Doubling the scale doubles the box.
    TextObject doubled(cache.glyphs, cache.coverage, {"Arial", false, false, 40, 0});
    doubled.SetScale(2, 2);
    EXPECT_NEAR(doubled.Width("Wide text"), 2 * width, 1);
    EXPECT_NEAR(doubled.Height("Wide text"), 2 * text.Height("Wide text"), 1);
    // Letters without descenders stand on the baseline: their box is the cap height.
    EXPECT_LT(text.Height("HIT"), text.Height("Hg"));
    // A quarter turn swaps the box's sides.
    TextObject turned(cache.glyphs, cache.coverage, {"Arial", false, false, 40, 0});
    turned.SetAngle(90);
    EXPECT_NEAR(turned.Height("Wide text"), width, 1);
}

TEST(TextObjectTest, FontSizeIsTheCellHeight) {
    // A cell of 100 pixels: ascent plus descent of the face.
    Caches cache;
    TextObject text(cache.glyphs, cache.coverage, {"Arial", false, false, 100, 0});
    const int height = text.Height("\u00C9g");  // accent above, descender below
    EXPECT_GT(height, 85);
    EXPECT_LE(height, 101);
}

TEST(TextObjectTest, DrawsTurnedCounterClockwiseAboutTheBaselineStart) {
    Caches cache;
    TextObject text(cache.glyphs, cache.coverage, {"Arial", false, false, 30, 0});
    text.SetAngle(90);
    QImage image(120, 120, QImage::Format_RGB32);
    image.fill(Qt::black);
    text.Draw(imaging::RowsOf(image), "UPWARD", {60, 110}, qRgb(255, 255, 255));
    // Turned a quarter counter-clockwise, the line runs up from (60, 110), to its left.
    QRect drawn;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 120; ++x)
            if (image.pixel(x, y) != qRgb(0, 0, 0)) drawn |= QRect(x, y, 1, 1);
    EXPECT_GT(drawn.height(), drawn.width());
    EXPECT_LE(drawn.right(), 61);
    EXPECT_LE(drawn.bottom(), 111);
}

TEST(ArcPathTest, RunsClockwiseFromTheStartAngle) {
    const QRectF box(0, 0, 200, 100);
    const QPolygonF arc = layers::ArcPoints(box, 180, 360);
    // From the left end over the top to the right end.
    EXPECT_NEAR(arc.first().x(), 0, 1e-9);
    EXPECT_NEAR(arc.first().y(), 50, 1e-9);
    EXPECT_NEAR(arc.last().x(), 200, 1e-9);
    EXPECT_NEAR(arc.last().y(), 50, 1e-9);
    for (const QPointF& point : arc) EXPECT_LE(point.y(), 50 + 1e-9);

    const QPolygonF whole = layers::ArcPoints(box, 30, 30);
    EXPECT_NEAR(whole.first().x(), whole.last().x(), 1e-9);
    EXPECT_NEAR(whole.first().y(), whole.last().y(), 1e-9);
    EXPECT_GT(whole.size(), 100);
}

TEST(ArcPathTest, RotatesCounterClockwiseToFixedPoint) {
    const QPolygonF turned = layers::RotatePoints({QPointF(11, 5), QPointF(10.3, 5)}, 10, 5, 90);
    // One pixel right of the centre turns to one pixel above it.
    EXPECT_DOUBLE_EQ(turned[0].x(), 10);
    EXPECT_DOUBLE_EQ(turned[0].y(), 4);
    // 0.3 to the right becomes 0.3 up, to the nearest 1/65536.
    EXPECT_DOUBLE_EQ(turned[1].y(), 5 - 19661 / 65536.0);
}

}  // namespace
