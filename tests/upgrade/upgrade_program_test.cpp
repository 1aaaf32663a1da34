#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

#include "support/wait_until.h"
#include "upgrade_scene.h"

namespace {

QByteArray Script(const QByteArray& word) {
    return "#!/bin/sh\necho " + word + " > started.txt\n";
}

// The built applier itself, started in a scratch program folder as the main program starts
// it: the real shell then starts line 1, a script that leaves a marker.
TEST(UpgradeProgramTest, ReplacesFilesAndStartsTheNewProgram) {
    UpgradeScene scene;
    scene.Write("Restart", Script("old"), 0755);
    // Downloaded without the executable bit: the replaced program keeps the old mode.
    scene.Write("RestartX", Script("new"), 0644);
    scene.Write("Data/libfoo.so.1", "old library");
    scene.Write("Data/libfoo.so.1X", "new library");
    scene.WriteList({"Restart", scene.Folder() + "RestartX", scene.Folder() + "Data/libfoo.so.1X"});

    QProcess applier;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    applier.setProcessEnvironment(environment);
    applier.setWorkingDirectory(scene.Folder());
    applier.start(UPGRADE_PROGRAM, {});
    ASSERT_TRUE(applier.waitForFinished(60000)) << applier.errorString().toStdString();
    EXPECT_EQ(applier.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(applier.exitCode(), 0) << applier.readAllStandardError().toStdString();

    EXPECT_EQ(scene.Read("Data/libfoo.so.1"), "new library");
    EXPECT_EQ(scene.Read("Restart"), Script("new"));
    EXPECT_FALSE(scene.Exists("Data/libfoo.so.1X"));
    EXPECT_FALSE(scene.Exists("RestartX"));
    EXPECT_FALSE(scene.Exists("Update.dat"));
    // The program starts on its own after the applier has ended.
    ASSERT_TRUE(WaitUntil([&] { return scene.Exists("started.txt"); }));
    EXPECT_TRUE(WaitUntil([&] { return scene.Read("started.txt") == "new\n"; }));
}

}  // namespace
