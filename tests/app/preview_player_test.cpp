/*
 * Plays generated clips through the main window's preview and checks the buttons, the seek bar,
 * the volume knob and the pictures. Playback runs apart from the test, so results that depend on
 * it are awaited with WaitUntil, while seek-bar arithmetic is tested by emitting the player's
 * FileOpened and Position signals by hand. Expected pictures come from a separate decoder, and
 * layers are drawn a second time with DrawLayers for comparison. The knob tests use fixed pixel
 * places: the seek knob starts at 445 and its track has 370 steps.
 */
#include <QAction>
#include <QImage>
#include <QLabel>
#include <cmath>
#include <vector>

#include "app/player_display.h"
#include "effects/frame_effects.h"
#include "layers/draw_layers.h"
#include "layers/text_layer.h"
#include "media/decoder.h"
#include "preview_fixture.h"
#include "support/table_rows.h"

namespace {

using test_clips::Clip;
using PreviewPlayerTest = PreviewFixture;

// Decodes the opening frame independently of the player. The picture stays null when the file
// cannot be opened or decoded, so a null result means the reference is missing, not that the frame
// is blank.
QImage FirstPicture(const QString& path) {
    media::Decoder decoder;
    QImage picture;
    if (decoder.Open(path) && decoder.Decode()) decoder.CopyFrame(picture);
    return picture;
}

TEST_F(PreviewPlayerTest, PlayPausePlayResumesAtThePausedPlaceWithoutOpeningAgain) {
    window->ProbeAndAdd({JobFile(Clip::LongAac, "tone.mp4")});
    PlayUntilShown(3);
    PauseAndWait();
    EXPECT_TRUE(Shown("Play_Button"));
    EXPECT_FALSE(Shown("Pause_Button"));
    EXPECT_TRUE(Control("snap_button")->isEnabled()) << "a paused picture can be saved";
    const qint64 pausedAt = LastShownTime();
    // Taken after the pause, this count is also the index of the first picture shown after
    // resuming, which is looked up below.
    const qsizetype before = shown->count();

    PlayUntilShown(1);
    // A single opening over both plays shows that the second Play continued the open file.
    EXPECT_EQ(opened->count(), 1);
    EXPECT_GE(shown->at(before).at(0).toLongLong(), pausedAt);
    EXPECT_TRUE(Control("Stop_Button")->isEnabled());
}

// A stopped preview is not blank: it shows where the video starts.
TEST_F(PreviewPlayerTest, StopShowsTheFirstPictureAndResetsTheSeekBar) {
    const QString path = JobFile(Clip::LongAac, "tone.mp4");
    window->ProbeAndAdd({path});
    PlayUntilShown(3);
    Click("Stop_Button");
    const auto* display = window->findChild<PlayerDisplay*>("Display");
    const QImage first = FirstPicture(path);
    ASSERT_FALSE(first.isNull());
    // The stop from the button does not wait, and the still comes later, so the picture is awaited
    // before the controls are checked.
    ASSERT_TRUE(WaitUntil([&] { return Shown("Display") && display->Frame() == first; }));
    EXPECT_EQ(Left("JD_Button"), 445);
    EXPECT_EQ(Control("JD_WIDTH")->width(), 0);
    EXPECT_TRUE(Shown("Play_Button") && Control("Play_Button")->isEnabled());
    EXPECT_FALSE(Shown("Pause_Button"));
    EXPECT_FALSE(Control("Stop_Button")->isEnabled());
    EXPECT_FALSE(Control("snap_button")->isEnabled());

    PlayUntilShown(1);
    EXPECT_EQ(opened->count(), 2) << "play after a stop opens the file anew";
}

// The seek knob goes to either end of the clip from the keyboard while it plays.
TEST_F(PreviewPlayerTest, TheSeekKnobReachesBothEndsByKeyboard) {
    window->ProbeAndAdd({JobFile(Clip::LongAac, "keys.mp4")});
    PlayUntilShown(2);
    QWidget* knob = Control("JD_Button");
    knob->setFocus();
    QTest::keyClick(knob, Qt::Key_End);
    // From the keyboard the knob stops on the last of the 370 steps, 445 + 369 = 814. A position
    // report at the full length puts it one pixel further, at 815.
    EXPECT_EQ(Left("JD_Button"), 445 + 370 - 1);
    EXPECT_GT(Preview().LastSeekTarget(), Preview().PlayerDuration() * 9 / 10);
    QTest::keyClick(knob, Qt::Key_Home);
    EXPECT_EQ(Left("JD_Button"), 445);
    EXPECT_EQ(Preview().LastSeekTarget(), 0);
}

// A click on the seek track seeks there.
TEST_F(PreviewPlayerTest, AClickOnTheSeekTrackSeeksThere) {
    window->ProbeAndAdd({JobFile(Clip::LongAac, "click.mp4")});
    PlayUntilShown(2);
    QWidget* track = Control("SeekTrack");
    QWidget* knob = Control("JD_Button");
    QTest::mouseClick(track, Qt::LeftButton, {}, QPoint(track->width() / 2, track->height() / 2));
    // Centres are compared, as the knob is placed by its left edge but has a width of its own. One
    // pixel is allowed for halving odd widths.
    EXPECT_NEAR(knob->x() + knob->width() / 2, track->x() + track->width() / 2, 1);
    // The target is a whole number of pixel steps, so it is only near the middle; a fiftieth of
    // the length, about 7 of the 370 steps, is accepted.
    EXPECT_NEAR(static_cast<double>(Preview().LastSeekTarget()), Preview().PlayerDuration() / 2.0,
                Preview().PlayerDuration() / 50.0);
}

TEST_F(PreviewPlayerTest, SelectingAnotherJobStopsAndShowsItsFirstPicture) {
    const QString first = JobFile(Clip::Silent, "first.mp4");
    const QString second = JobFile(Clip::LongAac, "second.mp4");
    window->ProbeAndAdd({first, second});
    PlayUntilShown(2);
    // The job added last is the selected one, so the click below really changes the selection.
    ASSERT_EQ(Player().FileName(), second);

    // The first row of the list.
    QTest::mouseClick(Control("PaintBox1"), Qt::LeftButton, {}, QPoint(200, 40));
    ASSERT_EQ(window->Jobs().SelectedJob(), 0);
    // The file is already closed when the click returns. The buttons follow the player's report,
    // which may come later and is therefore awaited.
    EXPECT_EQ(Player().CurrentVideoStream(), -1);
    EXPECT_TRUE(Player().FileName().isEmpty());
    ASSERT_TRUE(WaitUntil([&] { return !Control("Stop_Button")->isEnabled(); }));
    const auto* display = window->findChild<PlayerDisplay*>("Display");
    const QImage firstPicture = FirstPicture(first);
    ASSERT_TRUE(WaitUntil([&] { return Shown("Display") && display->Frame() == firstPicture; }));

    PlayUntilShown(1);
    EXPECT_EQ(Player().FileName(), first);
}

// Emptying the list while a clip plays: the player's stop report comes after the list's state
// was set and must leave it as the list left it.
struct EmptyingRow {
    const char* name;
    const char* action;  // the menu item that empties the list
    bool playEnabled;    // as the list leaves Play: disabled after removing, enabled after Clear
};

class EmptyingDuringPlayback : public PreviewFixture,
                               public ::testing::WithParamInterface<EmptyingRow> {};

TEST_P(EmptyingDuringPlayback, LeavesPlayAsTheListSetIt) {
    window->ProbeAndAdd({JobFile(Clip::LongAac, "tone.mp4")});
    PlayUntilShown(2);
    // Made once the clip is running, the spy holds no Stop report from before the list is emptied.
    QSignalSpy states(&Player(), &media::Player::StateChanged);
    auto* action = window->findChild<QAction*>(QLatin1String(GetParam().action));
    ASSERT_NE(action, nullptr);
    action->trigger();
    ASSERT_TRUE(WaitUntil([&] {
        // Looks through all reports so far and not just the last, so other states around the Stop
        // do not hide it.
        for (const QList<QVariant>& report : states)
            if (report.at(0).value<media::Player::State>() == media::Player::State::Stop)
                return true;
        return false;
    }));
    // Whatever is still queued behind the Stop report is handled now, so a late change to the
    // buttons would be caught.
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->Jobs().IsEmpty());
    EXPECT_EQ(Control("Play_Button")->isEnabled(), GetParam().playEnabled);
    EXPECT_TRUE(Shown("Play_Button"));
    EXPECT_FALSE(Shown("Pause_Button"));
    EXPECT_FALSE(Control("Stop_Button")->isEnabled());
    EXPECT_FALSE(Shown("Display"));
}

INSTANTIATE_TEST_SUITE_P(Lists, EmptyingDuringPlayback,
                         ::testing::Values(EmptyingRow{"RemoveTheLastJob", "Remove1", false},
                                           EmptyingRow{"Clear", "Clear1", true}),
                         RowName());

struct PositionRow {
    const char* name;
    qint64 durationUs;
    qint64 timeUs;
    // The left edge is 445 + 370 * time / duration with the fraction dropped: half of ten seconds
    // gives 445 + 185 = 630.
    int knobLeft;
};

class SeekBarPosition : public PreviewFixture, public ::testing::WithParamInterface<PositionRow> {};

TEST_P(SeekBarPosition, KnobAndFillFollowThePositionReport) {
    const PositionRow& row = GetParam();
    // The signals are sent by hand with no file open. FileOpened must come first, since it sets
    // the length that Position is measured against.
    emit Player().FileOpened(row.durationUs, 64, 48, 0, 0);
    emit Player().Position(row.timeUs);
    EXPECT_EQ(Preview().PlayerDuration(), row.durationUs);
    EXPECT_EQ(Left("JD_Button"), row.knobLeft);
    EXPECT_EQ(Left("JD_WIDTH"), 446);
    // The fill begins one pixel right of the knob's start. At time 0 that gives 445 - 446 = -1, so
    // the width is held at 0; at 630 it is 184.
    EXPECT_EQ(Control("JD_WIDTH")->width(), std::max(row.knobLeft - 446, 0));
}

INSTANTIATE_TEST_SUITE_P(
    Reports, SeekBarPosition,
    ::testing::Values(PositionRow{"HalfOfTenSeconds", 10'000'000, 5'000'000, 630},
                      PositionRow{"Start", 10'000'000, 0, 445},
                      PositionRow{"End", 10'000'000, 10'000'000, 815},
                      // 370 x 1 s div 3 s = 123, truncated.
                      PositionRow{"TruncatesTowardZero", 3'000'000, 1'000'000, 568},
                      // 370 x 4e12 overflows 32 bits.
                      PositionRow{"LongFile", 8'000'000'000'000, 4'000'000'000'000, 630}),
    RowName());

TEST_F(PreviewPlayerTest, PositionReportsAreIgnoredWhileTheKnobIsDragged) {
    emit Player().FileOpened(10'000'000, 64, 48, 0, 0);
    // One second of ten puts the knob at 445 + 37 = 482, away from both the start and the later
    // 630, so a report that slipped through would be seen.
    emit Player().Position(1'000'000);
    const int left = Left("JD_Button");
    Drag drag(Control("JD_Button"));
    emit Player().Position(5'000'000);
    EXPECT_EQ(Left("JD_Button"), left);
    drag.Release();
    emit Player().Position(5'000'000);
    EXPECT_EQ(Left("JD_Button"), 630);
}

TEST_F(PreviewPlayerTest, DraggingTheSeekKnobToItsRightEndSeeksThereAndResumes) {
    window->ProbeAndAdd({JobFile(Clip::Seekable, "seek.mp4")});
    PlayUntilShown(1);
    // The scale is not known until the file's length has been reported, and the drag arithmetic
    // below divides it.
    ASSERT_TRUE(WaitUntil([&] { return Preview().PlayerDuration() > 0; }));
    const qint64 duration = Preview().PlayerDuration();
    ASSERT_FALSE(Player().Paused());

    Drag drag(Control("JD_Button"));
    // Playback has already moved the knob by an unknown amount, so it is first brought back to
    // 445, from where the later moves can be counted.
    drag.Move(445 - Left("JD_Button"));
    EXPECT_TRUE(Player().Paused()) << "the player pauses while the knob is dragged";
    drag.Move(-20);
    EXPECT_EQ(Left("JD_Button"), 445) << "past the left end it stays at the last place";
    // The refused 20 pixels are not owed: the knob moves by the full 369 to 814, though the
    // pointer is by then 20 pixels behind. The further 10 would pass the end and are refused as a
    // whole.
    drag.Move(369);
    drag.Move(10);
    EXPECT_EQ(Left("JD_Button"), 814);
    EXPECT_EQ(Control("JD_WIDTH")->width(), 814 - 446);
    // One pixel is worth the length divided by 370, rounded to whole microseconds before it is
    // multiplied. Rounding after the multiplication would give a slightly different target.
    const auto step = static_cast<qint64>(std::nearbyint(static_cast<double>(duration) / 370));
    EXPECT_EQ(Preview().LastSeekTarget(), 369 * step);
    drag.Release();
    EXPECT_FALSE(Player().Paused()) << "the drag's pause ends with the release";
}

TEST_F(PreviewPlayerTest, TheSeekKnobSpringsBackWhenNothingPlays) {
    emit Player().FileOpened(10'000'000, 64, 48, 0, 0);
    Drag drag(Control("JD_Button"));
    drag.Move(100);
    EXPECT_EQ(Left("JD_Button"), 545);
    // 10,000,000 / 370 is 27,027.03, rounded to 27,027 per pixel, so 100 pixels make 2,702,700.
    // The target is set during the drag even though nothing plays.
    EXPECT_EQ(Preview().LastSeekTarget(), 100 * 27027);
    drag.Release();
    EXPECT_EQ(Left("JD_Button"), 445);
    EXPECT_EQ(Control("JD_WIDTH")->width(), 0);
}

// One walk of the volume knob, with the values expected before and after the release. Each pixel
// right of 772 is worth 6: 811 gives 39 * 6 = 234 and 792 gives 20 * 6 = 120.
struct VolumeRow {
    const char* name;
    int jobs;
    std::vector<int> moves;  // pixels walked one at a time, in order
    int draggedLeft;
    int draggedVolume;
    int releasedLeft;
    int releasedFill;
    int releasedVolume;
};

class VolumeKnob : public PreviewFixture, public ::testing::WithParamInterface<VolumeRow> {};

TEST_P(VolumeKnob, MovesWithinItsRangeAndSpringsBackWithAnEmptyList) {
    const VolumeRow& row = GetParam();
    QStringList names;
    for (int i = 0; i < row.jobs; ++i) names.append(folder + QString("job%1.mp4").arg(i));
    if (!names.isEmpty()) window->ProbeAndAdd(names);
    EXPECT_EQ(Left("AUDIO_JD"), 812);

    Drag drag(Control("AUDIO_JD"));
    // Pixel by pixel, so the steps past an end are refused one at a time.
    for (const int pixels : row.moves) {
        // A single large move past an end would be refused whole and leave the knob where it was.
        // Single steps take it to the end: from 812, a walk of -60 uses 40 steps to reach 772 and
        // loses the other 20.
        const int sign = pixels < 0 ? -1 : 1;
        for (int moved = 0; moved != pixels; moved += sign) drag.Move(sign);
    }
    EXPECT_EQ(Left("AUDIO_JD"), row.draggedLeft);
    EXPECT_EQ(Control("AUDIO_WIDTH")->width(), row.draggedLeft - 772);
    EXPECT_EQ(Player().Volume(), row.draggedVolume);
    EXPECT_FALSE(Player().Mute()) << "volume 0 does not switch mute on";
    drag.Release();
    // With jobs the knob stays where it was let go. With an empty list it returns to 812 and
    // volume 240, with a fill of 45 and not the 40 that the drag's formula would give.
    EXPECT_EQ(Left("AUDIO_JD"), row.releasedLeft);
    EXPECT_EQ(Control("AUDIO_WIDTH")->width(), row.releasedFill);
    EXPECT_EQ(Player().Volume(), row.releasedVolume);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, VolumeKnob,
    ::testing::Values(VolumeRow{"LeftEnd", 1, {-60}, 772, 0, 772, 0, 0},
                      VolumeRow{"RightEnd", 1, {-60, 39}, 811, 234, 811, 39, 234},
                      VolumeRow{"PastRightEnd", 1, {-60, 60}, 811, 234, 811, 39, 234},
                      VolumeRow{"EmptyListSpringsBack", 0, {-20}, 792, 120, 812, 45, 240}),
    RowName());

struct SoundRow {
    const char* name;
    int jobs;
    bool muted;
};

class SoundToggle : public PreviewFixture, public ::testing::WithParamInterface<SoundRow> {};

TEST_P(SoundToggle, SwitchesMuteOnlyWithJobsInTheList) {
    const SoundRow& row = GetParam();
    if (row.jobs > 0) window->ProbeAndAdd({folder + "job.mp4"});
    ASSERT_TRUE(Shown("SOUND_button"));
    ASSERT_FALSE(Shown("Mute_button"));

    // The same click is made for both rows. With an empty list it must change nothing, so the
    // sound button and the volume controls stay in view.
    Click("SOUND_button");
    EXPECT_EQ(Player().Mute(), row.muted);
    EXPECT_EQ(Shown("SOUND_button"), !row.muted);
    EXPECT_EQ(Shown("Mute_button"), row.muted);
    EXPECT_EQ(Shown("AUDIO_JD"), !row.muted);
    EXPECT_EQ(Shown("AUDIO_WIDTH"), !row.muted);

    // Only the muted row has a visible mute button to click; the other row goes straight to the
    // same final checks.
    if (row.muted) Click("Mute_button");
    EXPECT_FALSE(Player().Mute());
    EXPECT_TRUE(Shown("SOUND_button"));
    EXPECT_FALSE(Shown("Mute_button"));
    EXPECT_TRUE(Shown("AUDIO_JD") && Shown("AUDIO_WIDTH"));
}

INSTANTIATE_TEST_SUITE_P(Lists, SoundToggle,
                         ::testing::Values(SoundRow{"EmptyListDoesNothing", 0, false},
                                           SoundRow{"WithAJob", 1, true}),
                         RowName());

// The effects must be both handed to the window and idle to show in the picture, so the busy row
// expects the same result as layers alone.
struct HookRow {
    const char* name;
    bool withEffects;
    bool effectsBusy;
};

class PreviewHookDraw : public PreviewFixture, public ::testing::WithParamInterface<HookRow> {
protected:
    // Outlives the playback: TearDown stops the player first.
    effects::FrameEffects frameEffects;
};

// The preview draws what the batch draws into the same decoded picture at the same time, and
// skips the effects while their pipeline is busy.
TEST_P(PreviewHookDraw, FrameCarriesTheLayersAsTheBatchDrawsThem) {
    const HookRow& row = GetParam();
    frameEffects.EffectSettings.Brightness = 60;
    frameEffects.EffectsBusy = row.effectsBusy;
    if (row.withEffects) window->SetFrameEffects(&frameEffects);
    auto text = std::make_unique<layers::TTextLayer>(QStringList{"Tessalon"});
    text->Settings.FontSize = 12;
    text->Settings.X = 5;
    text->Settings.Y = 60;
    window->Layers().Insert(0, std::move(text));

    const QString file = JobFile(Clip::GreyRamp, "ramp.mp4");
    window->ProbeAndAdd({file});
    PlayUntilShown(1);
    PauseAndWait();
    // Seeking while paused keeps the picture still for the comparison. The frame shown lies after
    // 1,960,000 and no later than 2,000,000.
    ShowPictureAt(2'000'000, 40'000);
    // The real frame time is read back, because the layers and the second decoder must use that
    // time and not the one asked for.
    const qint64 time = LastShownTime();
    QImage previewed;
    ASSERT_TRUE(Player().CurrentFrame(previewed));

    media::Decoder decoder;
    ASSERT_TRUE(decoder.Open(file));
    ASSERT_TRUE(decoder.Seek(time));
    // If the decoder landed on a neighbouring frame, the pictures would differ for a reason that
    // has nothing to do with the drawing.
    ASSERT_EQ(decoder.FrameTime(), time);
    QImage decoded;
    ASSERT_TRUE(decoder.CopyFrame(decoded));
    // QImage shares its pixels until one copy is written to, so drawing into batch leaves decoded
    // as the untouched picture for the check below.
    QImage batch = decoded;
    const bool effectsRun = row.withEffects && !row.effectsBusy;
    frameEffects.EffectsBusy = false;
    // DrawLayers calls back for the effects as part of its own drawing. The callback does nothing
    // in rows where the preview should have skipped them.
    layers::DrawLayers(window->Layers(), batch, true, time, [&](QImage& frame, bool final) {
        if (effectsRun) frameEffects.ApplyFrameEffects(frame, final);
    });
    ASSERT_NE(batch, decoded) << "the layer draws something";
    // Image comparison takes the pixel format into account, so the preview's frame is first
    // brought to RGB32.
    EXPECT_EQ(previewed.convertToFormat(QImage::Format_RGB32), batch);
}

INSTANTIATE_TEST_SUITE_P(Effects, PreviewHookDraw,
                         ::testing::Values(HookRow{"LayersOnly", false, false},
                                           HookRow{"WithEffects", true, false},
                                           HookRow{"EffectsBusy", true, true}),
                         RowName());

}  // namespace
