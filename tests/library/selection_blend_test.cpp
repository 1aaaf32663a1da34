/*
 * Checks how BlendSelection mixes a picture into one cell of the strip through a mask. The mask's
 * mean, less 255 * (1 - opacity / 100) and not below 0, is divided by 255 to give the picture's
 * share a; the strip keeps 1 - a. Mask, picture and strip are flat colours, so one pixel can stand
 * for the whole cell.
 */
#include "library/selection_blend.h"

#include <gtest/gtest.h>

#include "library/strip_geometry.h"
#include "support/table_rows.h"

namespace {

using imaging::Image24;

struct BlendRow {
    const char* name;
    QRgb mask;
    QRgb picture;
    QRgb strip;
    int opacity;
    QRgb expected;
};

// At opacity 50 the white mask gives (255 - 127.5) / 255 = 0.5, so red is 200 * 0.5 + 0 * 0.5 =
// 100. The dim mask gives 100 - 127.5, which is below 0 and counts as 0.
const BlendRow kBlends[] = {
    {"black_mask_keeps_the_strip", qRgb(0, 0, 0), qRgb(200, 10, 10), qRgb(1, 2, 3), 100,
     qRgb(1, 2, 3)},
    {"white_mask_shows_the_picture", qRgb(255, 255, 255), qRgb(200, 10, 10), qRgb(1, 2, 3), 100,
     qRgb(200, 10, 10)},
    // a = 128 / 255: 255 * a = 128.0, 0 * (1 - a) = 0.
    {"grey_mask_mixes", qRgb(128, 128, 128), qRgb(255, 255, 255), qRgb(0, 0, 0), 100,
     qRgb(128, 128, 128)},
    // The mean of 30, 60 and 90 is 60: a = 60 / 255, 255 * a = 60, 255 * (1 - a) = 195.
    {"mask_mean_of_three_components", qRgb(30, 60, 90), qRgb(255, 0, 255), qRgb(0, 255, 255), 100,
     qRgb(60, 195, 255)},
    // Opacity 50 takes 127.5 off the mask: 255 gives a = 0.5, 100 gives nothing.
    {"half_opacity_white_mask", qRgb(255, 255, 255), qRgb(200, 100, 0), qRgb(0, 100, 200), 50,
     qRgb(100, 100, 100)},
    {"half_opacity_dim_mask_stays_out", qRgb(100, 100, 100), qRgb(200, 100, 0), qRgb(0, 100, 200),
     50, qRgb(0, 100, 200)},
};

class SelectionBlendTest : public ::testing::TestWithParam<BlendRow> {};

TEST_P(SelectionBlendTest, MixesThroughTheMask) {
    const BlendRow& row = GetParam();
    // Two cells with the second one blended, so that there are strip pixels to check on its left.
    Image24 strip(library::StripWidth(2), library::kStripHeight, row.strip);
    const Image24 mask(66, 66, row.mask);
    const Image24 picture(66, 66, row.picture);
    library::BlendSelection(strip, 1, mask, picture, row.opacity);
    const QRect cell = library::CellRect(1);
    EXPECT_EQ(strip.PixelRgb(cell.left(), cell.top()), row.expected);
    EXPECT_EQ(strip.PixelRgb(cell.right(), cell.bottom()), row.expected);
    // Nothing outside the cell changes.
    EXPECT_EQ(strip.PixelRgb(cell.left() - 1, cell.top()), row.strip);
    EXPECT_EQ(strip.PixelRgb(cell.left(), cell.bottom() + 1), row.strip);
}

INSTANTIATE_TEST_SUITE_P(Pixels, SelectionBlendTest, ::testing::ValuesIn(kBlends), RowName());

// A cell reaching past the strip's end is marked up to the end and no further.
TEST(SelectionBlendClipTest, StopsAtTheStripsEnd) {
    // Cell 0 would reach from column 9 to 74, but this strip ends at 39.
    Image24 strip(40, library::kStripHeight, qRgb(0, 0, 0));
    library::BlendSelection(strip, 0, Image24(66, 66, qRgb(255, 255, 255)),
                            Image24(66, 66, qRgb(9, 9, 9)));
    // No opacity is passed, and the white mask shows the picture in full, so the default is full
    // opacity.
    EXPECT_EQ(strip.PixelRgb(39, 10), qRgb(9, 9, 9));
    EXPECT_EQ(strip.PixelRgb(8, 10), qRgb(0, 0, 0));
}

}  // namespace
