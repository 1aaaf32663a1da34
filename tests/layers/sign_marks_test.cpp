/*
 * Checks the marks painted over a sign shape during editing: handles round its points and a dashed
 * border while drawing. The tests set the layer's editing state directly, draw onto a grey frame
 * and read single pixels back. The probes are exact coordinates, so changing the line's points or
 * the handle geometry means working them out again. The border is expected in previews and final
 * frames alike, the handles in previews alone.
 */
#include <gtest/gtest.h>

#include "layers/sign_layer.h"
#include "sign_fixtures.h"
#include "support/table_rows.h"

namespace {

using layers::TMySign_LAYER;
using namespace sign_fixtures;

const QRgb kRed = qRgb(255, 0, 0);
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kWhite = qRgb(255, 255, 0xFF);

// A horizontal line from (50, 50) to (150, 50); handles on 320-pixel frames reach 8 pixels
// around each point.
std::unique_ptr<layers::TSignLayer> SelectedLine(int64_t rotation) {
    auto layer = Shape(layers::kShapeLines, {Fixed(50, 50), Fixed(150, 50)},
                       [=](TMySign_LAYER& s) { s.Rotation = rotation; });
    layer->ShapeSelected = true;
    // Points count from 0, so this is (150, 50); its handle turns red while the one at (50, 50)
    // stays white.
    layer->SelectedPoint = 1;
    return layer;
}

struct HandleCase {
    const char* name;
    bool selected;
    int64_t rotation;
    bool final;
    bool handles;
};

class SignHandlesTest : public ::testing::TestWithParam<HandleCase> {};

TEST_P(SignHandlesTest, ShowOnlyOnASelectedUnturnedShapeInPreviews) {
    const HandleCase& c = GetParam();
    auto layer = SelectedLine(c.rotation);
    layer->ShapeSelected = c.selected;
    const QImage frame = Drawn(*layer, 320, 200, 0, c.final);
    // The probes lie beyond the line's ends and off its row, so grey there means no handle.
    EXPECT_EQ(frame.pixel(45, 45), c.handles ? kWhite : kGrey);
    EXPECT_EQ(frame.pixel(155, 55), c.handles ? kRed : kGrey);   // the selected point
    EXPECT_EQ(frame.pixel(42, 55), c.handles ? kBlack : kGrey);  // the left edge
}

// Each row after the first changes one condition, so a failing row shows which one no longer hides
// the handles.
const HandleCase kHandleCases[] = {
    {"selected preview", true, 0, false, true},
    {"not selected", false, 0, false, false},
    {"final frame", true, 0, true, false},
    {"turned by 10", true, 10, false, false},
};

INSTANTIATE_TEST_SUITE_P(SignMarks, SignHandlesTest, ::testing::ValuesIn(kHandleCases), RowName());

struct HandleSizeCase {
    const char* name;
    int frameWidth;
    int reach;  // round(width / 320) + 7
};

class SignHandleSizeTest : public ::testing::TestWithParam<HandleSizeCase> {};

TEST_P(SignHandleSizeTest, GrowsWithTheFrameWidth) {
    const HandleSizeCase& c = GetParam();
    auto layer = SelectedLine(0);
    layer->SelectedPoint = -1;
    const QImage frame = Drawn(*layer, c.frameWidth, 200, 0, false);
    // Row 45 crosses the handle but is clear of the line. With a reach of 8, column 42 is black,
    // 43 white and 41 still grey.
    EXPECT_EQ(frame.pixel(50 - c.reach, 45), kBlack);
    EXPECT_EQ(frame.pixel(50 - c.reach + 1, 45), kWhite);
    EXPECT_EQ(frame.pixel(50 - c.reach - 1, 45), kGrey);
    EXPECT_EQ(frame.pixel(50, 50 + c.reach), kBlack);
    EXPECT_EQ(frame.pixel(50, 50 + c.reach + 1), kGrey);
    EXPECT_EQ(frame.pixel(150 + c.reach - 1, 45), kWhite);  // no point is highlighted
}

// 800 / 320 = 2.5 rounds to 2 and gives 9; rounding halves up would give 10.
const HandleSizeCase kHandleSizeCases[] = {
    {"320 wide", 320, 8},
    {"800 wide, 2.5 rounds to even", 800, 9},
    {"960 wide", 960, 10},
    {"1920 wide", 1920, 13},
};

INSTANTIATE_TEST_SUITE_P(SignMarks, SignHandleSizeTest, ::testing::ValuesIn(kHandleSizeCases),
                         RowName());

TEST(SignMarksTest, HandlesOnRectangleCornersAtTheFrameEdgeAreClipped) {
    auto layer = Shape(layers::kShapeRectangle, {Fixed(0, 0), Fixed(100, 60)});
    layer->ShapeSelected = true;
    const QImage frame = Drawn(*layer, 320, 200, 0, false);
    // The handle round (0, 0) spans -8 to 8, so its lower right corner lands on (8, 8).
    EXPECT_EQ(frame.pixel(8, 8), kBlack);
    EXPECT_EQ(frame.pixel(5, 5), kWhite);
    EXPECT_EQ(frame.pixel(105, 65), kWhite);
}

// While drawing, an 8-pixel border (320-pixel frame) runs along the line through (0, 0),
// (318, 0), (318, 198), (0, 198): 4 pixels red, 3 black, over and over.
TEST(SignMarksTest, DrawingShowsADashedBorderRoundTheFrame) {
    auto layer = Shape(layers::kShapeLines, {Fixed(100, 100)});
    layer->Drawing = true;
    for (bool final : {false, true}) {
        const QImage frame = Drawn(*layer, 320, 200, 0, final);
        // Starts two 7-pixel periods in, past the corner: x = 14 is red again, x = 18 the first
        // black.
        for (int x = 14; x < 300; ++x) {
            const QRgb expected = x % 7 < 4 ? kRed : kBlack;
            for (int y : {0, 3}) ASSERT_EQ(frame.pixel(x, y), expected) << x << "," << y;
            ASSERT_EQ(frame.pixel(x, 4), kGrey) << x;
            ASSERT_EQ(frame.pixel(x, 193), kGrey) << x;
            // Centred on y = 198, the border covers rows 194 and down. Its dash phase depends on
            // the way already run round the frame, so either colour passes.
            ASSERT_TRUE(frame.pixel(x, 194) == kRed || frame.pixel(x, 194) == kBlack) << x;
        }
        for (int y = 14; y < 180; ++y) {
            const QRgb left = frame.pixel(1, y);
            ASSERT_TRUE(left == kRed || left == kBlack) << y;
            ASSERT_EQ(frame.pixel(4, y), kGrey) << y;
            ASSERT_EQ(frame.pixel(313, y), kGrey) << y;
            const QRgb right = frame.pixel(319, y);
            ASSERT_TRUE(right == kRed || right == kBlack) << y;
        }
    }
    // A line of one point paints nothing itself, so without the border the frame must stay empty.
    layer->Drawing = false;
    EXPECT_EQ(Drawn(*layer), Frame());
}

}  // namespace
