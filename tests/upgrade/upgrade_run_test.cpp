#include "upgrade/upgrade_run.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTimer>
#include <functional>

#include "support/recording_shell.h"
#include "support/scripted_dialogs.h"
#include "upgrade_scene.h"

namespace {

using upgrade::UpgradeOutcome;
using upgrade::UpgradeRun;

using Started = QList<QPair<QString, QString>>;

struct Applier {
    RecordingShell shell;
    ScriptedDialogs dialogs;
    // What the wait for the main program answers, and how often it was asked.
    bool programEnded = true;
    int waits = 0;
    std::function<void()> whileWaiting;

    UpgradeOutcome Run(const UpgradeScene& scene,
                       qint64 limitMs = UpgradeRun::kDefaultRetryLimitMs) {
        return UpgradeRun(scene.Folder(), shell, dialogs, limitMs,
                          [this] {
                              ++waits;
                              if (whileWaiting) whileWaiting();
                              return programEnded;
                          })
            .Run();
    }
    QStringList Messages() const {
        QStringList texts;
        for (const auto& message : dialogs.messages) texts << message.text;
        return texts;
    }
};

TEST(UpgradeRunTest, WithoutListEndsSilently) {
    UpgradeScene scene;
    scene.Write("Pictor", "program", 0755);
    const auto before = scene.Snapshot();
    Applier applier;

    EXPECT_EQ(applier.Run(scene), UpgradeOutcome::NoList);
    EXPECT_EQ(applier.waits, 0);
    EXPECT_TRUE(applier.Messages().isEmpty());
    EXPECT_TRUE(applier.shell.startedPrograms.isEmpty());
    EXPECT_EQ(scene.Snapshot(), before);
}

TEST(UpgradeRunTest, ListWithOnlyProgramDeletesOnlyTheListAndStartsTheProgram) {
    UpgradeScene scene;
    scene.Write("Pictor", "program", 0755);
    scene.Write("Data/libfoo.so.1X", "looks like a download but is not listed");
    scene.WriteList({"Pictor"});
    auto expected = scene.Snapshot();
    expected.remove("app/Update.dat");
    Applier applier;
    // A start that fails is not reported.
    applier.shell.startSucceeds = false;

    EXPECT_EQ(applier.Run(scene), UpgradeOutcome::Done);
    EXPECT_EQ(scene.Snapshot(), expected);
    EXPECT_EQ(applier.shell.startedPrograms,
              Started({{scene.Folder() + "Pictor", scene.Folder()}}));
    EXPECT_TRUE(applier.Messages().isEmpty());
}

TEST(UpgradeRunTest, DownloadReplacesThePathWithoutItsLastCharacter) {
    UpgradeScene scene;
    scene.Write("Pictor", "program", 0755);
    scene.Write("Data/libfoo.so.1", "old library");
    scene.Write("Data/libfoo.so.12", "a neighbour that stays");
    scene.Write("Data/libfoo.so.1X", "new library");
    scene.WriteList({"Pictor", scene.Folder() + "Data/libfoo.so.1X"});
    Applier applier;

    EXPECT_EQ(applier.Run(scene), UpgradeOutcome::Done);
    EXPECT_EQ(scene.Snapshot(),
              (QMap<QString, QByteArray>{{"app", "<folder>"},
                                         {"outside", "<folder>"},
                                         {"app/Pictor", "program"},
                                         {"app/Data", "<folder>"},
                                         {"app/Data/libfoo.so.1", "new library"},
                                         {"app/Data/libfoo.so.12", "a neighbour that stays"}}));
    EXPECT_EQ(applier.shell.startedPrograms.size(), 1);
}

class UpgradeLineEndTest : public ::testing::TestWithParam<const char*> {};

TEST_P(UpgradeLineEndTest, ReplacesEveryFileKeepingTheOldModes) {
    UpgradeScene scene;
    scene.Write("Pictor", "old program", 0755);
    scene.Write("Data/libfoo.so.1", "old library", 0644);
    scene.Write("Data/private.cfg", "old settings", 0600);
    scene.Write("PictorZ", "new program", 0644);
    scene.Write("Data/libfoo.so.1Z", "new library", 0600);
    scene.Write("Data/private.cfgZ", "new settings", 0666);
    scene.Write("Data/added.binZ", "added file", 0750);
    // A path with "." in it is taken after cleaning.
    scene.WriteList({"Pictor", scene.Folder() + "PictorZ", scene.Folder() + "Data/./libfoo.so.1Z",
                     scene.Folder() + "Data/private.cfgZ", scene.Folder() + "Data/added.binZ"},
                    GetParam());
    Applier applier;

    ASSERT_EQ(applier.Run(scene), UpgradeOutcome::Done);
    EXPECT_TRUE(applier.Messages().isEmpty());
    // Downloads, kept originals, copies and the list are all gone.
    EXPECT_EQ(scene.Snapshot(), (QMap<QString, QByteArray>{{"app", "<folder>"},
                                                           {"outside", "<folder>"},
                                                           {"app/Pictor", "new program"},
                                                           {"app/Data", "<folder>"},
                                                           {"app/Data/libfoo.so.1", "new library"},
                                                           {"app/Data/private.cfg", "new settings"},
                                                           {"app/Data/added.bin", "added file"}}));
    EXPECT_EQ(scene.Mode("Pictor"), 0755u);
    EXPECT_EQ(scene.Mode("Data/libfoo.so.1"), 0644u);
    EXPECT_EQ(scene.Mode("Data/private.cfg"), 0600u);
    // A file the update adds takes the mode it was downloaded with.
    EXPECT_EQ(scene.Mode("Data/added.bin"), 0750u);
    EXPECT_EQ(applier.shell.startedPrograms,
              Started({{scene.Folder() + "Pictor", scene.Folder()}}));
}

INSTANTIATE_TEST_SUITE_P(LineEnds, UpgradeLineEndTest, ::testing::Values("\r\n", "\n"),
                         [](const auto& info) {
                             return std::string(info.param[0] == '\r' ? "CrLf" : "Lf");
                         });

// A held file is simulated by a non-empty folder in the target's place: no rename can replace
// it, not even for an administrator, until it becomes a file again.
void HoldWithFolder(UpgradeScene& scene, const QString& target) {
    scene.Write(target + "/in-use", "held");
}

void Release(UpgradeScene& scene, const QString& target, const QByteArray& content) {
    QDir(scene.Folder() + target).removeRecursively();
    scene.Write(target, content, 0755);
}

TEST(UpgradeRunTest, TargetHeldForAWhileIsReplacedOnALaterAttempt) {
    UpgradeScene scene;
    scene.Write("Pictor", "program", 0755);
    HoldWithFolder(scene, "Data/libav.so");
    scene.Write("Data/libav.soX", "new library");
    scene.WriteList({"Pictor", scene.Folder() + "Data/libav.soX"});
    bool released = false;
    QTimer::singleShot(3000, [&] {
        Release(scene, "Data/libav.so", "old library");
        released = true;
    });
    Applier applier;

    EXPECT_EQ(applier.Run(scene), UpgradeOutcome::Done);
    EXPECT_TRUE(released);
    EXPECT_EQ(scene.Read("Data/libav.so"), "new library");
    EXPECT_EQ(scene.Mode("Data/libav.so"), 0755u);
    EXPECT_FALSE(scene.Exists("Data/libav.soX"));
    EXPECT_TRUE(applier.Messages().isEmpty());
    EXPECT_EQ(applier.shell.startedPrograms.size(), 1);
}

TEST(UpgradeRunTest, TargetThatStaysHeldPutsEveryReplacedFileBack) {
    UpgradeScene scene;
    scene.Write("Pictor", "old program", 0755);
    scene.Write("Data/libfoo.so.1", "old library", 0644);
    scene.Write("PictorX", "new program", 0600);
    scene.Write("Data/libfoo.so.1X", "new library", 0600);
    scene.Write("Data/added.binX", "added file", 0600);
    HoldWithFolder(scene, "Data/held.so");
    scene.Write("Data/held.soX", "new held library", 0600);
    scene.Write("Data/later.so", "old later library", 0644);
    scene.Write("Data/later.soX", "new later library", 0600);
    scene.WriteList({"Pictor", scene.Folder() + "PictorX", scene.Folder() + "Data/libfoo.so.1X",
                     scene.Folder() + "Data/added.binX", scene.Folder() + "Data/held.soX",
                     scene.Folder() + "Data/later.soX"});
    const auto before = scene.Snapshot();
    Applier applier;

    // A short limit: the outcome does not depend on how long the file stays held.
    EXPECT_EQ(applier.Run(scene, 200), UpgradeOutcome::Failed);
    EXPECT_EQ(applier.Messages(), QStringList{"Updating failed!"});
    EXPECT_TRUE(applier.shell.startedPrograms.isEmpty());
    // Old contents back, the added file gone again, the list and the downloads kept, and no
    // copy or kept original left behind.
    EXPECT_EQ(scene.Snapshot(), before);
    EXPECT_EQ(scene.Mode("Pictor"), 0755u);
    EXPECT_EQ(scene.Mode("Data/libfoo.so.1"), 0644u);
}

class ProgramExitTest : public ::testing::TestWithParam<bool> {};

// The main program is waited for once, before anything is touched; a program that has not
// ended by then does not stop the update, since the retries still cover its files.
TEST_P(ProgramExitTest, WaitsForTheMainProgramBeforeReplacingAnything) {
    UpgradeScene scene;
    scene.Write("Pictor", "old program", 0755);
    scene.Write("Data/libfoo.so.1", "old library");
    scene.Write("PictorX", "new program");
    scene.Write("Data/libfoo.so.1X", "new library");
    scene.WriteList({"Pictor", scene.Folder() + "PictorX", scene.Folder() + "Data/libfoo.so.1X"});
    const auto before = scene.Snapshot();
    Applier applier;
    applier.programEnded = GetParam();
    QMap<QString, QByteArray> whileWaiting;
    applier.whileWaiting = [&] { whileWaiting = scene.Snapshot(); };

    EXPECT_EQ(applier.Run(scene), UpgradeOutcome::Done);
    EXPECT_EQ(applier.waits, 1);
    EXPECT_EQ(whileWaiting, before);
    EXPECT_EQ(scene.Read("Pictor"), "new program");
    EXPECT_EQ(scene.Read("Data/libfoo.so.1"), "new library");
    EXPECT_EQ(applier.shell.startedPrograms,
              Started({{scene.Folder() + "Pictor", scene.Folder()}}));
    EXPECT_TRUE(applier.Messages().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Program, ProgramExitTest, ::testing::Values(true, false),
                         [](const auto& info) {
                             return std::string(info.param ? "Ended" : "StillRunning");
                         });

}  // namespace
