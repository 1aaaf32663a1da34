/*
 * Drives a PreviewPanel without a main window, through commands, jobs, clicks and player signals,
 * and checks what its controls show and what it reports back. Each test gets a temporary settings
 * folder, scripted dialogs, a recording shell and a fixed clock. State goes in through SetCommands
 * and SetJob, and comes back through CommandsChanged when the player's own reports move it. Only
 * the playback test needs a real clip; the duration tests emit the player's signal by hand.
 */
#include "app/preview_panel.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "app/player_display.h"
#include "dialogs/image_button.h"
#include "media/decoder.h"
#include "platform/clock.h"
#include "settings/options_model.h"
#include "support/recording_shell.h"
#include "support/scripted_dialogs.h"
#include "support/table_rows.h"
#include "support/test_clips.h"
#include "support/wait_until.h"

namespace {

using test_clips::Clip;

// The preview panel on its own: it is told of a job and of the commands, as the main window
// tells it, and nothing else is there.
class PreviewPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        options = std::make_unique<settings::OptionsModel>(settings::SetupIni(folder));
        panel = std::make_unique<PreviewPanel>(
            PreviewPanel::Services{dialogs, shell, clock, *options}, layers);
        commandsChanged = std::make_unique<QSignalSpy>(panel.get(), &PreviewPanel::CommandsChanged);
    }
    // The player is stopped while the panel and the services handed to it still exist.
    void TearDown() override { panel->StopForClose(); }

    QWidget* Control(const char* name) { return panel->findChild<QWidget*>(QLatin1String(name)); }
    bool Shown(const char* name) { return !Control(name)->isHidden(); }
    void Click(const char* name) {
        QTest::mouseClick(Control(name), Qt::LeftButton, {}, QPoint(4, 4));
    }
    // The job a list of `count` jobs has selected at `index`.
    static PreviewJob JobOf(const QString& file, int index = 0, int count = 1) {
        PreviewJob job;
        job.index = index;
        job.count = count;
        job.fileName = file;
        job.displayName = file;
        job.width = 64;
        job.height = 48;
        return job;
    }
    // The commands after an add run left `job` selected.
    static MainCommands WithAJob() {
        MainCommands commands = MainCommands::AtStart().AfterJobsAdded();
        commands.displayVisible = false;
        return commands;
    }

    // The order of these members matters. The folder's path is built from programFolder, and
    // destruction runs backwards: the spy goes before the panel, and the panel before the layers,
    // options, clock, shell and dialogs given to it.
    QTemporaryDir programFolder;
    QString folder = programFolder.path() + "/";
    ScriptedDialogs dialogs;
    RecordingShell shell;
    platform::FixedClock clock{QDateTime(QDate(2026, 12, 17), QTime(10, 0))};
    std::unique_ptr<settings::OptionsModel> options;
    layers::LayerList layers;
    std::unique_ptr<PreviewPanel> panel;
    std::unique_ptr<QSignalSpy> commandsChanged;
};

TEST_F(PreviewPanelTest, ToldOfAJobItShowsItsFirstPictureAndPlaysIt) {
    const QString file = test_clips::PathOf(Clip::LongAac);
    ASSERT_FALSE(file.isEmpty()) << "the ffmpeg tool could not make the clip";
    panel->SetCommands(WithAJob());
    panel->SetJob(JobOf(file));
    panel->StopPlayer();
    // A separate decoder reads the same file, so the expected picture does not come from the
    // player under test.
    media::Decoder decoder;
    QImage first;
    ASSERT_TRUE(decoder.Open(file) && decoder.Decode() && decoder.CopyFrame(first));
    const auto* display = panel->findChild<PlayerDisplay*>("Display");
    // The still may arrive after the calls above have returned, so the test waits for both the
    // visible display and the right pixels.
    ASSERT_TRUE(WaitUntil([&] { return Shown("Display") && display->Frame() == first; }));

    QSignalSpy shown(&panel->Player(), &media::Player::FrameShown);
    Click("Play_Button");
    ASSERT_TRUE(WaitUntil([&] { return shown.count() >= 2 && Shown("Pause_Button"); }));
    EXPECT_EQ(panel->Player().FileName(), file);
    // The player's start moved the commands, and the panel said so.
    ASSERT_FALSE(commandsChanged->isEmpty());
    // The signal's first argument carries the whole command state. The last report counts, since
    // starting playback may send several.
    const auto reported = commandsChanged->last().at(0).value<MainCommands>();
    EXPECT_TRUE(reported.stopEnabled && reported.pauseVisible && reported.snapEnabled);
    EXPECT_TRUE(reported.runEnabled) << "the window's share is handed back as it was";
    EXPECT_TRUE(Control("Stop_Button")->isEnabled());
}

TEST_F(PreviewPanelTest, WithoutASelectedJobPlayOpensNothing) {
    // After a clear Play stays enabled, so the click does reach the panel, and it is the missing
    // job that keeps it from opening a file.
    panel->SetCommands(MainCommands::AtStart().AfterClear());
    panel->SetJob(PreviewJob{});
    ASSERT_TRUE(Control("Play_Button")->isEnabled());
    Click("Play_Button");
    // Events already queued are delivered first, so a file opened through the queue would show up
    // in the checks.
    QCoreApplication::processEvents();
    EXPECT_TRUE(panel->Player().FileName().isEmpty());
    EXPECT_TRUE(commandsChanged->isEmpty());
}

struct CommandsRow {
    const char* name;
    MainCommands commands;
};

class PreviewPanelCommands : public PreviewPanelTest,
                             public ::testing::WithParamInterface<CommandsRow> {};

// Applies one command state and compares each control with its field. Enabled and visible are
// checked apart, because Play and Pause take turns in being shown, while Stop, snap and effects
// are enabled or disabled.
TEST_P(PreviewPanelCommands, ShowsThePlayersShareOfTheCommands) {
    const MainCommands& commands = GetParam().commands;
    panel->SetCommands(commands);
    EXPECT_EQ(Control("Play_Button")->isEnabled(), commands.playEnabled);
    EXPECT_EQ(Shown("Play_Button"), commands.playVisible);
    EXPECT_EQ(Shown("Pause_Button"), commands.pauseVisible);
    EXPECT_EQ(Control("Stop_Button")->isEnabled(), commands.stopEnabled);
    EXPECT_EQ(Control("snap_button")->isEnabled(), commands.snapEnabled);
    EXPECT_EQ(Control("EFFECT_BUTTON")->isEnabled(), commands.effectEnabled);
    EXPECT_EQ(Shown("Display"), commands.displayVisible) << "no still is shown yet";
    EXPECT_TRUE(commandsChanged->isEmpty()) << "only the player's reports are told back";
}

// The state while a clip runs, built by hand from the filled list's state: Pause takes Play's
// place, and Stop and snap become available.
MainCommands Playing() {
    MainCommands commands = MainCommands::AtStart().AfterJobsAdded();
    commands.playVisible = false;
    commands.pauseVisible = true;
    commands.stopEnabled = true;
    commands.snapEnabled = true;
    return commands;
}

INSTANTIATE_TEST_SUITE_P(
    States, PreviewPanelCommands,
    ::testing::Values(CommandsRow{"AtStart", MainCommands::AtStart()},
                      CommandsRow{"AfterJobsAdded", MainCommands::AtStart().AfterJobsAdded()},
                      CommandsRow{"AfterClear", MainCommands::AtStart().AfterClear()},
                      CommandsRow{"Playing", Playing()}),
    RowName());

struct DurationRow {
    const char* name;
    // A value of -1 stands for no selected job; the listed length is then left aside even when it
    // is positive.
    int index;
    qint64 listedUs;     // what the job list measured
    qint64 containerUs;  // what the opened file says
    qint64 scaleUs;
};

class PreviewPanelDuration : public PreviewPanelTest,
                             public ::testing::WithParamInterface<DurationRow> {};

// The seek bar's scale is the selected job's listed length where it has one.
TEST_P(PreviewPanelDuration, TheSeekBarTakesTheListedLengthFirst) {
    const DurationRow& row = GetParam();
    // The path is never opened here. The FileOpened signal below stands in for the player, so the
    // lengths are exactly those of the row.
    PreviewJob job = JobOf("/videos/clip.mp4", row.index);
    job.duration = row.listedUs;
    panel->SetJob(job);
    emit panel->Player().FileOpened(row.containerUs, 64, 48, 0, 0);
    // A listed 5,000,000 wins over the container's 10,000,000. With -1 listed, or with index -1,
    // the container's 10,000,000 is taken.
    EXPECT_EQ(panel->PlayerDuration(), row.scaleUs);
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, PreviewPanelDuration,
    ::testing::Values(DurationRow{"Listed", 0, 5'000'000, 10'000'000, 5'000'000},
                      DurationRow{"UnknownToTheList", 0, -1, 10'000'000, 10'000'000},
                      DurationRow{"NoJobSelected", -1, 5'000'000, 10'000'000, 10'000'000}),
    RowName());

TEST_F(PreviewPanelTest, TheEffectButtonAsksForTheEffectWindow) {
    panel->SetCommands(WithAJob());
    // The spy has to exist before the click, since it records only signals sent after it was made.
    QSignalSpy effects(panel.get(), &PreviewPanel::EffectsRequested);
    Click("EFFECT_BUTTON");
    EXPECT_EQ(effects.count(), 1);
}

TEST_F(PreviewPanelTest, TheSnapshotFormatStartsAsStoredAndIsWrittenBack) {
    // The format is stored before the second panel is built, because the fixture's own panel was
    // already made in SetUp and could not show what a new one starts with.
    settings::SetupIni(folder).SetSnap("BMP");
    PreviewPanel stored({dialogs, shell, clock, *options}, layers);
    auto* jpeg = stored.findChild<QAction*>("Jpeg1");
    auto* bmp = stored.findChild<QAction*>("Bmp1");
    ASSERT_TRUE(jpeg && bmp);
    EXPECT_TRUE(bmp->isChecked());
    jpeg->trigger();
    // A new settings object reads the folder again, so this checks the stored value and not one
    // held by the panel.
    EXPECT_EQ(settings::SetupIni(folder).Snap(), "JPEG");
    EXPECT_TRUE(jpeg->isChecked() && !bmp->isChecked());
}

TEST(PreviewFieldsTest, AreTheSelectedJobsAtItsPlaceInTheList) {
    PreviewJob job;
    job.index = 2;
    job.count = 5;
    job.fileName = "/videos/holiday.mp4";
    const QDateTime start(QDate(2026, 1, 2), QTime(3, 4, 5));
    // The last argument says whether there are fields to fill. With false the path, place and
    // start time are still passed on, but the frame rate stays 0.
    const layers::FieldContext fields = PreviewFields(job, start, false);
    EXPECT_EQ(fields.InputPath, job.fileName);
    EXPECT_EQ(fields.JobIndex, 2);
    EXPECT_EQ(fields.JobCount, 5);
    EXPECT_EQ(fields.BatchStart, start);
    EXPECT_EQ(fields.FrameRateNum, 0) << "the file is not opened without fields to fill";
}

}  // namespace
