#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>

#include "update_world.h"
#include "upgrade/upgrade_run.h"

namespace {

const QString kBuildFolder = QStringLiteral(TESSALON_BUILD_DIR "/");

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Copies a file of the build tree into the same place of the scratch program folder.
void CopyFromBuild(const QString& relative, const QString& folder) {
    QDir().mkpath(QFileInfo(folder + relative).absolutePath());
    ASSERT_TRUE(QFile::copy(kBuildFolder + relative, folder + relative)) << relative.toStdString();
}

// The release a maker publishes: the running copy's files with something appended, so every
// replaced file can be told from the old one.
QByteArray NewerRelease(const QString& path) {
    return ReadAll(path) + QByteArrayLiteral("\n4.1 release\n");
}

// Check, download, apply and restart, on a program folder copied from the build tree: the
// main program's check hands over to the applier, which replaces the program, a library of
// Data and the sound and then starts the program again.
TEST(UpdateRoundTrip, ANewerReleaseReplacesTheProgramAndRestartsIt) {
    UpdateWorld world;
    const QString folder = world.Folder();
    const QStringList copied{"Pictor", "Upgrade", "Complete.wav", "Data/libavutil.so.57"};
    for (const QString& relative : copied) CopyFromBuild(relative, folder);

    const QByteArray program = NewerRelease(folder + "Pictor");
    const QByteArray library = NewerRelease(folder + "Data/libavutil.so.57");
    const QByteArray sound = NewerRelease(folder + "Complete.wav");
    world.Publish("/files/PictorX", program);
    world.Publish("/files/libavutil.so.57X", library);
    world.Publish("/files/Complete.wavX", sound);
    const QString address = world.server.Address();
    world.PublishManifest(QStringLiteral("4.1\nFaster batches.\n<download>\n"
                                         "%1/files/PictorX\n12345678\n"
                                         "%1/files/libavutil.so.57X\n12345678\\Data\\\n"
                                         "%1/files/Complete.wavX\n12345678\n<end>\n")
                              .arg(address));

    QSignalSpy endRequests(&world.window, &update::TUpdata_form::EndProgramRequested);
    world.Check(update::UpdateCheck::Manner::Loud);
    ASSERT_TRUE(WaitUntil([&] { return !endRequests.isEmpty(); }));
    ASSERT_EQ(world.shell.startedPrograms.size(), 1);
    EXPECT_EQ(world.shell.startedPrograms[0], qMakePair(folder + "Upgrade", folder));
    EXPECT_EQ(world.MessageTexts(), (QStringList{"Faster batches.\n", UpdateWorld::kFinished}));

    // What the shell was asked to start: the applier, in the program folder.
    RecordingShell restart;
    ScriptedDialogs applierDialogs;
    EXPECT_EQ(upgrade::UpgradeRun(folder, restart, applierDialogs).Run(),
              upgrade::UpgradeOutcome::Done);

    EXPECT_TRUE(applierDialogs.messages.isEmpty());
    EXPECT_EQ(ReadAll(folder + "Pictor"), program);
    EXPECT_EQ(ReadAll(folder + "Data/libavutil.so.57"), library);
    EXPECT_EQ(ReadAll(folder + "Complete.wav"), sound);
    EXPECT_TRUE(QFileInfo(folder + "Pictor").isExecutable());
    for (const char* left : {"Update.dat", "PictorX", "Data/libavutil.so.57X", "Complete.wavX"})
        EXPECT_FALSE(QFile::exists(folder + left)) << left;
    ASSERT_EQ(restart.startedPrograms.size(), 1);
    EXPECT_EQ(restart.startedPrograms[0], qMakePair(folder + "Pictor", folder));
}

}  // namespace
