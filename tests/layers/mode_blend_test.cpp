/*
 * Pins the blend modes at three levels: the formula for one channel value, single pixels worked
 * out by hand, and whole pictures compared with a second route to the same result. The picture
 * tests blend one copy of a frame through the function under test and another through a simpler or
 * separately sampled path, then ask for equal pixels. Pattern supplies repeatable colours and
 * masks, so a shifted, swapped or skipped pixel is likely to show.
 */
#include "imaging/mode_blend.h"

#include <gtest/gtest.h>

#include <array>

#include "imaging/mask_blend.h"
#include "imaging/rotate_sample.h"
#include "imaging/sampled_sources.h"
#include "support/table_rows.h"

namespace {

using imaging::BlendMode;
using imaging::Image24;

// A picture with a value pattern that differs in every channel and pixel.
Image24 Pattern(int width, int height, int seed) {
    // The & 0xFF wraps a channel at 256: with seed 1, pixel (7, 0) has red 7 * 37 + 1 = 260,
    // stored as 4. The same arguments give the same picture, which lets tests build matching
    // frames by repeating the seed.
    Image24 image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.SetPixelRgb(x, y,
                              qRgb((x * 37 + y * 11 + seed) & 0xFF, (x * 5 + y * 53 + seed) & 0xFF,
                                   (x * 91 + y * 23 + seed * 3) & 0xFF));
    return image;
}

QImage Frame32(int width, int height, int seed) {
    return Pattern(width, height, seed).ToImage();
}

// Colour B 200, G 60, R 128 over a frame pixel of B 100, G 220, R 128.
struct ModeRow {
    const char* name;
    BlendMode Mode;
    // Written to all three channels of the mask, so the mask pixel is a plain grey.
    uint8_t MaskValue;
    std::array<int, 3> Expected;  // B, G, R
};

class ModeBlendPixel : public testing::TestWithParam<ModeRow> {};

TEST_P(ModeBlendPixel, GivesTheHandComputedValue) {
    const ModeRow& row = GetParam();
    // qRgb takes red first, so 128, 60, 200 here is the B 200, G 60, R 128 that the rows are
    // worked out for.
    Image24 colour(1, 1, qRgb(128, 60, 200));
    Image24 mask(1, 1, qRgb(row.MaskValue, row.MaskValue, row.MaskValue));
    Image24 frame(1, 1, qRgb(128, 220, 100));
    // The floor in the alpha step is not symmetric. For Normal at a = 255, blue rises from 100
    // towards 200 by floor(99.6) = 99 and stops at 199, while green falls from 220 towards 60 by
    // floor(-159.4) = -160 and arrives at 60. At a = 128 the same channels move by 50 and -80, to
    // 150 and 140.
    imaging::ModeBlend(frame, colour, mask, 0, 0, 255, row.Mode);
    // The bytes lie in the order blue, green, red, which is also the order of Expected; the 32-bit
    // check below has to reverse them for qRgba.
    const uint8_t* p = frame.Pixel(0, 0);
    EXPECT_EQ((std::array<int, 3>{p[0], p[1], p[2]}), row.Expected);

    // The same on a 32-bit frame, whose alpha stays.
    QImage frame32(1, 1, QImage::Format_ARGB32);
    // An alpha of 77 differs from both 0 and 255, so clearing it or making it opaque would be
    // noticed.
    frame32.setPixel(0, 0, qRgba(128, 220, 100, 77));
    imaging::ModeBlend(frame32, colour, mask, 0, 0, 255, row.Mode);
    EXPECT_EQ(frame32.pixel(0, 0), qRgba(row.Expected[2], row.Expected[1], row.Expected[0], 77));
}

// Full mask: a = 255, frame + floor(255 * (result - frame) / 256). Mask 0x80: a = 128.
INSTANTIATE_TEST_SUITE_P(
    Modes, ModeBlendPixel,
    testing::Values(ModeRow{"Normal", BlendMode::Normal, 255, {199, 60, 128}},
                    ModeRow{"LinearDodge", BlendMode::LinearDodge, 255, {254, 254, 254}},
                    ModeRow{"LinearBurn", BlendMode::LinearBurn, 255, {45, 25, 1}},
                    ModeRow{"Multiply", BlendMode::Multiply, 255, {78, 51, 64}},
                    ModeRow{"Screen", BlendMode::Screen, 255, {221, 228, 191}},
                    ModeRow{"Lighten", BlendMode::Lighten, 255, {199, 220, 128}},
                    ModeRow{"Darken", BlendMode::Darken, 255, {100, 60, 128}},
                    ModeRow{"Exclusion", BlendMode::Exclusion, 255, {143, 177, 128}},
                    ModeRow{"Difference", BlendMode::Difference, 255, {100, 160, 0}},
                    ModeRow{"NormalHalfMask", BlendMode::Normal, 128, {150, 140, 128}},
                    ModeRow{"LinearDodgeHalfMask", BlendMode::LinearDodge, 128, {177, 237, 191}},
                    ModeRow{"LinearBurnHalfMask", BlendMode::LinearBurn, 128, {72, 122, 64}},
                    ModeRow{"MultiplyHalfMask", BlendMode::Multiply, 128, {89, 135, 96}},
                    ModeRow{"ScreenHalfMask", BlendMode::Screen, 128, {161, 224, 160}},
                    ModeRow{"LightenHalfMask", BlendMode::Lighten, 128, {150, 220, 128}},
                    ModeRow{"DarkenHalfMask", BlendMode::Darken, 128, {100, 140, 128}},
                    ModeRow{"ExclusionHalfMask", BlendMode::Exclusion, 128, {122, 198, 128}},
                    ModeRow{"DifferenceHalfMask", BlendMode::Difference, 128, {100, 190, 64}}),
    RowName());

// One call of the bare formula with no mask or opacity step, so the expected values are exact:
// Normal gives S itself, where the pixel rows above end one short when a channel rises.
struct ResultRow {
    const char* name;
    BlendMode Mode;
    int S;
    int D;
    int Expected;
};

class ModeResultEdges : public testing::TestWithParam<ResultRow> {};

TEST_P(ModeResultEdges, FollowsTheFormula) {
    const ResultRow& row = GetParam();
    // LinearBurn is S + D - 255 held at 0: 200 with 54 would be -1 and gives 0, with 55 it is
    // exactly 0, and with 56 it is 1. Exclusion of two whites gives 2, not 0, which fits 255 + 255
    // - 2 * 255 * 255 / 256 = 510 - 508 with the fraction cut off.
    EXPECT_EQ(imaging::ModeResult(row.Mode, row.S, row.D), row.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, ModeResultEdges,
    testing::Values(ResultRow{"DodgeSaturates", BlendMode::LinearDodge, 200, 100, 255},
                    ResultRow{"BurnAt254IsZero", BlendMode::LinearBurn, 200, 54, 0},
                    ResultRow{"BurnAt255IsZero", BlendMode::LinearBurn, 200, 55, 0},
                    ResultRow{"BurnAt256IsOne", BlendMode::LinearBurn, 200, 56, 1},
                    ResultRow{"MultiplyWhiteKeeps", BlendMode::Multiply, 255, 93, 93},
                    ResultRow{"MultiplyTruncates", BlendMode::Multiply, 128, 128, 64},
                    ResultRow{"ScreenBlackKeeps", BlendMode::Screen, 0, 93, 93},
                    ResultRow{"ScreenWhite", BlendMode::Screen, 255, 93, 255},
                    ResultRow{"ExclusionWhites", BlendMode::Exclusion, 255, 255, 2},
                    ResultRow{"ExclusionHalves", BlendMode::Exclusion, 128, 128, 128},
                    ResultRow{"DifferenceBothWays", BlendMode::Difference, 10, 250, 240},
                    ResultRow{"UnknownIsNormal", static_cast<BlendMode>(42), 10, 250, 10}),
    RowName());

TEST(ModeBlendTest, NormalIsMaskBlend) {
    const Image24 colour = Pattern(23, 17, 1);
    const Image24 mask = Pattern(23, 17, 2);
    // The first position lies wholly inside the 40 x 25 frame and (-5, 4) is cut at the left edge.
    // The other two run over the right and bottom edges: at (30, 10) the 23 x 17 picture would
    // reach x = 53 and y = 27.
    for (const auto& [px, py] : {std::pair{0, 0}, {-5, 4}, {30, 10}, {20, 12}}) {
        QImage expected = Frame32(40, 25, 3);
        QImage actual = expected.copy();
        imaging::MaskBlend(expected, colour, mask, px, py, 200);
        imaging::ModeBlend(actual, colour, mask, px, py, 200, BlendMode::Normal);
        EXPECT_EQ(actual, expected) << px << "," << py;
    }
}

TEST(ModeBlendTest, TurnedNormalIsRotateMaskBlend) {
    const Image24 colour = Pattern(23, 17, 1);
    const Image24 mask = Pattern(23, 17, 2);
    // The angles cover no turn, a slanted one, a negative quarter turn and one past 180 degrees.
    for (double angle : {0.0, 17.0, -90.0, 212.0}) {
        QImage expected = Frame32(40, 25, 3);
        QImage actual = expected.copy();
        imaging::RotateMaskBlend(expected, colour, mask, 18, 11, angle, 230);
        imaging::RotateModeBlend(actual, colour, mask, 18, 11, angle, 230, BlendMode::Normal);
        EXPECT_EQ(actual, expected) << angle;
    }
}

TEST(ModeBlendTest, TurnedModeAppliesAfterRoundedSampling) {
    // Sampled colour and mask, then the mode on them, then the alpha step: the same as an
    // unturned ModeBlend of the sampled pictures.
    const Image24 colour = Pattern(13, 9, 4);
    const Image24 mask = Pattern(13, 9, 5);
    Image24 sampledColour;
    Image24 sampledMask;
    imaging::RotateSample(imaging::ImagePairSource(colour, mask), 30, 20, 15, 10, 33.0,
                          sampledColour, sampledMask);
    // The loop relies on the modes being numbered from 0 without gaps, with kBlendModes as their
    // count.
    for (int mode = 0; mode < imaging::kBlendModes; ++mode) {
        Image24 expected = Pattern(30, 20, 6);
        Image24 actual = expected;
        // The sampled pictures already have the frame's size of 30 x 20, so they are laid on at
        // (0, 0) with no further turn.
        imaging::ModeBlend(expected, sampledColour, sampledMask, 0, 0, 250,
                           static_cast<BlendMode>(mode));
        imaging::RotateModeBlend(actual, colour, mask, 15, 10, 33.0, 250,
                                 static_cast<BlendMode>(mode));
        EXPECT_EQ(actual.ToImage(), expected.ToImage()) << mode;
    }
}

TEST(ModeBlendTest, QuarterTurnClockwiseMovesPixelsExactly) {
    // Two pixels side by side, placed at (1, 1) of a 4 x 4 frame and turned about the point
    // (2, 2); a positive quarter turn is clockwise, so the left pixel ends up above the right.
    Image24 colour(2, 1);
    colour.SetPixelRgb(0, 0, qRgb(255, 0, 0));
    colour.SetPixelRgb(1, 0, qRgb(0, 0, 255));
    const Image24 mask(2, 1, qRgb(255, 255, 255));
    QImage frame(4, 4, QImage::Format_RGB32);
    frame.fill(qRgb(0, 0, 0));
    imaging::RotateModeBlend(frame, colour, mask, 2, 2, 90.0, 255, BlendMode::Screen);
    // Only two pixels change; Screen over black keeps the colour, the alpha step takes 255
    // to 254.
    int changed = 0;
    // pixel() on a Format_RGB32 image reports alpha 255, as qRgb does, so whole values can be
    // compared.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) changed += frame.pixel(x, y) != qRgb(0, 0, 0);
    EXPECT_EQ(changed, 2);
    // The left pixel's centre (1.5, 1.5) lies (-0.5, -0.5) from the turning point. A clockwise
    // quarter turn with y pointing down maps (dx, dy) to (-dy, dx), here (0.5, -0.5), so it lands
    // at (2.5, 1.5), inside pixel (2, 1). The right pixel goes from (0.5, -0.5) to (0.5, 0.5),
    // inside pixel (2, 2).
    EXPECT_EQ(frame.pixel(2, 1), qRgb(254, 0, 0));
    EXPECT_EQ(frame.pixel(2, 2), qRgb(0, 0, 254));
}

TEST(ModeBlendTest, SampleWindowMatchesTheFullFrame) {
    const Image24 colour = Pattern(21, 12, 7);
    const Image24 mask = Pattern(21, 12, 8);
    const imaging::ImagePairSource source(colour, mask);
    Image24 fullColour, fullMask, windowColour, windowMask;
    imaging::RotateSample(source, 50, 40, 22, 19, 61.0, fullColour, fullMask);
    // The window call takes the picture's unturned corner explicitly. Centring 21 x 12 in 50 x 40
    // gives 14 and 14 by whole division, and these must match what RotateSample uses for the full
    // frame or the two results would be shifted.
    imaging::RotateSampleWindow(source, 7, 5, 30, 28, 22, 19, (50 - 21) / 2, (40 - 12) / 2, 61.0,
                                windowColour, windowMask);
    Image24 cropColour, cropMask;
    cropColour.CopyRect(fullColour, QRect(7, 5, 30, 28));
    cropMask.CopyRect(fullMask, QRect(7, 5, 30, 28));
    EXPECT_EQ(windowColour.ToImage(), cropColour.ToImage());
    EXPECT_EQ(windowMask.ToImage(), cropMask.ToImage());
}

TEST(ModeBlendTest, TurnAboutTheCornerVisitsEveryReachedPixel) {
    // The windowed blend gives what sampling the whole frame about the corner gives.
    const Image24 colour = Pattern(31, 14, 9);
    const Image24 mask(31, 14, qRgb(255, 255, 255));
    const imaging::ImagePairSource source(colour, mask);
    for (double angle : {-30.0, 45.0, 90.0, 135.0, 180.0, 300.0}) {
        // The last two points lie near opposite corners of the 60 x 50 frame, so much of the
        // turned picture can fall outside it and the visited area has to be clipped.
        for (const auto& [qx, qy] : {std::pair{30, 25}, {2, 3}, {58, 47}}) {
            QImage expected = Frame32(60, 50, 2);
            QImage actual = expected.copy();
            Image24 sampledColour, sampledMask;
            // Passing qx, qy twice puts the picture's corner on the turning point itself.
            imaging::RotateSampleWindow(source, 0, 0, 60, 50, qx, qy, qx, qy, angle, sampledColour,
                                        sampledMask);
            imaging::ModeBlend(expected, sampledColour, sampledMask, 0, 0, 255,
                               BlendMode::Difference);
            // Difference reads the frame as well as the colour, so a pixel blended twice would in
            // general not match either.
            imaging::RotateModeBlendAt(actual, colour, mask, qx, qy, angle, 255,
                                       BlendMode::Difference);
            EXPECT_EQ(actual, expected) << angle << " at " << qx << "," << qy;
        }
    }
}

TEST(ModeBlendTest, ZeroOpacityOrBlackMaskLeavesTheFrame) {
    const Image24 colour = Pattern(8, 8, 1);
    const Image24 white(8, 8, qRgb(255, 255, 255));
    const Image24 black(8, 8);
    const QImage original = Frame32(8, 8, 3);
    for (int mode = 0; mode < imaging::kBlendModes; ++mode) {
        // Both blends go onto the same copy, so a change made by either one shows in the single
        // comparison. With a = 0 the alpha step adds nothing, whatever value the mode gives.
        QImage frame = original.copy();
        imaging::ModeBlend(frame, colour, white, 0, 0, 0, static_cast<BlendMode>(mode));
        imaging::ModeBlend(frame, colour, black, 0, 0, 255, static_cast<BlendMode>(mode));
        EXPECT_EQ(frame, original) << mode;
    }
}

}  // namespace
