#include "imaging/mask_blend.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

namespace {

using imaging::Image24;
using imaging::MaskBlend;
using imaging::RotateMaskBlend;

Image24 RandomImage(int width, int height, std::mt19937& random) {
    Image24 image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < 3 * width; ++x) image.Row(y)[x] = static_cast<uint8_t>(random());
    return image;
}

bool SamePixels(const Image24& a, const Image24& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.PixelRgb(x, y) != b.PixelRgb(x, y)) return false;
    return true;
}

TEST(MaskBlendTest, HandComputedPixels) {
    struct Case {
        uint8_t frame, colour, mask, opacity, expected;
    };
    const Case cases[] = {
        {100, 200, 255, 255, 199},   // white mask: alpha = opacity, 255 * 100 / 256 = 99.6
        {100, 200, 0x80, 255, 150},  // 0x80: alpha 128
        {100, 200, 0, 255, 100},     // black: nothing
        {100, 200, 255, 200, 178},   // alpha 200: 78.1
        {100, 200, 0x80, 200, 128},  // alpha 128 + 200 - 255 = 73: 28.5
        {100, 200, 0x80, 100, 100},  // 128 + 100 - 255 < 0: nothing
        {200, 100, 255, 255, 100},   // -99.6 floors to -100
        {200, 100, 0x80, 255, 150},  // -50 exactly
        {200, 100, 0x80, 200, 171},  // -28.5 floors to -29
        {0, 255, 255, 255, 254},     // white over black at full opacity is 254
        {255, 0, 255, 255, 0},       // -254.0 floors to -255
        {77, 77, 255, 255, 77},
    };
    for (const Case& c : cases) {
        // The same case in each channel alone, the others unchanged.
        for (int channel = 0; channel < 3; ++channel) {
            Image24 frame(1, 1, qRgb(40, 40, 40));
            Image24 colour(1, 1, qRgb(90, 90, 90));
            Image24 mask(1, 1);
            frame.Pixel(0, 0)[channel] = c.frame;
            colour.Pixel(0, 0)[channel] = c.colour;
            mask.Pixel(0, 0)[channel] = c.mask;
            MaskBlend(frame, colour, mask, 0, 0, c.opacity);
            for (int k = 0; k < 3; ++k)
                EXPECT_EQ(frame.Pixel(0, 0)[k], k == channel ? c.expected : 40)
                    << int(c.frame) << " " << int(c.colour) << " " << int(c.mask) << " "
                    << int(c.opacity) << " channel " << channel;
        }
    }
}

TEST(MaskBlendTest, ClipsAtEveryFrameEdge) {
    // Colour values are 1 or more, so white mask at opacity 255 over black gives colour - 1.
    Image24 colour(3, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 3; ++x) colour.SetPixelRgb(x, y, qRgb(10 * x + 1, 10 * y + 1, 7));
    const Image24 mask(3, 4, qRgb(255, 255, 255));
    const QPoint places[] = {{-1, 0}, {-2, -3}, {4, 1},  {3, 3}, {1, -2}, {0, 4},
                             {-3, 0}, {6, 0},   {0, -4}, {0, 5}, {2, 2},  {-1, -1}};
    for (const QPoint& at : places) {
        Image24 frame(6, 5);
        MaskBlend(frame, colour, mask, at.x(), at.y(), 255);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 6; ++x) {
                const int sx = x - at.x();
                const int sy = y - at.y();
                const bool covered = sx >= 0 && sx < 3 && sy >= 0 && sy < 4;
                const QRgb expected = covered ? qRgb(10 * sx, 10 * sy, 6) : qRgb(0, 0, 0);
                ASSERT_EQ(frame.PixelRgb(x, y), expected)
                    << at.x() << "," << at.y() << ": " << x << "," << y;
            }
    }
}

TEST(RotateMaskBlendTest, NoTurnEqualsMaskBlendAtTheCentredPlace) {
    std::mt19937 random(7);
    struct Case {
        int frameWidth, frameHeight, sourceWidth, sourceHeight, cx, cy;
    };
    // Offsets (frame - source) / 2 truncate toward zero, also when the source is larger.
    const Case cases[] = {{9, 7, 5, 3, 4, 3},
                          {8, 7, 5, 4, 4, 3},
                          {4, 4, 7, 7, 2, 2},
                          {5, 6, 8, 9, 1, 5},
                          {6, 6, 6, 6, 3, 3}};
    for (const Case& c : cases) {
        const Image24 original = RandomImage(c.frameWidth, c.frameHeight, random);
        const Image24 colour = RandomImage(c.sourceWidth, c.sourceHeight, random);
        const Image24 mask = RandomImage(c.sourceWidth, c.sourceHeight, random);
        const int gx = (c.frameWidth - c.sourceWidth) / 2;
        const int gy = (c.frameHeight - c.sourceHeight) / 2;
        for (int opacity : {255, 200, 90}) {
            Image24 turned = original;
            Image24 plain = original;
            RotateMaskBlend(turned, colour, mask, c.cx, c.cy, 0.0, static_cast<uint8_t>(opacity));
            MaskBlend(plain, colour, mask, gx, gy, static_cast<uint8_t>(opacity));
            EXPECT_TRUE(SamePixels(turned, plain)) << c.frameWidth << "x" << c.frameHeight;
        }
    }
}

// Frame pixels that changed after blending a single white source pixel on black.
std::vector<QPoint> Moved(int angle, QPoint marked, int cx, int cy) {
    Image24 frame(7, 7);
    const Image24 colour(7, 7, qRgb(255, 255, 255));
    Image24 mask(7, 7);
    mask.SetPixelRgb(marked.x(), marked.y(), qRgb(255, 255, 255));
    RotateMaskBlend(frame, colour, mask, cx, cy, angle, 255);
    std::vector<QPoint> changed;
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 7; ++x)
            if (frame.PixelRgb(x, y) != qRgb(0, 0, 0)) {
                EXPECT_EQ(frame.PixelRgb(x, y), qRgb(254, 254, 254));
                changed.push_back({x, y});
            }
    return changed;
}

TEST(RotateMaskBlendTest, QuarterTurnsMoveAMarkedPixelClockwise) {
    // The centre (3, 3) is the corner between pixels 2 and 3; the pixel right of it,
    // (5, 3) with its centre 2.5 right and 0.5 below, goes 2.5 below and 0.5 left at 90
    // degrees, and 2.5 left and 0.5 above at 180.
    EXPECT_EQ(Moved(0, {5, 3}, 3, 3), std::vector<QPoint>{QPoint(5, 3)});
    EXPECT_EQ(Moved(90, {5, 3}, 3, 3), std::vector<QPoint>{QPoint(2, 5)});
    EXPECT_EQ(Moved(180, {5, 3}, 3, 3), std::vector<QPoint>{QPoint(0, 2)});
    EXPECT_EQ(Moved(270, {5, 3}, 3, 3), std::vector<QPoint>{QPoint(3, 0)});
    EXPECT_EQ(Moved(-90, {5, 3}, 3, 3), std::vector<QPoint>{QPoint(3, 0)});
    // Above the centre goes right at 90 degrees.
    EXPECT_EQ(Moved(90, {3, 0}, 3, 3), std::vector<QPoint>{QPoint(5, 3)});
}

TEST(RotateMaskBlendTest, BilinearSampleIsRoundedAndClamped) {
    // sin(-angle) = 0.6, cos(-angle) = 0.8 about (1, 1) on 3 x 3 images.
    const double angle = -std::asin(0.6) * 180.0 / std::numbers::pi;
    Image24 colour(3, 3);
    auto set = [&colour](int x, int y, int r, int g, int b) {
        colour.SetPixelRgb(x, y, qRgb(r, g, b));
    };
    set(1, 1, 101, 10, 100);
    set(2, 1, 202, 200, 200);
    set(1, 2, 101, 10, 50);
    set(2, 2, 202, 200, 250);
    const Image24 mask(3, 3, qRgb(255, 255, 255));
    Image24 frame(3, 3);
    RotateMaskBlend(frame, colour, mask, 1, 1, angle, 255);
    // With a white mask at opacity 255 over black a sample v becomes v - 1 (v >= 1).
    //
    // Frame (1, 1): dx = dy = 1, source (0.6, 1.2), nearest (1, 1), weights -0.4 and 0.2.
    //   red:   top 101 - 0.4 * 101 = 60.6, bottom 60.6 -> 61 -> 60
    //   green: top 10 - 0.4 * 190 = -66, bottom -66 -> clamped to 0 -> 0
    //   blue:  top 100 - 0.4 * 100 = 60, bottom 50 - 0.4 * 200 = -30,
    //          60 + 0.2 * -90 = 42 -> 41
    EXPECT_EQ(frame.PixelRgb(1, 1), qRgb(60, 0, 41));
    // Frame (2, 1): dx = 3, dy = 1, source (1.4, 1.8), nearest (1, 2), the row below clamped.
    //   red:   101 + 0.4 * 101 = 141.4 -> 141 -> 140
    //   green: 10 + 0.4 * 190 = 86 -> 85
    //   blue:  50 + 0.4 * 200 = 130 -> 129
    EXPECT_EQ(frame.PixelRgb(2, 1), qRgb(140, 85, 129));
}

TEST(RotateMaskBlendTest, SourcePositionsOutsideTheSourceAreSkipped) {
    const Image24 colour(2, 2, qRgb(255, 255, 255));
    const Image24 mask(2, 2, qRgb(255, 255, 255));
    Image24 frame(6, 6, qRgb(3, 3, 3));
    RotateMaskBlend(frame, colour, mask, 3, 3, 90, 255);
    int changed = 0;
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) changed += frame.PixelRgb(x, y) != qRgb(3, 3, 3);
    EXPECT_EQ(changed, 4);
    EXPECT_EQ(frame.PixelRgb(2, 2), qRgb(254, 254, 254));
}

}  // namespace
