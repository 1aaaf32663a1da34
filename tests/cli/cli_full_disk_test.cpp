#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include "support/test_clips.h"

// A destination on a disk that fills up mid-job: the built program runs in a mount namespace
// of its own with a 3 MB memory file system as its output folder, where nobody else is harmed.
namespace {

struct Finished {
    bool ran = false;
    int exitCode = -1;
    QString out;
    QString errors;
};

// Runs `script` under `unshare -rm`; not ran when the system gives no such namespace.
Finished InOwnMountNamespace(const QString& script) {
    QProcess shell;
    shell.start("unshare", {"-rm", "sh", "-c", script});
    Finished finished;
    if (!shell.waitForFinished(120000) || shell.exitStatus() != QProcess::NormalExit)
        return finished;
    finished.exitCode = shell.exitCode();
    finished.out = QString::fromUtf8(shell.readAllStandardOutput());
    finished.errors = QString::fromUtf8(shell.readAllStandardError());
    finished.ran = !finished.errors.contains("unshare:") && !finished.out.contains("no tmpfs");
    return finished;
}

TEST(CliFullDiskTest, AJobThatFillsTheDiskSaysSoAndLeavesNothing) {
    // Two seconds of noise at 1280x720 come to far more than 3 MB.
    const QString noisy = test_clips::MadeWithTool(
        "noisy_720p.mp4",
        "-f lavfi -i testsrc2=size=1280x720:rate=25:duration=2 -vf noise=alls=60:allf=t "
        "-c:v mpeg4 -q:v 2");
    ASSERT_FALSE(noisy.isEmpty());
    QTemporaryDir scratch;
    const QString disk = scratch.filePath("disk");
    ASSERT_TRUE(QDir().mkpath(disk));
    const QString project = scratch.filePath("project.json");
    QFile file(project);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"output": {"ComboBox_format": "AVI  (*.avi) Audio Video Interleaved",
                   "VideoBitrate": "50000"}})");
    file.close();

    // The folder is listed from inside the namespace: the memory disk goes with it.
    const Finished run = InOwnMountNamespace(
        QString("mount -t tmpfs -o size=3m tmpfs '%1' || { echo no tmpfs; exit 0; }; "
                "'%2' run --project '%3' --to-folder '%1' '%4'; code=$?; "
                "echo \"left: $(ls -A '%1')\"; exit $code")
            .arg(disk, PICTOR_CLI_PROGRAM, project, noisy));
    if (!run.ran) GTEST_SKIP() << "no mount namespace here: " << run.errors.toStdString();
    EXPECT_EQ(run.exitCode, 1) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains(QString("The disk holding %1 is full").arg(disk)))
        << run.errors.toStdString();
    EXPECT_TRUE(run.out.contains("left: \n")) << run.out.toStdString();
}

}  // namespace
