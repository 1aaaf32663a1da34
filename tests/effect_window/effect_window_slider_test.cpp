/*
 * Drives the effect window by mouse and keyboard and checks that the thumb's place, the stored
 * value, the shown number and the preview picture agree. Starting values go into the fixture's
 * effects before a clip is opened; then an effect is chosen and dragged, because a drag changes
 * whichever effect is chosen at that moment. The row-driven slider test takes its expected value
 * from effect_window's own scale functions, so it holds the window to those scales without proving
 * the scales themselves. The seek thumb is checked through the grey level of the frame it brings
 * up.
 */
#include "effect_window/seek_arithmetic.h"
#include "effect_window_fixture.h"

namespace {

using effect_window::EffectKind;

struct SlideRow {
    const char* name;
    EffectKind kind;
    int dx;  // screen pixels from the thumb's place at 0
};

// Each effect through its slider: the value follows the scale, the number follows the value,
// and the right-hand preview is exactly what the batch makes of the left-hand frame.
class EffectWindowSliderTest : public EffectWindowTest,
                               public ::testing::WithParamInterface<SlideRow> {};

TEST_P(EffectWindowSliderTest, SliderSetsTheValueAndThePreviewMatchesTheBatch) {
    const SlideRow& row = GetParam();
    OpenClip(test_clips::Clip::H264Aac);
    Choose(row.kind);
    const int zero = effect_window::ZeroThumb(row.kind);
    ASSERT_EQ(ThumbLeft(), zero);
    DragEffectThumb(row.dx);
    // The thumb's left edge stays between 108 and 524. Brightness starts at 316, so -120 gives 196
    // unclipped, while Saturation with 400 would reach 716 and stops at 524. The value must follow
    // from the place reached, not from the distance dragged.
    const int expectedLeft = std::clamp(zero + row.dx, 108, 524);
    EXPECT_EQ(ThumbLeft(), expectedLeft);
    const int32_t value = effect_window::ValueOfThumb(row.kind, expectedLeft);
    EXPECT_NE(value, 0);
    EXPECT_EQ(effect_window::ValueOf(effects.EffectSettings, row.kind), value);
    EXPECT_EQ(Text("Label1"), QString::number(value));
    // Noise is random, so its row can match only if preview and batch draw the same noise; keep
    // the two numbers equal.
    EXPECT_EQ(PreviewOf(11), BatchResultOf(window->OriginalFrame(), 11));
    // Both pictures are brought to one format because QImage counts pictures of different formats
    // as unequal, which would let this pass with no effect applied.
    EXPECT_NE(window->EffectFrame().convertToFormat(QImage::Format_RGB32),
              window->OriginalFrame().convertToFormat(QImage::Format_RGB32));
}

// Old film has no row here; its own test below also counts the scratch lines.
INSTANTIATE_TEST_SUITE_P(Effects, EffectWindowSliderTest,
                         ::testing::Values(SlideRow{"BrightnessUp", EffectKind::Brightness, 82},
                                           SlideRow{"BrightnessDown", EffectKind::Brightness, -120},
                                           SlideRow{"ContrastUp", EffectKind::Contrast, 150},
                                           SlideRow{"SaturationPastTheEnd", EffectKind::Saturation,
                                                    400},
                                           SlideRow{"Mosaic", EffectKind::Mosaic, 30},
                                           SlideRow{"Blur", EffectKind::Blur, 100},
                                           SlideRow{"Sharpen", EffectKind::Sharpen, 60},
                                           SlideRow{"Emboss", EffectKind::Emboss, 42},
                                           SlideRow{"Noise", EffectKind::Noise, 200}),
                         RowName());

// A full-HD frame, as the slider has to keep up with.
QString Clip1080p() {
    // The static makes the clip once per run of the program; later calls reuse the path. At 25
    // frames a second, 0.2 seconds is 5 frames.
    static const QString path = test_clips::MadeWithTool(
        QStringLiteral("testsrc2_1080p.mp4"),
        QStringLiteral("-f lavfi -i testsrc2=size=1920x1080:rate=25:duration=0.2 -c:v libx264 "
                       "-preset ultrafast -pix_fmt yuv420p"));
    return path;
}

// A TEST_F on the parameterised fixture has no row, so GetParam() must not be called in it.
TEST_F(EffectWindowSliderTest, EveryEffectButOldFilmAtOnceMatchesTheBatchAt1080p) {
    const QString clip = Clip1080p();
    ASSERT_FALSE(clip.isEmpty());
    Open(clip, DurationOf(clip));
    ASSERT_EQ(window->OriginalFrame().size(), QSize(1920, 1080));
    // Both mirrors start off, so the pictures to click are the ones shown for the off state.
    Click("Image_sp1");
    Click("Image_cz1");
    const SlideRow moves[] = {{"", EffectKind::Brightness, 40},  {"", EffectKind::Contrast, 30},
                              {"", EffectKind::Saturation, -50}, {"", EffectKind::Mosaic, 9},
                              {"", EffectKind::Blur, 84},        {"", EffectKind::Sharpen, 42},
                              {"", EffectKind::Emboss, 42},      {"", EffectKind::Noise, 30}};
    for (const SlideRow& move : moves) {
        // Choosing moves the thumb to that effect's own value, still 0 here, so each distance
        // counts from its zero place. Values set earlier in the loop stay, and the effects pile up
        // for the one comparison at the end.
        Choose(move.kind);
        DragEffectThumb(move.dx);
        // A short drag could round to 0 and drop the effect from the comparison unnoticed.
        ASSERT_NE(effect_window::ValueOf(effects.EffectSettings, move.kind), 0);
    }
    EXPECT_EQ(PreviewOf(3), BatchResultOf(window->OriginalFrame(), 3));
}

TEST_F(EffectWindowTest, OldFilmThroughTheSliderMakesAsManyScratchLinesAsItsLevel) {
    OpenClip(test_clips::Clip::H264Aac);
    Choose(EffectKind::OldFilm);
    // Old film's zero is at 108, so this puts the thumb at 274. Level 4 at 166 pixels and level 1
    // at 42 make about 42 pixels a level.
    DragEffectThumb(274 - 108);
    ASSERT_EQ(effects.EffectSettings.OldFilm, 4);
    EXPECT_EQ(effects.Lines.Lines().size(), 4u);
    // Scratches belong to a level and a frame width, so they must have been made for the frame on
    // show.
    EXPECT_TRUE(effects.Lines.MadeFor(4, window->OriginalFrame().width()));
    // From 274 back to 150: a lower level has to leave one line, not keep the four.
    DragEffectThumb(-(274 - 150));
    ASSERT_EQ(effects.EffectSettings.OldFilm, 1);
    EXPECT_EQ(effects.Lines.Lines().size(), 1u);
    Click("RESET_BUTTON");
    EXPECT_TRUE(effects.Lines.Lines().empty());
}

struct DragRow {
    const char* name;
    const char* thumb;
};

// Dragging either thumb holds playback still and lets it go on when the thumb is released.
class EffectWindowDragTest : public EffectWindowTest,
                             public ::testing::WithParamInterface<DragRow> {};

TEST_P(EffectWindowDragTest, DraggingPausesPlaybackUntilRelease) {
    OpenClip(test_clips::Clip::GreyRamp);
    Click("Play_Button");
    // Without this, the check for a pause after the drag would also pass if playback had never
    // begun.
    ASSERT_TRUE(window->Playing());
    dialogs::ImageButton* thumb = Button(GetParam().thumb);
    // The false leaves the mouse button down, so the state in mid-drag can be seen; the release is
    // sent by hand below.
    DragThumb(thumb, 40, false);
    EXPECT_FALSE(window->Playing());
    QTest::mouseRelease(thumb, Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_TRUE(window->Playing());
    EXPECT_FALSE(Button("Play_Button")->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Thumbs, EffectWindowDragTest,
                         ::testing::Values(DragRow{"EffectSlider", "EJD_BUTTON"},
                                           DragRow{"SeekSlider", "JD_Button"}),
                         RowName());

TEST_F(EffectWindowTest, SeekingShowsTheFrameAtTheThumbsTimeWithItsEffects) {
    // Set before opening, so the preview after the seek must carry an effect that no slider has
    // touched.
    effects.EffectSettings.Contrast = 80;
    OpenClip(test_clips::Clip::GreyRamp);
    DragThumb(Button("JD_Button"), 100);
    // The seek thumb rests at 38, so 100 pixels bring it to 138, and the bar behind it is as wide
    // as the distance from rest.
    ASSERT_EQ(SeekLeft(), 138);
    EXPECT_EQ(Find<QLabel>("JD_WIDTH")->width(), 100);
    const int64_t target = effect_window::SeekTimeOfThumb(138, job.Duration);
    // The clip has 25 frames a second and the division drops the fraction: a time of 0.7 seconds
    // gives 17.5, so frame 17 is the one on show.
    EXPECT_EQ(FrameGrey(), test_clips::GreyRampLevel(static_cast<int>(target * 25 / kSecond)));
    EXPECT_EQ(PreviewOf(1), BatchResultOf(window->OriginalFrame(), 1));
}

TEST_F(EffectWindowTest, SeekingPastTheLastFrameShowsTheLastFrame) {
    OpenClip(test_clips::Clip::GreyRamp);
    // 38 + 900 is far beyond the track, so the thumb stops at its right end, 607.
    DragThumb(Button("JD_Button"), 900);
    EXPECT_EQ(SeekLeft(), 607);
    // The 100 frames count from 0, so 99 is the last. A time of exactly 4 seconds would work out
    // as frame 100, which does not exist.
    EXPECT_EQ(FrameGrey(), test_clips::GreyRampLevel(99));
}

// Both thumbs take the keyboard: End and Home reach the ends of their tracks, an arrow moves
// one pixel, and what the thumb stands for follows.
TEST_F(EffectWindowTest, ThumbsReachBothEndsByKeyboard) {
    OpenClip(test_clips::Clip::GreyRamp);
    QWidget* seek = Button("JD_Button");
    seek->setFocus();
    QTest::keyClick(seek, Qt::Key_End);
    EXPECT_EQ(SeekLeft(), 607);
    EXPECT_EQ(FrameGrey(), test_clips::GreyRampLevel(99));
    QTest::keyClick(seek, Qt::Key_Home);
    EXPECT_EQ(SeekLeft(), 38);
    EXPECT_EQ(FrameGrey(), test_clips::GreyRampLevel(0));

    Choose(EffectKind::Contrast);
    QWidget* thumb = Button("EJD_BUTTON");
    thumb->setFocus();
    QTest::keyClick(thumb, Qt::Key_End);
    EXPECT_EQ(ThumbLeft(), 524);
    EXPECT_EQ(effects.EffectSettings.Contrast,
              effect_window::ValueOfThumb(EffectKind::Contrast, 524));
    QTest::keyClick(thumb, Qt::Key_Left);
    EXPECT_EQ(ThumbLeft(), 523);
    // Contrast has its zero in the middle, at 316, so Home gives its lowest value, not 0.
    QTest::keyClick(thumb, Qt::Key_Home);
    EXPECT_EQ(ThumbLeft(), 108);
    EXPECT_EQ(Text("Label1"), QString::number(effects.EffectSettings.Contrast));
}

}  // namespace
