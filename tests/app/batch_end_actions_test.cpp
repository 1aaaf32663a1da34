#include "app/batch_end_actions.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "machine_fakes.h"
#include "settings/options_model.h"
#include "support/recording_shell.h"
#include "support/table_rows.h"

namespace {

// The window's handler over recording stand-ins, with Setup.ini and an output file in a
// scratch folder.
struct EndActionsFixture {
    QTemporaryDir program;
    settings::OptionsModel options{settings::SetupIni(program.path() + "/")};
    RecordingShell shell;
    RecordingPower power;
    RecordingSound sound;
    BatchEndActions actions{{shell, power, sound}, options};
    QSignalSpy exit{&actions, &BatchEndActions::ExitRequested};
    QString output = program.path() + "/clip_(new).avi";

    EndActionsFixture() {
        options.Load();
        QFile file(output);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    }
};

struct ActionRow {
    const char* name;
    bool stoppedOrFailed;
    int afterDone;
    bool outputKept;      // the last output file is still there
    bool desktopAnswers;  // a file manager answers
    bool exits;
    int shown;          // 0 nothing, 1 the file selected, 2 the destination folder opened
    QList<bool> power;  // restart flags handed to the power switch
    bool notShown;      // DestinationNotShown afterwards
};

class BatchEndActionsTest : public ::testing::TestWithParam<ActionRow> {};

TEST_P(BatchEndActionsTest, TheEndOfTheBatchCarriesOutTheChoiceUnlessItStoppedOrFailed) {
    const ActionRow& row = GetParam();
    EndActionsFixture f;
    f.shell.desktopAnswers = row.desktopAnswers;
    if (!row.outputKept) ASSERT_TRUE(QFile::remove(f.output));

    f.actions.BatchEnded({row.stoppedOrFailed, row.afterDone, f.output});

    EXPECT_EQ(f.exit.count(), row.exits ? 1 : 0);
    EXPECT_EQ(f.shell.selectedFiles, row.shown == 1 ? QStringList{f.output} : QStringList{});
    EXPECT_EQ(f.shell.paths,
              row.shown == 2 ? QStringList{f.options.Ini().OutputDir()} : QStringList{});
    EXPECT_EQ(f.power.calls, row.power);
    EXPECT_EQ(f.actions.DestinationNotShown(), row.notShown);
    EXPECT_TRUE(f.sound.played.isEmpty());
}

const ActionRow kActionRows[] = {
    {"NoAction", false, settings::kNoAction, true, true, false, 0, {}, false},
    {"Exit", false, settings::kExit, true, true, true, 0, {}, false},
    {"OpenFolder", false, settings::kOpenDestinationFolder, true, true, false, 1, {}, false},
    {"OpenFolderOutputGone",
     false,
     settings::kOpenDestinationFolder,
     false,
     true,
     false,
     2,
     {},
     false},
    {"OpenFolderNoFileManager",
     false,
     settings::kOpenDestinationFolder,
     true,
     false,
     false,
     1,
     {},
     true},
    // The program ends: no summary is left to say that nothing showed the folder.
    {"ExitAndOpenNoFileManager",
     false,
     settings::kExitAndOpenDestinationFolder,
     true,
     false,
     true,
     1,
     {},
     false},
    {"ExitAndOpen", false, settings::kExitAndOpenDestinationFolder, true, true, true, 1, {}, false},
    {"Restart", false, settings::kRestartComputer, true, true, false, 0, {true}, false},
    {"ShutDown", false, settings::kShutDown, true, true, false, 0, {false}, false},
    {"ExitAfterAFailure", true, settings::kExit, true, true, false, 0, {}, false},
    {"OpenFolderAfterAStop",
     true,
     settings::kOpenDestinationFolder,
     true,
     false,
     false,
     0,
     {},
     false},
    {"ShutDownAfterAFailure", true, settings::kShutDown, true, true, false, 0, {}, false},
};

INSTANTIATE_TEST_SUITE_P(AfterDone, BatchEndActionsTest, ::testing::ValuesIn(kActionRows),
                         RowName());

// A folder that went unshown is told for that batch only.
TEST(BatchEndActionsNoteTest, TheNextEndForgetsAFolderThatWentUnshown) {
    EndActionsFixture f;
    f.shell.desktopAnswers = false;
    f.actions.BatchEnded({false, settings::kOpenDestinationFolder, f.output});
    ASSERT_TRUE(f.actions.DestinationNotShown());
    f.actions.BatchEnded({false, settings::kNoAction, f.output});
    EXPECT_FALSE(f.actions.DestinationNotShown());
}

struct SoundRow {
    const char* name;
    bool on;
    QStringList played;
};

class BatchEndSoundTest : public ::testing::TestWithParam<SoundRow> {};

// Each finished job plays the sound file, without waiting, while the options have it on.
TEST_P(BatchEndSoundTest, AFinishedJobPlaysTheSoundWhenItIsOn) {
    EndActionsFixture f;
    f.options.SetSoundFile("/sounds/done.wav");
    f.options.SetSound(GetParam().on);
    f.actions.JobFinished();
    f.actions.JobFinished();
    EXPECT_EQ(f.sound.played, GetParam().played);
    EXPECT_EQ(f.exit.count(), 0);
    EXPECT_TRUE(f.power.calls.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Sound, BatchEndSoundTest,
    ::testing::Values(SoundRow{"On", true, {"/sounds/done.wav", "/sounds/done.wav"}},
                      SoundRow{"Off", false, {}}),
    RowName());

}  // namespace
