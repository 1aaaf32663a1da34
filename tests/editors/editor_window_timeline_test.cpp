/*
 * Checks how the timeline turns time into pixels and back: its width for a clip, clicks and drags
 * that seek, the switch between second and minute scale, and scrolling. Cursor coordinates include
 * a 10 pixel margin, so the timeline position is the cursor's x minus 10, and in the second scale
 * 50 pixels make one second. A seek is followed all the way through, from the cursor to the shared
 * state, the decoder's frame time and the picture. The scale is set before the clip is opened
 * wherever the expected pixels depend on it.
 */
#include <gtest/gtest.h>

#include "editor_window_fixture.h"
#include "support/table_rows.h"

namespace {

using test_clips::Clip;

struct WidthRow {
    const char* name;
    Clip clip;
    bool minuteScale;
    int width;
};

// EditorWindowTest already brings the gtest base class, so only the parameter interface is added;
// TestWithParam would bring in a second one.
class TimelineWidthTest : public EditorWindowTest,
                          public ::testing::WithParamInterface<WidthRow> {};

TEST_P(TimelineWidthTest, PaintingSizesTheTimelineToTheClip) {
    state.MinuteScale = GetParam().minuteScale;
    OpenClip(GetParam().clip);
    EXPECT_EQ(window->Timeline()->width(), GetParam().width);
    EXPECT_EQ(window->Timeline()->height(), 80);
    EXPECT_EQ(window->TimelineScroll()->geometry().width(), 896);
}

INSTANTIATE_TEST_SUITE_P(
    Clips, TimelineWidthTest,
    ::testing::Values(WidthRow{"FourSecondsBySeconds", Clip::GreyRamp, false, 220},
                      WidthRow{"FourSecondsByMinutes", Clip::GreyRamp, true, 23},
                      WidthRow{"ThreeSecondsBySeconds", Clip::LongAac, false, 170},
                      // 2.5 pixels round to even.
                      WidthRow{"ThreeSecondsByMinutes", Clip::LongAac, true, 22}),
    RowName());

TEST_F(EditorWindowTest, ClickingTheTimelineMovesTheCursorAndThePreview) {
    state.MinuteScale = false;
    layers::TTextLayer& layer = AddTextLayer();
    OpenClip(Clip::GreyRamp);
    ClickTimeline(110);

    EXPECT_EQ(state.CursorX, 110);
    // 110 less the margin of 10 is 100 pixels, which at 50 a second is the 2 s expected below.
    EXPECT_EQ(state.TimelinePos, 100);
    EXPECT_EQ(state.SeekTarget, 2 * kSecond);
    EXPECT_EQ(decoder.FrameTime(), 2 * kSecond);
    EXPECT_EQ(FrameGrey(), GreyRampFrameAt(2 * kSecond));
    EXPECT_EQ(state.PreviewTime, 2 * kSecond);
    EXPECT_EQ(Text("Label10"), "00:00:02");
    // Two of four seconds is half of the slider's 433 pixels of travel; the integer half is 216,
    // which puts the knob at 243.
    EXPECT_EQ(Button("JD_Button")->x(), 433 / 2 + 27);
}

TEST_F(EditorWindowTest, ClicksInTheMarginsDoNotMoveTheCursor) {
    state.MinuteScale = false;
    OpenClip(Clip::GreyRamp);
    // The 220 pixel timeline is live from 10 to 210, so 5 falls in the left margin and 215 in the
    // right one.
    ClickTimeline(5);
    ClickTimeline(215);
    EXPECT_EQ(state.CursorX, 10);
    EXPECT_EQ(decoder.FrameTime(), 0);
}

TEST_F(EditorWindowTest, TheTimelineShowsTheRulerAndTheCursor) {
    state.MinuteScale = false;
    OpenClip(Clip::GreyRamp);
    ClickTimeline(110);
    const QImage shown = window->Timeline()->grab().toImage();
    EXPECT_EQ(shown.pixel(110, 70), qRgb(255, 0, 0));
    EXPECT_EQ(shown.pixel(30, 14), qRgb(0, 200, 0));
    EXPECT_EQ(shown.pixel(60, 40), qRgb(0, 100, 0));  // the major tick of second 1
    // Column 10 is time zero. The cursor stood there before the click, so the green also shows
    // that its red line has been cleared away.
    EXPECT_EQ(shown.pixel(10, 70), qRgb(0, 100, 0));
    EXPECT_EQ(shown.pixel(5, 70), qRgb(0, 0, 0));
}

TEST_F(EditorWindowTest, DraggingTheCursorHeadSeeks) {
    state.MinuteScale = false;
    OpenClip(Clip::GreyRamp);
    editors::TimelineView* timeline = window->Timeline();
    // A move with no button down comes first, because the pointer shape has to announce the head
    // before it is grabbed.
    QTest::mouseMove(timeline, QPoint(10, 5));
    EXPECT_EQ(timeline->cursor().shape(), Qt::SizeHorCursor);
    QTest::mousePress(timeline, Qt::LeftButton, {}, QPoint(10, 5));
    QTest::mouseMove(timeline, QPoint(60, 5));
    QTest::mouseRelease(timeline, Qt::LeftButton, {}, QPoint(60, 5));
    EXPECT_EQ(state.CursorX, 60);
    // The head went from 10 to 60, which is 50 pixels or one second.
    EXPECT_EQ(state.TimelinePos, 50);
    EXPECT_EQ(decoder.FrameTime(), kSecond);
}

struct ScaleRow {
    const char* name;
    int clickX;         // in the second scale
    int minuteCursorX;  // after switching to minutes
    int backCursorX;    // after switching back to seconds
};

class ScaleSwitchTest : public EditorWindowTest, public ::testing::WithParamInterface<ScaleRow> {};

TEST_P(ScaleSwitchTest, TheCursorFollowsTheScaleAndThePositionStays) {
    state.MinuteScale = false;
    OpenClip(Clip::GreyRamp);
    // The visible button stands for the scale in use, and clicking it changes to the other one.
    // That is why SEC_button leads to minutes here and Min_BUTTON leads back.
    EXPECT_FALSE(Button("Min_BUTTON")->isVisible());
    EXPECT_TRUE(Button("SEC_button")->isVisible());
    ClickTimeline(GetParam().clickX);
    const double position = state.TimelinePos;

    Click("SEC_button");
    EXPECT_TRUE(state.MinuteScale);
    EXPECT_TRUE(Button("Min_BUTTON")->isVisible());
    EXPECT_FALSE(Button("SEC_button")->isVisible());
    EXPECT_EQ(window->Timeline()->width(), 23);
    EXPECT_EQ(state.CursorX, GetParam().minuteCursorX);
    // Only the cursor's pixel is rounded by a switch. The position must stay exactly as it was, or
    // changing the scale would shift the time.
    EXPECT_EQ(state.TimelinePos, position);

    Click("Min_BUTTON");
    EXPECT_FALSE(state.MinuteScale);
    EXPECT_EQ(window->Timeline()->width(), 220);
    EXPECT_EQ(state.CursorX, GetParam().backCursorX);
    EXPECT_EQ(state.TimelinePos, position);
}

// The cursor's offset is divided by 60 and rounded, and the way back multiplies the rounded value.
// From 110 the offset 100 / 60 = 1.67 becomes 2, so the cursor goes to 12 and returns to 2 * 60 +
// 10 = 130. From 210 it is 200 / 60 = 3.33, so 13 and then 190.
INSTANTIATE_TEST_SUITE_P(Places, ScaleSwitchTest,
                         ::testing::Values(ScaleRow{"Start", 10, 10, 10},
                                           ScaleRow{"TwoSeconds", 110, 12, 130},
                                           ScaleRow{"HalfPixelRoundsToEven", 100, 12, 130},
                                           ScaleRow{"End", 210, 13, 190}),
                         RowName());

TEST_F(EditorWindowTest, AWideTimelineScrollsWithTheCursor) {
    state.MinuteScale = false;
    // 30 s at 50 pixels a second is wider than the view; a tiny picture keeps it quick.
    const QString path = test_clips::MadeWithTool(
        "long_timeline.mp4",
        "-f lavfi -i color=c=gray:s=32x24:r=5:d=30 -c:v libx264 -g 5 -pix_fmt yuv420p");
    ASSERT_FALSE(path.isEmpty());
    Open(path, DurationOf(path));
    // 30 * 50 pixels plus the two margins of 10.
    EXPECT_EQ(window->Timeline()->width(), 1520);

    DragKnob(Button("JD_Button"), 400);
    QScrollBar* bar = window->TimelineScroll()->horizontalScrollBar();
    EXPECT_GT(state.CursorX, 896);
    // Scrolling aims to leave the cursor 30 pixels from the left edge but cannot pass the bar's
    // maximum. With a view about 896 wide that maximum is about 624, less than any cursor beyond
    // 896 asks for, so here the maximum decides.
    EXPECT_EQ(bar->value(), std::min(state.CursorX - 30, bar->maximum()));
}

}  // namespace
