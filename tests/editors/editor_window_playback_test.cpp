/*
 * Exercises the preview of the shared editor window: play, pause, stop, speed, looping, seeking
 * and closing. Playback and seeks decode a frame, and the cursor, seek knob, progress bar and time
 * label are then expected to agree with that frame's time. Tests that play wait for a condition
 * instead of a fixed delay, and compare positions only after pausing. For the 4 s clip the
 * timeline is 200 pixels long from x 10, and the knob's track is scaled by 433 pixels from x 27.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <functional>

#include "editor_window_fixture.h"
#include "support/table_rows.h"
#include "support/wait_until.h"

namespace {

using test_clips::Clip;

TEST_F(EditorWindowTest, PlayRunsTheTimerAndMovesTheCursor) {
    state.MinuteScale = false;
    OpenClip(Clip::GreyRamp);
    // The 25 fps clip plays a picture every 40 ms.
    EXPECT_EQ(window->PlayPeriodMs(), 40);

    Click("Play_Button");
    EXPECT_TRUE(window->Playing());
    EXPECT_FALSE(Button("Play_Button")->isVisible());
    EXPECT_TRUE(Button("Pause_Button")->isVisible());
    // x 20 is 0.2 s into the clip, so several frames must have played.
    ASSERT_TRUE(WaitUntil([&] { return state.CursorX > 20; }));

    Click("Pause_Button");
    EXPECT_FALSE(window->Playing());
    EXPECT_TRUE(Button("Play_Button")->isVisible());
    EXPECT_FALSE(Button("Pause_Button")->isVisible());

    // Everything follows the frame decoded last.
    const int64_t time = decoder.FrameTime();
    EXPECT_EQ(FrameGrey(), GreyRampFrameAt(time));
    // Worked for a frame at 1 s: cursor 200 / 4 + 10 = 60, knob 433 / 4 + 27 = 135 in whole
    // numbers, and bar 135 - 28 = 107.
    EXPECT_EQ(state.CursorX, 200 * time / (4 * kSecond) + 10);
    EXPECT_DOUBLE_EQ(state.TimelinePos, 50.0 * time / kSecond);
    EXPECT_EQ(Button("JD_Button")->x(), 433 * time / (4 * kSecond) + 27);
    EXPECT_EQ(Find("JD_WIDTH")->width(), Button("JD_Button")->x() - 28);
}

TEST_F(EditorWindowTest, StopGoesBackToTheStart) {
    state.MinuteScale = false;
    OpenClip(Clip::GreyRamp);
    // Starts from 2 s, so that going back to the start is a visible change.
    ClickTimeline(110);
    Click("Play_Button");
    Click("Stop_Button");

    EXPECT_FALSE(window->Playing());
    EXPECT_EQ(state.CursorX, 10);
    EXPECT_EQ(state.TimelinePos, 0);
    // Stop rests the knob at 26, one pixel left of where Home puts it. The bar is 0 wide there,
    // not the knob's x less 28.
    EXPECT_EQ(Button("JD_Button")->x(), 26);
    EXPECT_EQ(Find("JD_WIDTH")->width(), 0);
    EXPECT_EQ(Text("Label10"), "00:00:00");
    EXPECT_EQ(FrameGrey(), test_clips::GreyRampLevel(0));
    EXPECT_TRUE(Button("Play_Button")->isVisible());
}

// The seek knob runs the clip from the keyboard: End shows its last picture, Home its first,
// an arrow moves a pixel of the track.
TEST_F(EditorWindowTest, TheSeekKnobReachesBothEndsByKeyboard) {
    state.MinuteScale = false;
    OpenClip(Clip::GreyRamp);
    QWidget* knob = Button("JD_Button");
    knob->setFocus();
    QTest::keyClick(knob, Qt::Key_End);
    // 459 is the last place the knob can take, as a drag past the end shows too.
    EXPECT_EQ(knob->x(), 459);
    EXPECT_EQ(FrameGrey(), GreyRampFrameAt(decoder.FrameTime()));
    EXPECT_GT(decoder.FrameTime(), 3 * kSecond);
    QTest::keyClick(knob, Qt::Key_Home);
    EXPECT_EQ(knob->x(), 27);
    EXPECT_EQ(FrameGrey(), test_clips::GreyRampLevel(0));
    QTest::keyClick(knob, Qt::Key_Right);
    EXPECT_EQ(knob->x(), 28);
}

TEST_F(EditorWindowTest, PlaybackLoopsAtTheEnd) {
    state.MinuteScale = false;
    OpenClip(Clip::Red);
    Click("Play_Button");
    int64_t latest = 0;
    // The clip is three frames long: a later frame followed by an earlier one is the loop.
    ASSERT_TRUE(WaitUntil([&] {
        const int64_t time = decoder.FrameTime();
        // Compared before `latest` is raised, or a step back could not be told from a step on.
        // With `latest` at 0, the first look can not count as a loop.
        const bool wrapped = time < latest;
        latest = std::max(latest, time);
        return wrapped;
    }));
    Click("Pause_Button");
    EXPECT_GT(latest, 0);
}

struct SpeedRow {
    const char* name;
    int downPresses;
    const char* text;
    int periodMs;
};

class SpeedBoxTest : public EditorWindowTest, public ::testing::WithParamInterface<SpeedRow> {};

TEST_P(SpeedBoxTest, ChoosingAnEntrySetsThePeriod) {
    OpenClip(Clip::GreyRamp);
    auto* speed = Find<QComboBox>("speed_box");
    speed->setFocus();
    // The window has already chosen the clip's own rate, so Home makes the count of presses start
    // from the first entry.
    QTest::keyClick(speed, Qt::Key_Home);
    for (int i = 0; i < GetParam().downPresses; ++i) QTest::keyClick(speed, Qt::Key_Down);
    EXPECT_EQ(speed->currentText(), GetParam().text);
    EXPECT_EQ(window->PlayPeriodMs(), GetParam().periodMs);
}

INSTANTIATE_TEST_SUITE_P(Entries, SpeedBoxTest,
                         ::testing::Values(SpeedRow{"Fps25", 1, "25 fps/s", 40},
                                           SpeedRow{"Fps24", 2, "24 fps/s", 42},
                                           SpeedRow{"Fps15", 3, "15 fps/s", 66},
                                           SpeedRow{"Fps8", 4, "8 fps/s", 125},
                                           SpeedRow{"Fps4", 5, "4 fps/s", 250}),
                         RowName());

// The preview plays at the clip's own rate until another speed is chosen.
TEST_F(EditorWindowTest, TheSpeedStartsAtTheClipsOwnRate) {
    const struct {
        Clip clip;
        const char* speed;
    } cases[] = {{Clip::GreyRamp, "25 fps/s"}, {Clip::Ntsc, "30 fps/s"}, {Clip::Silent, "8 fps/s"}};
    for (const auto& c : cases) {
        // Replaces the window of the pass before; the new one is built before the old one is
        // destroyed, and both use the fixture's state and decoder.
        OpenClip(c.clip);
        EXPECT_EQ(Find<QComboBox>("speed_box")->currentText(), c.speed);
    }
}

TEST_F(EditorWindowTest, DraggingTheSeekKnobSeeks) {
    state.MinuteScale = false;
    OpenClip(Clip::GreyRamp);
    dialogs::ImageButton* knob = Button("JD_Button");
    DragKnob(knob, 216);

    // The knob rests at 26 in a new window, so a drag of 216 ends at 242.
    EXPECT_EQ(knob->x(), 242);
    EXPECT_EQ(Find("JD_WIDTH")->width(), 242 - 28);
    // A pixel is 4000000 / 433 microseconds, rounded to 9238, so the target is 215 * 9238 =
    // 1986170. The frame shown is the last one at or before it, which is why the label still reads
    // 1 second.
    EXPECT_EQ(state.SeekTarget, (242 - 27) * 9238);
    const int64_t time = decoder.FrameTime();
    EXPECT_LE(time, state.SeekTarget);
    EXPECT_GT(time, state.SeekTarget - kSecond / 25);
    EXPECT_EQ(FrameGrey(), GreyRampFrameAt(time));
    EXPECT_EQ(state.CursorX, 200 * time / (4 * kSecond) + 10);
    EXPECT_EQ(Text("Label10"), "00:00:01");
    EXPECT_FALSE(state.Dragging);
}

// A drag past an end, however quick, leaves the knob at that end.
TEST_F(EditorWindowTest, TheSeekKnobStopsAtTheTrackEnds) {
    OpenClip(Clip::GreyRamp);
    dialogs::ImageButton* knob = Button("JD_Button");
    DragKnob(knob, 2000);
    EXPECT_EQ(knob->x(), 459);
    DragKnob(knob, -2000);
    EXPECT_EQ(knob->x(), 27);
}

TEST_F(EditorWindowTest, ASeekDuringPlaybackResumesOnRelease) {
    state.MinuteScale = false;
    OpenClip(Clip::GreyRamp);
    Click("Play_Button");
    DragKnob(Button("JD_Button"), 100);
    EXPECT_TRUE(window->Playing());
    // The flag holds only for the length of the drag: once released, playback runs again and it is
    // cleared.
    EXPECT_FALSE(state.ResumePlay);
    Click("Pause_Button");
}

struct CloseRow {
    const char* name;
    std::function<void(QDialog&)> close;
};

class CloseTest : public EditorWindowTest, public ::testing::WithParamInterface<CloseRow> {};

TEST_P(CloseTest, ClosingStopsPlayback) {
    OpenClip(Clip::GreyRamp);
    Click("Play_Button");
    GetParam().close(*window);
    // The fixture still owns the window after it closes, so it can be asked for its state.
    EXPECT_FALSE(window->Playing());
    EXPECT_FALSE(window->isVisible());
}

// Escape reaches the dialog as a key press, the other row calls close() directly; both must stop
// the playback.
INSTANTIATE_TEST_SUITE_P(
    Ways, CloseTest,
    ::testing::Values(CloseRow{"Close", [](QDialog& w) { w.close(); }},
                      CloseRow{"Escape", [](QDialog& w) { QTest::keyClick(&w, Qt::Key_Escape); }}),
    RowName());

}  // namespace
