/*
 * Plays, pauses, stops, loops and closes the effect window and checks that the preview, the seek
 * thumb and the buttons stay in step. Settings are put in place before the clip opens, and the
 * tests that need progress wait for a state the playback reaches before they assert. The film
 * tests open the old-film clip before the window shows, then read its next frame to tell whether
 * it went back to its start.
 */
#include "effect_window/seek_arithmetic.h"
#include "effect_window_fixture.h"
#include "support/wait_until.h"

namespace {

TEST_F(EffectWindowTest, PlayingMovesTheThumbWithTheFrames) {
    effects.EffectSettings.Saturation = -255;
    OpenClip(test_clips::Clip::GreyRamp);
    Click("Play_Button");
    EXPECT_FALSE(Button("Play_Button")->isVisible());
    EXPECT_TRUE(Button("Pause_Button")->isVisible());
    // At least level 10 rather than exactly that level, because a poll may miss a single frame.
    ASSERT_TRUE(WaitUntil([&] { return FrameGrey() >= test_clips::GreyRampLevel(10); }));
    Click("Pause_Button");
    EXPECT_FALSE(window->Playing());
    EXPECT_EQ(SeekLeft(), effect_window::SeekThumbLeft(decoder.FrameTime(), job.Duration));
    EXPECT_EQ(Find<QLabel>("JD_WIDTH")->width(), effect_window::SeekFillWidth(SeekLeft()));
    EXPECT_EQ(PreviewOf(5), BatchResultOf(window->OriginalFrame(), 5));
}

TEST_F(EffectWindowTest, PlaybackStartsOverAtTheEndOfTheVideo) {
    OpenClip(test_clips::Clip::Red);
    bool reachedLaterFrame = false;
    Click("Play_Button");
    // Each frame stays on show for a whole timer period, longer than a poll takes.
    EXPECT_TRUE(WaitUntil([&] {
        // Playback also begins at time 0, so without this flag the first poll could already pass
        // for a wrap.
        if (decoder.FrameTime() > 0) reachedLaterFrame = true;
        return reachedLaterFrame && decoder.FrameTime() == 0;
    }));
    EXPECT_TRUE(window->Playing());
}

TEST_F(EffectWindowTest, StopRewindsToTheFirstFrame) {
    OpenClip(test_clips::Clip::GreyRamp);
    Click("Play_Button");
    ASSERT_TRUE(WaitUntil([&] { return SeekLeft() > 60; }));
    Click("Stop_Button");
    EXPECT_FALSE(window->Playing());
    EXPECT_TRUE(Button("Play_Button")->isVisible());
    // This is the rest place, one pixel right of the 37 that SeekThumbLeft gives for time 0.
    EXPECT_EQ(SeekLeft(), 38);
    EXPECT_EQ(Find<QLabel>("JD_WIDTH")->width(), 0);
    EXPECT_EQ(FrameGrey(), test_clips::GreyRampLevel(0));
}

TEST_F(EffectWindowTest, ClosingStopsPlayback) {
    OpenClip(test_clips::Clip::GreyRamp);
    Click("Play_Button");
    ASSERT_TRUE(window->Playing());
    window->close();
    EXPECT_FALSE(window->Playing());
}

// The old-film clip here is the grey ramp: film frame i is grey GreyRampLevel(i), and every
// frame the film gives is the second of two decoded.
class EffectWindowFilmTest : public EffectWindowTest {
protected:
    void SetUp() override {
        const QString film = test_clips::PathOf(test_clips::Clip::GreyRamp);
        ASSERT_FALSE(film.isEmpty());
        ASSERT_TRUE(effects.Film.Open(film));
    }
    // Takes a frame from the film and so moves it on. A null image gives -1, which no pixel's red
    // value can equal.
    int NextFilmGrey() {
        QImage frame;
        EXPECT_TRUE(effects.Film.NextFilmFrame(frame));
        return frame.isNull() ? -1 : qRed(frame.pixel(0, 0));
    }
    void RunFilmOn(int frames) {
        QImage frame;
        for (int i = 0; i < frames; ++i) effects.Film.NextFilmFrame(frame);
    }
};

TEST_F(EffectWindowFilmTest, ShowingRewindsTheFilm) {
    // Six calls give film frames 1, 3, 5, 7, 9 and 11, so without a rewind the next would be 13.
    RunFilmOn(6);
    OpenClip(test_clips::Clip::H264Aac);
    EXPECT_EQ(NextFilmGrey(), test_clips::GreyRampLevel(1));
}

TEST_F(EffectWindowFilmTest, RewindPreviewSendsTheFilmBackToItsStartForTheBatch) {
    OpenClip(test_clips::Clip::H264Aac);
    Choose(effect_window::EffectKind::OldFilm);
    DragEffectThumb(100);
    Click("OK_BUTTON");
    RunFilmOn(5);
    window->RewindPreview();
    EXPECT_EQ(NextFilmGrey(), test_clips::GreyRampLevel(1));
}

}  // namespace
