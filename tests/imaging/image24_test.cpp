/*
 * Tests a 24-bit picture buffer: its row layout, its exchange with QImage, and cutting, tiling and
 * resizing. Most tests paint pixels whose colour tells their position, so that a shifted or
 * swapped pixel is noticed. The later tests ask for sizes beyond the limit, where the picture must
 * become empty without throwing and later drawing must do nothing.
 */
#include "imaging/image24.h"

#include <gtest/gtest.h>

#include <QImage>
#include <limits>

#include "support/table_rows.h"

namespace {

using imaging::Image24;
using imaging::kLargestSide;

constexpr int kIntMax = std::numeric_limits<int>::max();

// Red follows x, green follows y and blue mixes both, so swapped axes or channels show up. Even
// pixel (0, 0) is (1, 3, 9), so no marked pixel can pass for black fill. Coordinates must stay
// small, since qRgb keeps only the low byte: x above 25 would wrap red.
QRgb Marked(int x, int y) {
    return qRgb(10 * x + 1, 20 * y + 3, 7 * x + 5 * y + 9);
}

Image24 MarkedImage(int width, int height) {
    Image24 image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.SetPixelRgb(x, y, Marked(x, y));
    return image;
}

TEST(Image24Test, BlankImageIsFilledAndRowsArePaddedToFourBytes) {
    const Image24 image(5, 3, qRgb(1, 2, 3));
    // Five pixels take 15 bytes and are padded to 16; four take 12 and need no padding.
    EXPECT_EQ(image.Stride(), 16);
    EXPECT_EQ(Image24(4, 1).Stride(), 12);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            const uint8_t* p = image.Pixel(x, y);
            EXPECT_EQ(p[0], 3);  // blue first
            EXPECT_EQ(p[1], 2);
            EXPECT_EQ(p[2], 1);
        }
    }
}

TEST(Image24Test, CreateOfTheSameSizeKeepsTheBuffer) {
    Image24 image(8, 6);
    const uint8_t* before = image.Row(0);
    image.Create(8, 6, qRgb(9, 9, 9));
    // An equal row pointer shows that the buffer was not replaced, and the colour check below
    // shows that it was filled again all the same.
    EXPECT_EQ(image.Row(0), before);
    EXPECT_EQ(image.PixelRgb(7, 5), qRgb(9, 9, 9));
}

TEST(Image24Test, CopyAndWriteBackRoundTrip) {
    QImage source(7, 5, QImage::Format_ARGB32);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) {
            const QRgb rgb = Marked(x, y);
            // Alpha runs from 0 to 120 down the rows. ARGB32 is not premultiplied, so even the
            // fully clear first row keeps its colours, and the copy must take them unchanged.
            source.setPixel(x, y, qRgba(qRed(rgb), qGreen(rgb), qBlue(rgb), 30 * y));
        }
    const Image24 image = Image24::FromImage(source);
    ASSERT_EQ(image.Width(), 7);
    ASSERT_EQ(image.Height(), 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) EXPECT_EQ(image.PixelRgb(x, y), Marked(x, y));

    // RGB32: opaque.
    QImage rgb(7, 5, QImage::Format_RGB32);
    rgb.fill(0);
    image.WriteTo(rgb);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) {
            // The raw word is read because pixel() reports an RGB32 pixel as opaque whatever its
            // top byte holds.
            const QRgb value = reinterpret_cast<const QRgb*>(rgb.constScanLine(y))[x];
            EXPECT_EQ(value, Marked(x, y) | 0xFF000000u);
        }

    // ARGB32: the target's alpha stays.
    QImage argb(7, 5, QImage::Format_ARGB32);
    argb.fill(qRgba(0, 0, 0, 77));
    image.WriteTo(argb);
    EXPECT_EQ(argb.pixel(3, 2),
              qRgba(qRed(Marked(3, 2)), qGreen(Marked(3, 2)), qBlue(Marked(3, 2)), 77));

    // Other formats are read through their RGB.
    const Image24 fromRgb888 = Image24::FromImage(source.convertToFormat(QImage::Format_RGB888));
    EXPECT_EQ(fromRgb888.PixelRgb(6, 4), Marked(6, 4));
}

TEST(Image24Test, WriteBackIsClippedToTheTarget) {
    const Image24 image = MarkedImage(6, 6);
    QImage small(3, 2, QImage::Format_RGB32);
    small.fill(0);
    image.WriteTo(small);
    EXPECT_EQ(small.pixel(2, 1), Marked(2, 1));
    QImage large(9, 9, QImage::Format_RGB32);
    large.fill(qRgb(5, 5, 5));
    image.WriteTo(large);
    EXPECT_EQ(large.pixel(5, 5), Marked(5, 5));
    // Column 6 lies beyond the 6 x 6 picture, so the larger target keeps its own colour there.
    EXPECT_EQ(large.pixel(6, 5), qRgb(5, 5, 5));
}

TEST(Image24Test, CopyRectTakesThePartAndBlacksOutTheRest) {
    const Image24 source = MarkedImage(6, 5);
    Image24 part;
    // Columns 4 and 5 and rows 3 and 4 exist in the 6 x 5 source; the third column and row of the
    // part lie outside it.
    part.CopyRect(source, QRect(4, 3, 3, 3));
    ASSERT_EQ(part.Width(), 3);
    ASSERT_EQ(part.Height(), 3);
    EXPECT_EQ(part.PixelRgb(0, 0), Marked(4, 3));
    EXPECT_EQ(part.PixelRgb(1, 1), Marked(5, 4));
    EXPECT_EQ(part.PixelRgb(2, 0), qRgb(0, 0, 0));
    EXPECT_EQ(part.PixelRgb(0, 2), qRgb(0, 0, 0));
    // The part keeps its size from before, so stale pixels could survive: (0, 0) held Marked(4, 3)
    // and must now be black.
    part.CopyRect(source, QRect(-1, -1, 3, 3));
    EXPECT_EQ(part.PixelRgb(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(part.PixelRgb(1, 1), Marked(0, 0));
    EXPECT_EQ(part.PixelRgb(2, 2), Marked(1, 1));
}

TEST(Image24Test, TileRepeatsWithTheGapFromTheTopLeft) {
    const Image24 tile = MarkedImage(3, 2);
    // With gap 1 the pattern repeats every 4 x 3 pixels, so column 3 is black and column 4 starts
    // the next tile. With gap 20 the period exceeds the canvas and one copy remains.
    for (int gap : {0, 1, 4, 20}) {
        Image24 canvas(17, 11);
        canvas.Tile(tile, gap);
        for (int y = 0; y < canvas.Height(); ++y)
            for (int x = 0; x < canvas.Width(); ++x) {
                const int cx = x % (3 + gap);
                const int cy = y % (2 + gap);
                const QRgb expected = cx < 3 && cy < 2 ? Marked(cx, cy) : qRgb(0, 0, 0);
                ASSERT_EQ(canvas.PixelRgb(x, y), expected) << gap << ": " << x << "," << y;
            }
    }
}

TEST(Image24Test, TileLargerThanTheTargetIsClipped) {
    Image24 canvas(2, 2);
    canvas.Tile(MarkedImage(5, 4), 3);
    EXPECT_EQ(canvas.PixelRgb(1, 1), Marked(1, 1));
}

TEST(Image24Test, TileWithAHugeGapIsCopiedOnce) {
    Image24 canvas(9, 4, qRgb(1, 1, 1));
    // Tile width plus gap does not fit in an int, so the step must not be computed as a plain int
    // sum. The checks also show that pixels outside the tile keep the canvas colour instead of
    // turning black.
    canvas.Tile(MarkedImage(3, 2), kIntMax);
    EXPECT_EQ(canvas.PixelRgb(2, 1), Marked(2, 1));
    EXPECT_EQ(canvas.PixelRgb(3, 0), qRgb(1, 1, 1));
    EXPECT_EQ(canvas.PixelRgb(8, 3), qRgb(1, 1, 1));
}

TEST(Image24Test, BilinearResizeInterpolatesBetweenPixelCentres) {
    Image24 source(2, 1);
    source.SetPixelRgb(1, 0, qRgb(255, 255, 255));
    Image24 wide;
    // Target column x reads the source at (x + 0.5) / 2 - 0.5. Column 1 gives 0.25, so 63.75
    // rounds to 64; column 2 gives 0.75, so 191.25 rounds to 191. Columns 0 and 3 fall outside the
    // two centres and take the edge pixel.
    wide.ResizeFrom(source, 4, 1);
    EXPECT_EQ(qRed(wide.PixelRgb(0, 0)), 0);
    EXPECT_EQ(qRed(wide.PixelRgb(1, 0)), 64);
    EXPECT_EQ(qRed(wide.PixelRgb(2, 0)), 191);
    EXPECT_EQ(qRed(wide.PixelRgb(3, 0)), 255);

    const Image24 flat(13, 7, qRgb(10, 128, 250));
    Image24 resized;
    resized.ResizeFrom(flat, 31, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 31; ++x) ASSERT_EQ(resized.PixelRgb(x, y), qRgb(10, 128, 250));
}

struct CreateRow {
    const char* name;
    int Width;
    int Height;
    int ExpectedWidth;
    int ExpectedHeight;
};

class Image24Create : public testing::TestWithParam<CreateRow> {};

TEST_P(Image24Create, TooLargeSizesGiveAnEmptyImage) {
    const CreateRow& row = GetParam();
    // Starting with a filled picture shows that a refused size also drops the old one instead of
    // leaving it in place.
    Image24 image(3, 2, qRgb(1, 2, 3));  // a size in use before
    ASSERT_NO_THROW(image.Create(row.Width, row.Height, qRgb(9, 9, 9)));
    EXPECT_EQ(image.Width(), row.ExpectedWidth);
    EXPECT_EQ(image.Height(), row.ExpectedHeight);
    EXPECT_EQ(image.Stride(), (3 * row.ExpectedWidth + 3) & ~3);
    EXPECT_EQ(image.IsEmpty(), row.ExpectedWidth == 0);
    if (!image.IsEmpty()) {
        EXPECT_EQ(image.PixelRgb(row.ExpectedWidth - 1, row.ExpectedHeight - 1), qRgb(9, 9, 9));
    }
}

// The allowed extremes have a short other side to keep the buffers small. The int rows aim at
// separate overflows: three bytes times kIntMax breaks the row length, while kIntMax / 3 keeps 3 *
// width in range and breaks later, in the padding or the total size.
INSTANTIATE_TEST_SUITE_P(
    Sizes, Image24Create,
    testing::Values(CreateRow{"WidestAllowed", kLargestSide, 2, kLargestSide, 2},
                    CreateRow{"TallestAllowed", 1, kLargestSide, 1, kLargestSide},
                    CreateRow{"OneColumnTooWide", kLargestSide + 1, 1, 0, 0},
                    CreateRow{"OneRowTooTall", 1, kLargestSide + 1, 0, 0},
                    CreateRow{"BothSidesTooLarge", 100000, 100000, 0, 0},
                    CreateRow{"StrideBeyondInt", kIntMax, 1, 0, 0},
                    CreateRow{"BytesBeyondInt", kIntMax / 3, kIntMax, 0, 0},
                    CreateRow{"LargestInts", kIntMax, kIntMax, 0, 0},
                    CreateRow{"Negative", -4, -7, 0, 0}),
    RowName());

TEST(Image24Test, TooLargeResultsDrawNothing) {
    const Image24 source = MarkedImage(4, 3);

    Image24 resized(2, 2);
    ASSERT_NO_THROW(resized.ResizeFrom(source, kLargestSide + 1, 5));
    EXPECT_TRUE(resized.IsEmpty());

    Image24 part(2, 2);
    // The huge width comes from the rectangle, so the limit has to hold for the requested part and
    // not just for the source.
    ASSERT_NO_THROW(part.CopyRect(source, QRect(0, 0, kIntMax, 2)));
    EXPECT_TRUE(part.IsEmpty());

    Image24 canvas(kLargestSide + 1, 1);
    ASSERT_NO_THROW(canvas.Tile(source, kIntMax));
    EXPECT_TRUE(canvas.IsEmpty());

    QImage target(4, 3, QImage::Format_RGB32);
    target.fill(qRgb(5, 6, 7));
    // A deep copy shares no pixels with the target, so a stray write to the target cannot change
    // both and go unnoticed.
    const QImage before = target.copy();
    canvas.WriteTo(target);
    EXPECT_EQ(target, before);
    EXPECT_TRUE(canvas.ToImage().isNull());
}

}  // namespace
