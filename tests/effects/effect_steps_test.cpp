/*
 * Checks the pixel steps behind the effects on small pictures whose results can be worked out by
 * hand. Tone tables, saturation, mosaic, emboss and film multiplication are compared with exact
 * numbers, while blur and sharpen are compared with plain serial versions written here. The random
 * steps take a key or a generator, so their tests can check repeatability, bounds and counts. Many
 * steps change the picture in place, so a test keeps a copy wherever it needs the original.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "effects/area_steps.h"
#include "effects/effect_random.h"
#include "effects/old_film.h"
#include "effects/scratch_lines.h"
#include "effects/tone_steps.h"
#include "support/table_rows.h"

namespace {

using imaging::Image24;

// The same seed gives the same picture on every run, since the sequence of std::mt19937 is fixed
// by the standard. Just the 3 * width colour bytes of a row are written.
Image24 RandomImage(int width, int height, uint32_t seed) {
    std::mt19937 random(seed);
    Image24 image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < 3 * width; ++x) image.Row(y)[x] = static_cast<uint8_t>(random());
    return image;
}

// Compares the 3 * width colour bytes of each row, so bytes beyond them cannot make equal pictures
// differ.
bool SamePixels(const Image24& a, const Image24& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int y = 0; y < a.Height(); ++y)
        if (std::memcmp(a.Row(y), b.Row(y), 3 * static_cast<std::size_t>(a.Width())) != 0)
            return false;
    return true;
}

struct TableCase {
    const char* name;
    // A function rather than a finished table, so the table is built while the test runs and not
    // while the rows are set up.
    std::function<effects::ToneTable()> table;
    int in, out;
};

class ToneTableTest : public ::testing::TestWithParam<TableCase> {};

TEST_P(ToneTableTest, MapsChannelValues) {
    EXPECT_EQ(GetParam().table()[GetParam().in], GetParam().out);
}

const auto kBright = [] { return effects::BrightnessTable(255); };
const auto kDark = [] { return effects::BrightnessTable(-255); };
// Positive contrast pushes a value away from 128 by (value - 128) * 255 / 256, cut towards zero.
// For 200 that is 72 * 255 / 256 = 71, and for 127 it is 0, so 127 stays.
const auto kContrast = [] { return effects::ContrastTable(255); };
// Negative contrast pulls by the same amount towards 128, and the cut leaves values one step short
// of it: 0 ends at 127 and 200 at 129.
const auto kFlat = [] { return effects::ContrastTable(-255); };

const TableCase kTableCases[] = {
    {"brightness 255 lifts black to 254", kBright, 0, 254},
    {"brightness 255 keeps white", kBright, 255, 255},
    {"brightness 255 at 100", kBright, 100, 254},  // 100 + (255 * 155 >> 8) = 100 + 154
    {"brightness -255 at 255", kDark, 255, 1},     // 255 - (255 * 255 >> 8) = 255 - 254
    {"brightness -255 keeps black", kDark, 0, 0},
    {"contrast 255 black", kContrast, 0, 0},  // 0 - 127 clamped
    {"contrast 255 keeps 127", kContrast, 127, 127},
    {"contrast 255 keeps 128", kContrast, 128, 128},
    {"contrast 255 keeps white", kContrast, 255, 255},
    {"contrast 255 clamps 200", kContrast, 200, 255},  // 200 + 71
    {"contrast 255 at 100", kContrast, 100, 73},       // 100 - 28 * 255 / 256 = 100 - 27
    {"contrast -255 at 0", kFlat, 0, 127},             // 0 + 127
    {"contrast -255 at 200", kFlat, 200, 129},         // 200 - 71
};

INSTANTIATE_TEST_SUITE_P(Effects, ToneTableTest, ::testing::ValuesIn(kTableCases), RowName());

TEST(EffectStepsTest, SaturationFactorZeroGivesExactGrey) {
    Image24 image(3, 1);
    image.SetPixelRgb(0, 0, qRgb(200, 10, 31));  // (31 + 10 + 200) / 3 = 80
    // 764 / 3 = 254.67 is cut to 254, and the next pixel's 1 / 3 to 0, so the mean is not rounded.
    image.SetPixelRgb(1, 0, qRgb(255, 255, 254));
    image.SetPixelRgb(2, 0, qRgb(0, 1, 0));
    effects::Saturate(imaging::RowsOf(image), 0);
    EXPECT_EQ(image.PixelRgb(0, 0), qRgb(80, 80, 80));
    EXPECT_EQ(image.PixelRgb(1, 0), qRgb(254, 254, 254));
    EXPECT_EQ(image.PixelRgb(2, 0), qRgb(0, 0, 0));
    // Factor 256 keeps a colour, apart from the shifts' rounding down.
    Image24 kept(1, 1, qRgb(200, 10, 31));
    effects::Saturate(imaging::RowsOf(kept), 256);
    EXPECT_EQ(kept.PixelRgb(0, 0), qRgb(200, 10, 31));
}

TEST(EffectStepsTest, MosaicBlocksFromTheTopLeft) {
    // 25 x 12, blocks of 10: block columns 0, 10, 20 (5 wide), rows 0 and 10 (2 high).
    Image24 image(25, 12);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 25; ++x) image.SetPixelRgb(x, y, qRgb(x, y, 7));
    // Passed to both mosaic calls, so the second, smaller picture meets a scratch image left over
    // from a 25 x 12 one.
    Image24 scratch;
    effects::Mosaic(image, 10, scratch);
    struct Expected {
        int x, y;
        QRgb colour;
    };
    // Sampled at (block + 5, block + 5), clamped to column 24 and row 11.
    for (const Expected& e : {Expected{0, 0, qRgb(5, 5, 7)}, Expected{9, 9, qRgb(5, 5, 7)},
                              Expected{10, 0, qRgb(15, 5, 7)}, Expected{20, 0, qRgb(24, 5, 7)},
                              Expected{24, 9, qRgb(24, 5, 7)}, Expected{0, 10, qRgb(5, 11, 7)},
                              Expected{24, 11, qRgb(24, 11, 7)}})
        EXPECT_EQ(image.PixelRgb(e.x, e.y), e.colour) << e.x << "," << e.y;

    // Blocks of one pixel take the pixel down and to the right, from the unchanged picture.
    Image24 ones = RandomImage(6, 5, 3);
    // The mosaic overwrites its picture, so the samples expected below must come from a copy.
    const Image24 before = ones;
    effects::Mosaic(ones, 1, scratch);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(ones.PixelRgb(x, y), before.PixelRgb(std::min(x + 1, 5), std::min(y + 1, 4)));
}

// Each channel becomes (255 - q + p) >> 1, with p the pixel itself and q the one down and to the
// right. On flat grey p and q cancel, leaving 255 >> 1 = 127.
TEST(EffectStepsTest, EmbossOfFlatGreyIs127) {
    Image24 image(9, 7, qRgb(128, 128, 128));
    Image24 scratch;
    effects::Emboss(image, scratch);
    EXPECT_TRUE(SamePixels(image, Image24(9, 7, qRgb(127, 127, 127))));
    // A step reads the unchanged pixel down and to the right.
    Image24 step(2, 2, qRgb(0, 0, 0));
    step.SetPixelRgb(1, 1, qRgb(255, 255, 255));
    effects::Emboss(step, scratch);
    EXPECT_EQ(step.PixelRgb(0, 0), qRgb(0, 0, 0));        // (255 - 255 + 0) >> 1
    EXPECT_EQ(step.PixelRgb(1, 0), qRgb(0, 0, 0));        // column clamped: q = (1, 1)
    EXPECT_EQ(step.PixelRgb(0, 1), qRgb(0, 0, 0));        // last row reads itself: q = (1, 1)
    EXPECT_EQ(step.PixelRgb(1, 1), qRgb(127, 127, 127));  // (255 - 255 + 255) >> 1
}

// The in-place passes written out plainly: one pixel after another from the top left.
void ReferenceBlur(Image24& image, int passes) {
    const int w = image.Width(), h = image.Height();
    // One pass for each distance, widest first, working on what the pass before left: level 3 runs
    // with 3, 2 and 1. Another order gives other pixels.
    for (int a = passes; a >= 1; --a)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 3; ++c) {
                    // Corners outside the picture move to its edge, so in a 1 x 1 picture all four
                    // are the pixel itself.
                    const int x0 = std::max(0, x - a), x1 = std::min(w - 1, x + a);
                    const int y0 = std::max(0, y - a), y1 = std::min(h - 1, y + a);
                    // Written back at once, so pixels further on read blurred values above them
                    // and still unblurred ones below. An implementation that shares the work
                    // between threads has to keep this dependency. Four bytes sum to at most 1020,
                    // and >> 2 brings that back within 255.
                    image.Pixel(x, y)[c] =
                        static_cast<uint8_t>((image.Pixel(x0, y0)[c] + image.Pixel(x1, y0)[c] +
                                              image.Pixel(x0, y1)[c] + image.Pixel(x1, y1)[c]) >>
                                             2);
                }
}

// A single pass at distance a, unlike the blur, but also in place, so neighbours already visited
// count with their sharpened values.
void ReferenceSharpen(Image24& image, int a) {
    const int w = image.Width(), h = image.Height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) {
                int around = 0;
                // Takes the eight neighbours at distance a. The centre is left out by its offset,
                // but at an edge a clamped neighbour can still be the pixel itself.
                for (int dy : {-a, 0, a})
                    for (int dx : {-a, 0, a})
                        if (dx != 0 || dy != 0)
                            around += image.Pixel(std::clamp(x + dx, 0, w - 1),
                                                  std::clamp(y + dy, 0, h - 1))[c];
                // The weights leave flat areas alone: at 100 everywhere, (25600 - 16 * 800) / 128
                // = 100. The extremes are -255 and 510, hence the clamp before the narrowing cast.
                const int value = (256 * image.Pixel(x, y)[c] - 16 * around) / 128;
                image.Pixel(x, y)[c] = static_cast<uint8_t>(std::clamp(value, 0, 255));
            }
}

TEST(EffectStepsTest, BlurAndSharpenMatchTheInPlacePassAtAnySize) {
    // The large picture is shared between threads; the one-row and one-column ones test the
    // clamping.
    for (QSize size : {QSize(1, 1), QSize(7, 1), QSize(1, 9), QSize(33, 21), QSize(700, 420)}) {
        // Level 10 reaches beyond the small pictures on every side, so their neighbours come from
        // the edges.
        for (int level : {1, 3, 10}) {
            const Image24 start = RandomImage(size.width(), size.height(), 17);
            Image24 blurred = start, expected = start;
            effects::Blur(blurred, level);
            ReferenceBlur(expected, level);
            EXPECT_TRUE(SamePixels(blurred, expected)) << "blur " << level;
            Image24 sharpened = start, sharpExpected = start;
            effects::Sharpen(sharpened, level);
            ReferenceSharpen(sharpExpected, level);
            EXPECT_TRUE(SamePixels(sharpened, sharpExpected)) << "sharpen " << level;
        }
    }
}

TEST(EffectStepsTest, MirrorsTwiceGiveThePictureBack) {
    const Image24 start = RandomImage(5, 4, 9);
    Image24 image = start;
    effects::MirrorHorizontally(image);
    // Looking after a single mirroring matters, because a step that did nothing would pass the
    // double one.
    EXPECT_EQ(image.PixelRgb(0, 0), start.PixelRgb(4, 0));
    effects::MirrorHorizontally(image);
    effects::MirrorVertically(image);
    EXPECT_EQ(image.PixelRgb(2, 0), start.PixelRgb(2, 3));
    effects::MirrorVertically(image);
    EXPECT_TRUE(SamePixels(image, start));
}

// Each byte gets a random number from 0 to amount - 1, less half the amount. The 6144 bytes here
// are plenty for both ends of the 40 possible values to turn up.
TEST(EffectStepsTest, NoiseStaysWithinHalfTheAmountAndRepeatsWithItsKey) {
    const Image24 start(64, 32, qRgb(128, 128, 128));
    Image24 a = start, b = start, c = start;
    effects::AddNoise(imaging::RowsOf(a), 40, 5);
    effects::AddNoise(imaging::RowsOf(b), 40, 5);
    effects::AddNoise(imaging::RowsOf(c), 40, 6);
    EXPECT_TRUE(SamePixels(a, b));
    EXPECT_FALSE(SamePixels(a, c));
    int low = 255, high = 0;
    for (int y = 0; y < 32; ++y)
        for (int i = 0; i < 3 * 64; ++i) {
            low = std::min<int>(low, a.Row(y)[i]);
            high = std::max<int>(high, a.Row(y)[i]);
        }
    EXPECT_EQ(low, 108);   // 128 + 0 - 20
    EXPECT_EQ(high, 147);  // 128 + 39 - 20
    // Amount 1 allows only the number 0, and half of 1 is cut to 0, so the picture must come out
    // unchanged.
    Image24 one = start;
    effects::AddNoise(imaging::RowsOf(one), 1, 5);
    EXPECT_TRUE(SamePixels(one, start));
}

TEST(OldFilmStepsTest, SpecksCountBytesFromTheBottomRowWithPadding) {
    // Five pixels a row take 15 bytes padded to 16; the 15 x 32 bytes picked from reach only
    // 30 of the 32 rows counted from the bottom, so the top two rows keep their scratches.
    Image24 work(5, 32, qRgb(0, 0, 0));
    const Image24 untouched(5, 32, qRgb(255, 255, 255));
    effects::RestoreSpecks(work, untouched, 99);
    // Counts bytes rather than pixels, because specks are restored byte by byte. Work is black and
    // the untouched picture white, so a 255 marks a restored byte.
    auto restored = [&](int y) {
        int count = 0;
        for (int i = 0; i < 15; ++i) count += work.Row(y)[i] == 255;
        return count;
    };
    EXPECT_EQ(restored(0), 0);
    EXPECT_EQ(restored(1), 0);
    int total = 0;
    for (int y = 2; y < 32; ++y) total += restored(y);
    // 160 picks over 480 bytes restore about 1 - e^(-1/3) of them.
    EXPECT_GT(total, 90);
    EXPECT_LT(total, 200);
}

// The result is film + (255 * (m - film) >> 8), where m is the product of frame and film. The
// shift rounds down, so although the weight is 255 of 256 the result still lands on m: for a frame
// value of 100 under film 255, 255 - 155 = 100.
TEST(OldFilmStepsTest, MultiplyDarkensByTheFilm) {
    Image24 frame(3, 1);
    frame.SetPixelRgb(0, 0, qRgb(255, 255, 255));
    frame.SetPixelRgb(1, 0, qRgb(0, 0, 0));
    frame.SetPixelRgb(2, 0, qRgb(100, 200, 255));
    Image24 film(3, 1, qRgb(128, 128, 128));
    film.SetPixelRgb(2, 0, qRgb(255, 255, 0));
    effects::MultiplyFilm(frame, film);
    // White under grey film: m = 128, 128 + 0. Black: m = 0, 128 + (255 * -128 >> 8) = 0.
    EXPECT_EQ(frame.PixelRgb(0, 0), qRgb(128, 128, 128));
    EXPECT_EQ(frame.PixelRgb(1, 0), qRgb(0, 0, 0));
    // Film 255: m = S, 255 + floor(255 (S - 255) / 256); film 0 stays 0.
    EXPECT_EQ(frame.PixelRgb(2, 0), qRgb(100, 200, 0));
}

TEST(ScratchLinesTest, DrawMoveDieAndAreReplaced) {
    effects::TOLDLine line;
    // A half goes to the even column here; rounding up would draw in column 3 and fail the checks
    // below.
    line.x = 2.5;  // rounds to 2
    line.speed = 0.8;
    line.life = 2;
    Image24 image(6, 3, qRgb(200, 200, 200));
    line.DrawAndAdvance(image);
    for (int y = 0; y < 3; ++y) EXPECT_EQ(image.PixelRgb(2, y), qRgb(0, 0, 0));
    EXPECT_EQ(image.PixelRgb(3, 0), qRgb(200, 200, 200));
    // The line is drawn first and moved afterwards, so this place shows up in the next drawing, in
    // column 3.
    EXPECT_DOUBLE_EQ(line.x, 3.3);
    EXPECT_FALSE(line.dead);
    // The second drawing uses up the life of 2: the line is still drawn, then marked dead.
    line.DrawAndAdvance(image);
    EXPECT_EQ(image.PixelRgb(3, 1), qRgb(0, 0, 0));
    EXPECT_TRUE(line.dead);

    effects::EffectRandom random(1);
    for (int i = 0; i < 200; ++i) {
        const effects::TOLDLine made = effects::RandomLine(50, random);
        EXPECT_GE(made.x, 0);
        EXPECT_LT(made.x, 50);
        EXPECT_GE(made.life, 10);
        EXPECT_LE(made.life, 99);
        EXPECT_GE(made.speed, -1.0);
        // The small allowance covers floating-point error in a speed at the upper limit.
        EXPECT_LE(made.speed, 0.8 + 1e-12);
        EXPECT_EQ(made.colour, qRgb(0, 0, 0));
    }

    effects::ScratchLines lines;
    lines.Rebuild(4, 50, random);
    EXPECT_EQ(lines.Lines().size(), 4u);
    Image24 frame(50, 4);
    std::vector<bool> drawn;
    // A line lives at most 99 drawings, so after 150 the original four have died and been
    // replaced.
    for (int i = 0; i < 150; ++i) lines.DrawAndRenew(frame, random, drawn);
    EXPECT_EQ(lines.Lines().size(), 4u);
    // Dead lines are renewed within the same call, so none is left between frames.
    for (const effects::TOLDLine& live : lines.Lines()) EXPECT_FALSE(live.dead);
}

}  // namespace
