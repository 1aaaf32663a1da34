/*
 * Checks the smooth shrinking of pictures and their placing on a black box of fixed size.
 * BellResize is tested with a flat colour, which must survive exactly, and with fine stripes,
 * which must blend to grey. FitOnBlack is tested through the position its picture takes in a 78 x
 * 58 box, including when there is no picture.
 */
#include "imaging/bell_resize.h"

#include <gtest/gtest.h>

#include <QPainter>

namespace {

TEST(BellResizeTest, KeepsAFlatColourFlat) {
    QImage flat(200, 100, QImage::Format_RGB32);
    flat.fill(qRgb(10, 128, 250));
    // Neither 31 nor 17 divides the source side, so the filter weights differ from pixel to pixel;
    // the exact comparison fails if their rounded sum drifts from one.
    const QImage small = imaging::BellResize(flat, QSize(31, 17));
    ASSERT_EQ(small.size(), QSize(31, 17));
    for (int y = 0; y < small.height(); ++y)
        for (int x = 0; x < small.width(); ++x)
            ASSERT_EQ(small.pixel(x, y), qRgb(10, 128, 250)) << x << "," << y;
}

TEST(BellResizeTest, ShrinkingAveragesFineDetail) {
    // Single-pixel stripes average to mid grey instead of aliasing to black or white.
    QImage stripes(160, 120, QImage::Format_RGB32);
    for (int x = 0; x < stripes.width(); ++x)
        for (int y = 0; y < stripes.height(); ++y)
            stripes.setPixel(x, y, x % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    const QImage small = imaging::BellResize(stripes, QSize(40, 30));
    // Two columns at either edge are left out, where the filter reaches past the picture.
    for (int x = 2; x < 38; ++x) EXPECT_NEAR(qRed(small.pixel(x, 15)), 128, 12) << x;
}

TEST(FitOnBlackTest, ShrinksLargePicturesToFitAndCentresThem) {
    struct Case {
        QSize source;
        QRect expectedPicture;  // where the picture lands in the 78 x 58 box
    };
    // For 640 x 360, 78 / 640 scales the height to 43.9, so 44, and (58 - 44) / 2 = 7 rows stay
    // black above. Odd remainders round down: (78 - 29) / 2 gives 24.
    const Case cases[] = {
        {{640, 360}, {0, 7, 78, 44}},   // wide: full width, bands above and below
        {{100, 200}, {24, 0, 29, 58}},  // tall: full height, bands left and right
        {{40, 20}, {19, 19, 40, 20}},   // smaller than the box: not enlarged
        {{35, 27}, {21, 15, 35, 27}},
    };
    for (const Case& c : cases) {
        QImage white(c.source, QImage::Format_RGB32);
        white.fill(Qt::white);
        const QImage thumb = imaging::FitOnBlack(white, QSize(78, 58));
        ASSERT_EQ(thumb.size(), QSize(78, 58));
        const QRect r = c.expectedPicture;
        EXPECT_EQ(thumb.pixel(r.center()), qRgb(255, 255, 255)) << c.source.width();
        if (r.left() > 0) {
            EXPECT_EQ(thumb.pixel(r.left() - 1, r.center().y()), qRgb(0, 0, 0));
        }
        if (r.top() > 0) {
            EXPECT_EQ(thumb.pixel(r.center().x(), r.top() - 1), qRgb(0, 0, 0));
        }
        EXPECT_EQ(thumb.pixel(r.right(), r.bottom()), qRgb(255, 255, 255)) << c.source.width();
    }
}

TEST(FitOnBlackTest, NoPictureGivesABlackBox) {
    const QImage thumb = imaging::FitOnBlack(QImage(), QSize(78, 58));
    EXPECT_EQ(thumb.size(), QSize(78, 58));
    EXPECT_EQ(thumb.pixel(39, 29), qRgb(0, 0, 0));
}

}  // namespace
