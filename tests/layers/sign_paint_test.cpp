/*
 * Checks how sign shapes are painted: fills, lines, curves, arrow heads, opacity and rotation. A
 * setup function adjusts the layer's settings, the sign_fixtures helpers draw it, and the test
 * then reads single pixels or compares whole frames. Whole frames are compared where two layers
 * must look alike, such as a clamped arrow size or a layer redrawn after a change. Where an
 * inequality stands beside such an equality, it keeps the test from passing when the setting has
 * no effect at all.
 */
#include <gtest/gtest.h>

#include "layers/sign_layer.h"
#include "sign_fixtures.h"
#include "support/table_rows.h"

namespace {

using layers::TMySign_LAYER;
using layers::TSignLayer;
using namespace sign_fixtures;

const QRgb kRed = qRgb(255, 0, 0);
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);

const std::vector<layers::TFixedPoint> kBox = {Fixed(20, 20), Fixed(80, 60)};

// Pixels whose colour the rules fix exactly: fully inside a fill, fully under a line whose
// edges fall on pixel boundaries, or well away from everything.
struct PixelCase {
    const char* name;
    int32_t kind;
    std::vector<layers::TFixedPoint> points;
    // Applied to the layer's settings before drawing. The rows that pass {} expect an outline
    // without a fill.
    ShapeSetup setup;
    QPoint at;
    QRgb colour;
};

class SignPixelTest : public ::testing::TestWithParam<PixelCase> {};

TEST_P(SignPixelTest, HasTheColourTheRulesGive) {
    const PixelCase& c = GetParam();
    const QImage frame = Drawn(c.kind, c.points, c.setup);
    EXPECT_EQ(frame.pixel(c.at), c.colour) << c.at.x() << "," << c.at.y();
}

const ShapeSetup kFilled = [](TMySign_LAYER& s) { s.Fill = true; };
// Yellow over grey 90: 165 * 128 / 255 = 82.8 lifts red and green to 173, and -90 * 128 / 255 =
// -45.2 lowers blue to 45.
const ShapeSetup kHalfFilled = [](TMySign_LAYER& s) {
    s.Fill = true;
    s.Opacity = 128;
};
// An even width round a whole coordinate puts both edges on pixel boundaries: at y = 50 the line
// covers rows 47 to 52 completely, so no row is partly covered.
const ShapeSetup kWide = [](TMySign_LAYER& s) { s.LineWidth = 6; };

// A pentagram: its centre is wound twice, so only the non-zero rule fills it.
const std::vector<layers::TFixedPoint> kStar = {Fixed(100, 20), Fixed(147, 165), Fixed(24, 75),
                                                Fixed(176, 75), Fixed(53, 165)};
// Lines need both flags to be filled: the same open star drawn with kFilled leaves its centre
// grey.
const ShapeSetup kClosedFilled = [](TMySign_LAYER& s) {
    s.Closed = true;
    s.Fill = true;
};

// Edges are pinned by neighbouring pixels, the last one painted and the first one left grey. The
// rectangle rows keep the default line width, which covers rows 19 and 20 round y = 20. The
// curve's top is 180 / 4 + 20 / 2 + 180 / 4 = 100, far below its control point at y = 20.
const PixelCase kPixelCases[] = {
    {"filled rectangle inside", layers::kShapeRectangle, kBox, kFilled, {50, 40}, kYellowRgb},
    {"filled rectangle top edge, upper row",
     layers::kShapeRectangle,
     kBox,
     kFilled,
     {50, 19},
     kBlueRgb},
    {"filled rectangle top edge, lower row",
     layers::kShapeRectangle,
     kBox,
     kFilled,
     {50, 20},
     kBlueRgb},
    {"filled rectangle, just outside its line",
     layers::kShapeRectangle,
     kBox,
     kFilled,
     {50, 18},
     kGrey},
    // Over grey 90: 90 + round((255 - 90) * 128 / 255) and 90 + round(-90 * 128 / 255).
    {"half opaque fill", layers::kShapeRectangle, kBox, kHalfFilled, {50, 40}, qRgb(173, 173, 45)},
    {"unfilled rectangle inside", layers::kShapeRectangle, kBox, {}, {50, 40}, kGrey},
    {"filled ellipse centre", layers::kShapeEllipse, kBox, kFilled, {50, 40}, kYellowRgb},
    {"filled ellipse, corner of its box", layers::kShapeEllipse, kBox, kFilled, {22, 22}, kGrey},
    {"unfilled ellipse centre", layers::kShapeEllipse, kBox, {}, {50, 40}, kGrey},
    {"six wide line, top row",
     layers::kShapeLines,
     {Fixed(10, 50), Fixed(90, 50)},
     kWide,
     {50, 47},
     kBlueRgb},
    {"six wide line, bottom row",
     layers::kShapeLines,
     {Fixed(10, 50), Fixed(90, 50)},
     kWide,
     {50, 52},
     kBlueRgb},
    {"six wide line, above it",
     layers::kShapeLines,
     {Fixed(10, 50), Fixed(90, 50)},
     kWide,
     {50, 46},
     kGrey},
    {"six wide line, below it",
     layers::kShapeLines,
     {Fixed(10, 50), Fixed(90, 50)},
     kWide,
     {50, 53},
     kGrey},
    {"closed star, centre filled by the non-zero rule",
     layers::kShapeLines,
     kStar,
     kClosedFilled,
     {100, 100},
     kYellowRgb},
    {"open star, centre untouched", layers::kShapeLines, kStar, kFilled, {100, 100}, kGrey},
    {"system colour",
     layers::kShapeLines,
     {Fixed(10, 50), Fixed(90, 50)},
     [](TMySign_LAYER& s) { s.Color = 0x80000005; },
     {50, 50},
     kWhite},
    // The curve's top lies halfway between the ends and the control point.
    {"curve at its top",
     layers::kShapeCurve,
     {Fixed(20, 180), Fixed(100, 20), Fixed(180, 180)},
     kWide,
     {100, 100},
     kBlueRgb},
    {"curve, its control point untouched",
     layers::kShapeCurve,
     {Fixed(20, 180), Fixed(100, 20), Fixed(180, 180)},
     kWide,
     {100, 24},
     kGrey},
};

INSTANTIATE_TEST_SUITE_P(SignPaint, SignPixelTest, ::testing::ValuesIn(kPixelCases), RowName());

TEST(SignPaintTest, RectangleTurnedAQuarterCoversTheUprightBox) {
    const QImage frame =
        Drawn(layers::kShapeRectangle, {Fixed(100, 100), Fixed(300, 200)}, [](TMySign_LAYER& s) {
            s.Fill = true;
            s.Rotation = 90;
        });
    // The turned box spans x 150 to 250 and y 50 to 250, so this frame is large enough to hold all
    // of it.
    QImage big = Frame(400, 300);
    auto layer =
        Shape(layers::kShapeRectangle, {Fixed(100, 100), Fixed(300, 200)}, [](TMySign_LAYER& s) {
            s.Fill = true;
            s.Rotation = 90;
        });
    layer->Draw(big, true, 0);
    // Each pair probes both ends of one box, so a shape that was shifted instead of turned fails
    // too.
    EXPECT_EQ(big.pixel(200, 60), kYellowRgb);  // inside the turned box only
    EXPECT_EQ(big.pixel(200, 240), kYellowRgb);
    EXPECT_EQ(big.pixel(120, 150), kGrey);  // inside the unturned box only
    EXPECT_EQ(big.pixel(280, 150), kGrey);
    EXPECT_EQ(frame.pixel(200, 60), kYellowRgb);  // clipped at the frame's edge, still drawn
}

// Line from (20, 50) to (90, 50) ending in an arrow head of size 8: its wings reach back to
// x = 74 at y = 42 and 58, notched in to x = 78.
TEST(SignPaintTest, OpenLineCarriesAnArrowHead) {
    const std::vector<layers::TFixedPoint> line = {Fixed(20, 50), Fixed(90, 50)};
    const QImage plain = Drawn(layers::kShapeLines, line);
    const QImage arrowed =
        Drawn(layers::kShapeLines, line, [](TMySign_LAYER& s) { s.Arrow = true; });
    EXPECT_EQ(plain.pixel(80, 53), kGrey);
    // Column 80 is 10 pixels behind the tip, where the head reaches about 5 pixels to either side
    // of the line: rows 53 and 46 are inside it and clear of the plain line. The setup leaves
    // ArrowSize alone, so the size 8 is the default here.
    EXPECT_EQ(arrowed.pixel(80, 53), kBlueRgb);
    EXPECT_EQ(arrowed.pixel(80, 46), kBlueRgb);
    EXPECT_EQ(arrowed.pixel(70, 58), kGrey);  // behind the wings

    // The three points lie on one straight line, so the curve ends in the same direction and its
    // head covers the same pixel.
    const QImage curve = Drawn(layers::kShapeCurve, {Fixed(20, 50), Fixed(55, 50), Fixed(90, 50)},
                               [](TMySign_LAYER& s) { s.Arrow = true; });
    EXPECT_EQ(curve.pixel(80, 53), kBlueRgb);
}

TEST(SignPaintTest, ArrowSizeIsKeptWithinFifty) {
    const std::vector<layers::TFixedPoint> line = {Fixed(10, 100), Fixed(300, 100)};
    const auto withSize = [&](int size) {
        return Drawn(layers::kShapeLines, line, [=](TMySign_LAYER& s) {
            s.Arrow = true;
            s.ArrowSize = size;
        });
    };
    // Sizes above 50 paint as 50. The difference between 50 and 49 shows that the limit does not
    // set in any lower.
    EXPECT_EQ(withSize(1000), withSize(50));
    EXPECT_NE(withSize(50), withSize(49));
    // The lower limit is 1, so a size of 0 still paints the smallest head instead of none.
    EXPECT_EQ(withSize(0), withSize(1));
}

TEST(SignPaintTest, ClosedFilledLinesShowNoArrow) {
    const std::vector<layers::TFixedPoint> triangle = {Fixed(40, 40), Fixed(160, 40),
                                                       Fixed(100, 150)};
    const auto drawn = [&](bool closed, bool arrow) {
        return Drawn(layers::kShapeLines, triangle, [=](TMySign_LAYER& s) {
            s.Closed = closed;
            s.Fill = closed;
            s.Arrow = arrow;
            s.ArrowSize = 20;
        });
    };
    EXPECT_EQ(drawn(true, true), drawn(true, false));
    // The same triangle left open must change with the flag; otherwise the check above would also
    // pass if arrows were never painted.
    EXPECT_NE(drawn(false, true), drawn(false, false));
}

// What a shape keeps between frames must never show: a layer changed between draws paints
// what a fresh layer with the same settings paints.
struct ChangeCase {
    const char* name;
    ShapeSetup change;
};

class SignRedrawTest : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(SignRedrawTest, PaintsLikeAFreshLayer) {
    const ChangeCase& c = GetParam();
    const ShapeSetup base = [](TMySign_LAYER& s) {
        s.Closed = true;
        s.Fill = true;
    };
    const std::vector<layers::TFixedPoint> points = {Fixed(40, 40), Fixed(160, 40),
                                                     Fixed(100, 150)};
    auto reused = Shape(layers::kShapeLines, points, base);
    // Drawn for its side effect alone: it lets the layer store whatever it keeps between frames,
    // so the next draw could pick up something stale.
    Drawn(*reused);
    // Writes straight into the settings, with no call that tells the layer about it. The layer has
    // to notice the change by itself at the next draw.
    c.change(reused->Settings);
    const QImage again = Drawn(*reused);

    auto fresh = Shape(layers::kShapeLines, points, base);
    // The same change, but made before this layer's first draw, so nothing older can be left in
    // it.
    c.change(fresh->Settings);
    EXPECT_EQ(again, Drawn(*fresh));
}

// The first row covers plain reuse, the others settings that affect the colours, the outline or
// both. Moving a point keeps the number of points the same, so comparing the count would not be
// enough to notice it.
const ChangeCase kChangeCases[] = {
    {"nothing", [](TMySign_LAYER&) {}},
    {"line colour", [](TMySign_LAYER& s) { s.Color = 0x0000FF00; }},
    {"fill colour", [](TMySign_LAYER& s) { s.FillColor = 0x00FF00FF; }},
    {"opacity", [](TMySign_LAYER& s) { s.Opacity = 100; }},
    {"line width", [](TMySign_LAYER& s) { s.LineWidth = 9; }},
    {"fill off", [](TMySign_LAYER& s) { s.Fill = false; }},
    {"opened with an arrow",
     [](TMySign_LAYER& s) {
         s.Closed = false;
         s.Arrow = true;
     }},
    {"a point moved", [](TMySign_LAYER& s) { s.Points[2] = Fixed(120, 170); }},
};

INSTANTIATE_TEST_SUITE_P(SignPaint, SignRedrawTest, ::testing::ValuesIn(kChangeCases), RowName());

TEST(SignPaintTest, BlendsIntoArgbFramesKeepingTheirAlpha) {
    QImage frame(100, 80, QImage::Format_ARGB32);
    frame.fill(qRgba(90, 90, 90, 200));
    Shape(layers::kShapeRectangle, kBox, kFilled)->Draw(frame, true, 0);
    // The opaque fill replaces the colour completely, yet alpha stays 200. Ordinary source-over
    // blending would have raised it to 255.
    EXPECT_EQ(frame.pixel(50, 40), qRgba(255, 255, 0, 200));
}

}  // namespace
