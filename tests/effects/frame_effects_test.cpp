#include "effects/frame_effects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

#include "effects/tone_steps.h"
#include "imaging/pixel_rows.h"
#include "support/test_clips.h"

namespace {

using effects::FrameEffects;

// The red most pixels of row `y` have: the frame's own away from the old film's scratches.
int MostCommonRed(const QImage& frame, int y) {
    std::map<int, int> counts;
    for (int x = 0; x < frame.width(); ++x) ++counts[qRed(frame.pixel(x, y))];
    return std::max_element(counts.begin(), counts.end(),
                            [](const auto& a, const auto& b) { return a.second < b.second; })
        ->first;
}

QImage RandomFrame(int width, int height, uint32_t seed) {
    std::mt19937 random(seed);
    QImage frame(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            frame.setPixel(x, y, qRgb(random() & 0xFF, random() & 0xFF, random() & 0xFF));
    return frame;
}

TEST(FrameEffectsTest, AllOffLeavesTheFrameAlone) {
    FrameEffects effects;
    const QImage start = RandomFrame(40, 30, 1);
    QImage frame = start;
    effects.ApplyFrameEffects(frame, true);
    EXPECT_EQ(frame, start);
    EXPECT_FALSE(effects.EffectsBusy);
}

TEST(FrameEffectsTest, PreviewGetsTheResultAndTheFrameStays) {
    FrameEffects effects;
    effects.EffectSettings.Brightness = 255;
    QImage shown;
    bool busyDuringPreview = false;
    effects.SetPreviewTarget([&](const QImage& result) {
        shown = result;
        busyDuringPreview = effects.EffectsBusy;
    });
    QImage frame(4, 2, QImage::Format_RGB32);
    frame.fill(qRgb(0, 0, 0));
    const QImage start = frame;
    effects.ApplyFrameEffects(frame, false);
    EXPECT_EQ(frame, start);
    ASSERT_EQ(shown.size(), QSize(4, 2));
    EXPECT_EQ(shown.pixel(3, 1), qRgb(254, 254, 254));
    EXPECT_TRUE(busyDuringPreview);
    EXPECT_FALSE(effects.EffectsBusy);
}

TEST(FrameEffectsTest, WritesTheChainIntoTheFrameInOrder) {
    FrameEffects effects;
    // Brightness lifts 0 to 254, then contrast 255 pushes it to 255; saturation -255 then
    // leaves grey.
    effects.EffectSettings.Brightness = 255;
    effects.EffectSettings.Contrast = 255;
    effects.EffectSettings.Saturation = -255;
    QImage frame(3, 1, QImage::Format_ARGB32);
    frame.setPixel(0, 0, qRgba(0, 0, 0, 200));
    frame.setPixel(1, 0, qRgba(60, 120, 240, 200));
    frame.setPixel(2, 0, qRgba(255, 255, 255, 200));
    effects.ApplyFrameEffects(frame, true);
    EXPECT_EQ(frame.pixel(0, 0), qRgba(255, 255, 255, 200));
    // 60 -> 60 + 195 * 255 >> 8 = 254 -> 255; 120 -> 254 -> 255; 240 -> 254 -> 255.
    EXPECT_EQ(frame.pixel(1, 0), qRgba(255, 255, 255, 200));
    EXPECT_EQ(frame.pixel(2, 0), qRgba(255, 255, 255, 200));
}

TEST(FrameEffectsTest, ColourStepsOnTheFrameMatchTheWorkPicture) {
    // Colour-only chains change the frame's own pixels; they must give what the same steps give
    // on a 24-bit copy, and keep the frame's alpha.
    const QImage start = RandomFrame(97, 61, 5).convertToFormat(QImage::Format_ARGB32);
    FrameEffects effects;
    effects.Random.Seed(21);
    effects.EffectSettings.Brightness = -40;
    effects.EffectSettings.Contrast = 90;
    effects.EffectSettings.Saturation = 120;
    effects.EffectSettings.Noise = 30;
    QImage frame = start;
    effects.ApplyFrameEffects(frame, true);

    imaging::Image24 expected = imaging::Image24::FromImage(start);
    const imaging::PixelRows rows = imaging::RowsOf(expected);
    effects::ApplyTable(
        rows, effects::Compose(effects::BrightnessTable(-40), effects::ContrastTable(90)));
    effects::Saturate(rows, 120 + 255);
    effects::AddNoise(rows, 30, effects::EffectRandom(21).Next());
    for (int y = 0; y < start.height(); ++y)
        for (int x = 0; x < start.width(); ++x)
            ASSERT_EQ(frame.pixel(x, y),
                      (expected.PixelRgb(x, y) & 0x00FFFFFFu) | (start.pixel(x, y) & 0xFF000000u))
                << x << "," << y;
}

TEST(FrameEffectsTest, EachCallMirrorsOnce) {
    FrameEffects effects;
    effects.EffectSettings.MirrorHorizontal = 1;
    const QImage start = RandomFrame(9, 5, 2);
    QImage frame = start;
    effects.ApplyFrameEffects(frame, true);
    EXPECT_EQ(frame.pixel(0, 2), start.pixel(8, 2));
    effects.ApplyFrameEffects(frame, true);
    EXPECT_EQ(frame, start);
}

TEST(FrameEffectsTest, OldFilmLevelMakesThatManyScratches) {
    FrameEffects effects;
    effects.SetOldFilmLevel(4, 320);
    EXPECT_EQ(effects.EffectSettings.OldFilm, 4);
    EXPECT_EQ(effects.Lines.Lines().size(), 4u);
    effects.SetOldFilmLevel(1, 320);
    EXPECT_EQ(effects.Lines.Lines().size(), 1u);
}

TEST(FrameEffectsTest, OldFilmRunsTwoFilmFramesPerFrameAndStartsOver) {
    const QString clip = test_clips::PathOf(test_clips::Clip::GreyRamp);
    ASSERT_FALSE(clip.isEmpty());
    FrameEffects effects;
    ASSERT_TRUE(effects.Film.Open(clip));
    // Level 3: away from its three scratches a white frame shows the film frame itself (white
    // times the film is the film), and a grey film keeps its grey through the fading colour.
    effects.EffectSettings.OldFilm = 3;
    auto processed = [&] {
        QImage frame(64, 48, QImage::Format_RGB32);
        frame.fill(qRgb(255, 255, 255));
        effects.ApplyFrameEffects(frame, true);
        return MostCommonRed(frame, 10);
    };
    EXPECT_EQ(processed(), test_clips::GreyRampLevel(1));
    for (int n = 2; n < 50; ++n) processed();
    EXPECT_EQ(processed(), test_clips::GreyRampLevel(99));  // the 50th frame: the last one
    EXPECT_EQ(processed(), test_clips::GreyRampLevel(1));   // then from the start again
    effects.Film.Rewind();
    EXPECT_EQ(processed(), test_clips::GreyRampLevel(1));
}

// A level set without the effect window (a project file) still scratches, and the scratches
// are made anew for a frame of another width.
TEST(FrameEffectsTest, OldFilmMakesItsScratchesForTheLevelAndFrame) {
    FrameEffects effects;
    effects.Random.Seed(7);
    effects.EffectSettings.OldFilm = 10;
    auto darkColumns = [&](int width) {
        QImage frame(width, 20, QImage::Format_RGB32);
        frame.fill(qRgb(128, 128, 128));
        effects.ApplyFrameEffects(frame, true);
        int dark = 0;
        for (int x = 0; x < width; ++x) {
            int darkPixels = 0;
            for (int y = 0; y < 20; ++y) darkPixels += qRed(frame.pixel(x, y)) < 64;
            dark += darkPixels >= 10;
        }
        return dark;
    };
    EXPECT_GE(darkColumns(200), 5);
    EXPECT_TRUE(effects.Lines.MadeFor(10, 200));
    EXPECT_GE(darkColumns(300), 5);
    EXPECT_TRUE(effects.Lines.MadeFor(10, 300));
}

TEST(FrameEffectsTest, OldFilmWithoutItsClipStillScratchesAndFades) {
    FrameEffects effects;
    EXPECT_FALSE(effects.Film.Open(test_clips::Folder() + "/no such film.dat"));
    effects.Random.Seed(4);
    effects.SetOldFilmLevel(10, 64);
    QImage frame(64, 48, QImage::Format_RGB32);
    frame.fill(qRgb(250, 40, 40));
    effects.ApplyFrameEffects(frame, true);
    // Factor 255 - 250 = 5 leaves nearly grey: g = 110, 110 - 2 + (5 c >> 8); the columns of
    // the ten scratches are darker.
    int grey = 0;
    for (int x = 0; x < 64; ++x)
        if (frame.pixel(x, 47) == qRgb(112, 108, 108)) ++grey;
    EXPECT_GT(grey, 40);
    EXPECT_LT(grey, 64);
}

// Each job of a batch draws with its own copy: two copies taken from the same state, run turn
// about as two jobs side by side do, each show the film from its first frame and the same
// scratches as one copy run alone, however far the state they came from has moved on.
TEST(FrameEffectsTest, EachJobHasItsOwnFilmAndScratchesFromItsFirstFrame) {
    const QString clip = test_clips::PathOf(test_clips::Clip::GreyRamp);
    ASSERT_FALSE(clip.isEmpty());
    FrameEffects shared;
    ASSERT_TRUE(shared.Film.Open(clip));
    shared.Random.Seed(11);
    shared.SetOldFilmLevel(3, 64);
    const auto processed = [](FrameEffects& effects) {
        QImage frame(64, 48, QImage::Format_RGB32);
        frame.fill(qRgb(255, 255, 255));
        effects.ApplyFrameEffects(frame, true);
        return frame;
    };
    constexpr int kFrames = 12;
    std::vector<QImage> alone;
    {
        const std::unique_ptr<FrameEffects> job = shared.ForJob();
        for (int n = 0; n < kFrames; ++n) alone.push_back(processed(*job));
    }
    EXPECT_EQ(MostCommonRed(alone[0], 10), test_clips::GreyRampLevel(1));
    EXPECT_EQ(MostCommonRed(alone[1], 10), test_clips::GreyRampLevel(3));

    const std::unique_ptr<FrameEffects> first = shared.ForJob();
    const std::unique_ptr<FrameEffects> second = shared.ForJob();
    for (int n = 0; n < kFrames; ++n) {
        EXPECT_EQ(processed(*first), alone[n]) << "first job, frame " << n;
        EXPECT_EQ(processed(*second), alone[n]) << "second job, frame " << n;
    }
    // The copies left the state they came from as it was.
    EXPECT_EQ(MostCommonRed(processed(shared), 10), test_clips::GreyRampLevel(1));
}

}  // namespace
