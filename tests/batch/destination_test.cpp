/*
 * Calls OpenDestination with three different last outputs and checks, through a recording shell,
 * whether it opened the folder or selected the file.
 */
#include "batch/destination.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/recording_shell.h"

namespace {

TEST(DestinationTest, ShowsTheLastOutputFileOrElseTheOutputFolder) {
    QTemporaryDir dir;
    const QString folder = dir.path() + "/";
    settings::SetupIni ini(folder);
    const QString written = folder + "clip_(new).mp4";
    QFile file(written);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    struct Case {
        QString lastOutput;
        QStringList openedFolders;
        QStringList selectedFiles;
    };
    // Only the third name was created on disk above; gone.mp4 does not exist, so it leads to the
    // folder just as an empty name does.
    const Case cases[] = {
        {"", {folder}, {}},
        {folder + "gone.mp4", {folder}, {}},
        {written, {}, {written}},
    };
    for (const Case& c : cases) {
        // A new shell for each row keeps one row's records out of the next comparison.
        RecordingShell shell;
        OpenDestination(ini, c.lastOutput, shell);
        EXPECT_EQ(shell.paths, c.openedFolders) << c.lastOutput.toStdString();
        EXPECT_EQ(shell.selectedFiles, c.selectedFiles) << c.lastOutput.toStdString();
    }
}

}  // namespace
