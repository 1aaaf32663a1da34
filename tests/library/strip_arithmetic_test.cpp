/*
 * Checks the arithmetic that places thumbnails in the strip and turns a press into a cell index,
 * without a model or files. Cells are 66 pixels square and repeat every 73, starting at column 9,
 * and the tables follow from these numbers.
 */
#include <gtest/gtest.h>

#include "library/strip_geometry.h"
#include "library/thumbnail_fit.h"
#include "support/table_rows.h"

namespace {

using library::FitThumbnail;

struct FitRow {
    const char* name;
    QSize picture;
    QRect place;  // inside the cell
};

// The spare space is rounded from the exact size and then halved. 7 x 3 becomes 28.29 high, drawn
// as 28; the spare 37.71 rounds to 38 and puts it at 19. 1000 x 1 would be 0.066 high and is kept
// at 1.
const FitRow kFits[] = {
    {"wide_picture_centred_down", {200, 100}, {0, 16, 66, 33}},
    {"tall_picture_centred_across", {100, 200}, {16, 0, 33, 66}},
    {"square_fills_the_cell", {66, 66}, {0, 0, 66, 66}},
    {"small_picture_grows_to_the_cell", {10, 10}, {0, 0, 66, 66}},
    {"three_to_one", {300, 100}, {0, 22, 66, 22}},
    {"leftover_rounded_before_halving", {7, 3}, {0, 19, 66, 28}},
    {"half_pixel_leftover_rounds_to_even", {132, 67}, {0, 16, 66, 34}},
    {"thin_line_keeps_one_pixel", {1000, 1}, {0, 33, 66, 1}},
    {"no_area", {0, 5}, {}},
};

class ThumbnailFitTest : public ::testing::TestWithParam<FitRow> {};

TEST_P(ThumbnailFitTest, KeepsProportionsAndCentres) {
    EXPECT_EQ(FitThumbnail(GetParam().picture.width(), GetParam().picture.height()),
              GetParam().place);
}

INSTANTIATE_TEST_SUITE_P(Pictures, ThumbnailFitTest, ::testing::ValuesIn(kFits), RowName());

struct IndexRow {
    const char* name;
    int x;
    int index;
};

// The left margin is not subtracted: 72 / 73 = 0 and 73 / 73 = 1, although cell 1 is drawn from
// column 82.
const IndexRow kIndices[] = {
    {"left_margin", 0, 0},           {"first_cell", 40, 0},
    {"gap_after_first_cell", 72, 0}, {"gap_before_second_cell", 73, 1},
    {"second_cell", 100, 1},         {"eighth_cell", 7 * 73 + 30, 7},
};

class StripIndexTest : public ::testing::TestWithParam<IndexRow> {};

TEST_P(StripIndexTest, PositionDividedByPitch) {
    EXPECT_EQ(library::IndexAt(GetParam().x), GetParam().index);
}

INSTANTIATE_TEST_SUITE_P(Positions, StripIndexTest, ::testing::ValuesIn(kIndices), RowName());

TEST(StripGeometryTest, CellsAndWidth) {
    EXPECT_EQ(library::CellRect(0), QRect(9, 4, 66, 66));
    EXPECT_EQ(library::CellRect(2), QRect(155, 4, 66, 66));
    // 3 * 73 + 18 = 237. By the same sum eight cells take 602 and nine take 675, with the box
    // width in between.
    EXPECT_EQ(library::StripWidth(3), 237);
    // Eight pictures still fit the box; the ninth makes it scroll.
    EXPECT_LT(library::StripWidth(8), library::kBoxWidth);
    EXPECT_GT(library::StripWidth(9), library::kBoxWidth);
}

}  // namespace
