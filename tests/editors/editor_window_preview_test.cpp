/*
 * Opens the editor window on generated clips and checks what the preview holds straight after
 * activation, how a frame is fitted and mapped to the widget, and how a layer's settings reach the
 * controls. Layers and odd starting state are put in place before the clip is opened, because
 * activation is the step that decodes the first frame, resets the timeline and draws the layers.
 * After that the tests read the shared state, decoder and frame directly, or grab the widget's
 * pixels. Brightness identifies a frame of the grey ramp clip, so a grey level is enough to tell
 * which one is showing.
 */
#include <gtest/gtest.h>

#include <QSpinBox>

#include "editor_window_fixture.h"
#include "editors/windows/preview_view.h"
#include "support/table_rows.h"
#include "support/wait_until.h"

namespace {

using test_clips::Clip;

struct FitRow {
    const char* name;
    QSize frame;
    QRect expected;
};

class FitFrameTest : public ::testing::TestWithParam<FitRow> {};

TEST_P(FitFrameTest, KeepsAspectAndCentres) {
    EXPECT_EQ(editors::FitFrame(GetParam().frame, QRect(0, 0, 481, 361)), GetParam().expected);
}

// The smaller of the two scales wins and the spare space is halved downwards. For 854 x 480 the
// width gives 481 / 854 = 0.563, so the height is 270 and the top bar (361 - 270) / 2 = 45. An
// empty frame has no scale and yields an empty rectangle.
INSTANTIATE_TEST_SUITE_P(Frames, FitFrameTest,
                         ::testing::Values(FitRow{"FourByThreeFills", {64, 48}, {0, 0, 481, 361}},
                                           FitRow{"WideGetsBars", {854, 480}, {0, 45, 481, 270}},
                                           FitRow{"TallGetsBars", {27, 35}, {101, 0, 278, 361}},
                                           FitRow{"NoFrameNoPlace", {0, 0}, {}}),
                         RowName());

TEST_F(EditorWindowTest, ActivationShowsTheFirstFrameAndResets) {
    // Leftovers as from an earlier clip, position 77 with the cursor 10 pixels further on, so that
    // the zeros below prove a reset.
    state.TimelinePos = 77;
    state.MoveCursor(87);
    OpenClip(Clip::GreyRamp);

    EXPECT_EQ(FrameGrey(), test_clips::GreyRampLevel(0));
    EXPECT_EQ(frame.size(), QSize(32, 24));
    EXPECT_EQ(state.VideoDuration, 4 * kSecond);
    EXPECT_EQ(state.TimelinePos, 0);
    EXPECT_EQ(state.CursorX, 10);
    EXPECT_EQ(Text("Label10"), "00:00:00");
    EXPECT_EQ(Text("Label13"), "/");
    EXPECT_EQ(Text("Label12"), "00:00:04");
    EXPECT_EQ(Button("JD_Button")->x(), 26);
    EXPECT_EQ(Find("JD_WIDTH")->width(), 0);
    EXPECT_TRUE(Button("Play_Button")->isVisible());
    EXPECT_FALSE(Button("Pause_Button")->isVisible());
}

TEST_F(EditorWindowTest, PreviewShowsTheFrameScaledOnBlack) {
    OpenClip(Clip::OddSize);
    const QImage shown = window->Preview()->grab().toImage();
    ASSERT_EQ(shown.size(), QSize(481, 361));
    EXPECT_EQ(window->Preview()->geometry(), QRect(0, 24, 481, 361));
    const QRect place = window->Preview()->FrameRect();
    EXPECT_EQ(place, editors::FitFrame(QSize(35, 27), QRect(0, 0, 481, 361)));
    // The 35 x 27 frame is limited by height: it becomes 468 wide and starts at x = 6, so column 3
    // lies inside the left bar.
    EXPECT_EQ(shown.pixel(place.left() / 2, 180), qRgb(0, 0, 0));
    // (17, 13) is the middle pixel of a 35 x 27 frame, so it must land in the middle of the fitted
    // rectangle.
    EXPECT_EQ(shown.pixel(place.center()), frame.pixel(17, 13));
}

TEST_F(EditorWindowTest, ActivationDrawsTheLayersAtTheTimelinePosition) {
    layers::TTextLayer& layer = AddTextLayer();
    OpenClip(Clip::GreyRamp);
    EXPECT_EQ(state.SelectedLayer, 0);
    EXPECT_EQ(layer.DrawTime, 0);
    // The text is drawn light on the dark grey frame.
    const QImage plain = [&] {
        // A second decoder gives the first frame without layers; the fixture's own frame has
        // already been drawn on.
        media::Decoder d;
        d.Open(window->Job().FileName);
        d.Decode();
        QImage image;
        d.CopyFrame(image);
        return image;
    }();
    EXPECT_NE(frame, plain);
}

TEST_F(EditorWindowTest, AFileThatDoesNotOpenClosesWithAMessage) {
    // There is no file to take a duration from, so one second is passed just to fill the job.
    Open(test_clips::Folder() + "/missing.mp4", kSecond);
    ASSERT_TRUE(WaitUntil([&] { return !dialogs.messages.isEmpty(); }));
    EXPECT_EQ(dialogs.messages.first().caption, "Tips");
    EXPECT_EQ(dialogs.messages.first().text, "Open File Error!");
    EXPECT_TRUE(WaitUntil([&] { return !window->isVisible(); }));
    EXPECT_FALSE(decoder.IsOpen());
}

TEST_F(EditorWindowTest, NothingHappensOnActivationWhileClosing) {
    // Must be set before opening, since activation is what tests the flag.
    state.Closing = true;
    OpenClip(Clip::GreyRamp);
    EXPECT_FALSE(decoder.IsOpen());
    EXPECT_EQ(state.VideoDuration, 0);
}

TEST_F(EditorWindowTest, PreviewReportsPressesInFramePixels) {
    OpenClip(Clip::GreyRamp);
    editors::PreviewView* preview = window->Preview();
    QPointF pressedAt;
    QObject::connect(preview, &editors::PreviewView::pressed, preview,
                     [&](QPointF pos, Qt::MouseButton, Qt::KeyboardModifiers) {
                         pressedAt = preview->ToFrame(pos);
                     });
    const QRect place = preview->FrameRect();
    QTest::mouseClick(preview, Qt::LeftButton, {}, place.topLeft() + QPoint(30, 30));
    // One scale, taken from the width, serves both axes: 481 / 32 = 15.03, so the press lands near
    // 1.996. The rounded height would give 361 / 24 = 15.04 and a different y, which the exact
    // comparison would reject.
    const double scale = static_cast<double>(place.width()) / 32;
    EXPECT_DOUBLE_EQ(pressedAt.x(), 30 / scale);
    EXPECT_DOUBLE_EQ(pressedAt.y(), 30 / scale);
}

TEST_F(EditorWindowTest, FillingFromALayerShowsItsKnobs) {
    layers::TTextLayer& layer = AddTextLayer();
    OpenClip(Clip::GreyRamp);
    layer.Settings.Opacity = 0;
    layer.Settings.RotationDial = 180;
    // 540 is 180 times 3: the box shows the 180 of the dial and ROTATE_X the factor 3.
    layer.Settings.Rotation = 540;
    window->FillControlsFromLayer(0);
    EXPECT_EQ(Button("Opacity_JD")->x(), 551);
    EXPECT_EQ(Value("OpacityBox"), "0");
    EXPECT_EQ(Button("Rotate_JD")->x(), 631);
    EXPECT_EQ(Value("RotationBox"), "180");
    EXPECT_EQ(Find<QSpinBox>("ROTATE_X")->value(), 3);
    // The flag has to be down again after filling, or it would still mark later edits as part of
    // the fill.
    EXPECT_FALSE(state.Updating);
    // Filling writes nothing back.
    EXPECT_EQ(layer.Settings.Rotation, 540);
}

}  // namespace
