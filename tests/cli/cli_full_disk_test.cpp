#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "support/table_rows.h"
#include "support/test_clips.h"

// A destination on a disk with little room: the built program runs in a mount namespace of its
// own with a small memory file system as its output folder, where nobody else is harmed.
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

struct DiskRow {
    const char* name;
    const char* size;  // of the memory disk
    const char* clip;  // the ffmpeg arguments that make the input
    const char* videoBitrate;
    bool fits;  // the output fits: the job finishes; else it says the disk is full
};

class CliFullDiskTest : public ::testing::TestWithParam<DiskRow> {};

// A job is started however little room there is: one whose output fits is written, one that
// fills the disk part-way says so and leaves nothing.
TEST_P(CliFullDiskTest, AJobRunsWhileItsOutputFitsAndSaysSoWhenTheDiskFills) {
    const DiskRow& row = GetParam();
    const QString input = test_clips::MadeWithTool(QString("disk_%1.mp4").arg(row.size), row.clip);
    ASSERT_FALSE(input.isEmpty());
    QTemporaryDir scratch;
    const QString disk = scratch.filePath("disk");
    ASSERT_TRUE(QDir().mkpath(disk));
    const QString project = scratch.filePath("project.json");
    QFile file(project);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QString(R"({"output": {"ComboBox_format": "AVI  (*.avi) Audio Video Interleaved",
                   "VideoBitrate": "%1"}})")
                   .arg(row.videoBitrate)
                   .toUtf8());
    file.close();

    // The folder is listed from inside the namespace: the memory disk goes with it.
    const Finished run = InOwnMountNamespace(
        QString("mount -t tmpfs -o size=%5 tmpfs '%1' || { echo no tmpfs; exit 0; }; "
                "'%2' run --project '%3' --to-folder '%1' '%4'; code=$?; "
                "echo \"left: $(ls -A '%1')\"; exit $code")
            .arg(disk, PICTOR_CLI_PROGRAM, project, input, row.size));
    if (!run.ran) GTEST_SKIP() << "no mount namespace here: " << run.errors.toStdString();
    const QString output = QFileInfo(input).completeBaseName() + "_(new).avi";
    if (row.fits) {
        EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
        EXPECT_EQ(run.out, QString("%1/%2\nleft: %2\n").arg(disk, output));
        EXPECT_FALSE(run.errors.contains("is full")) << run.errors.toStdString();
    } else {
        EXPECT_EQ(run.exitCode, 1) << run.errors.toStdString();
        const QRegularExpression said(
            QString("%1: failed: The disk holding %2 is full \\(\\d+ KB free\\)\n")
                .arg(QRegularExpression::escape(QFileInfo(input).fileName()),
                     QRegularExpression::escape(disk)));
        EXPECT_TRUE(said.match(run.errors).hasMatch()) << run.errors.toStdString();
        EXPECT_EQ(run.out, "left: \n");
    }
}

// A second of 320x240 comes to about 150 KB; two seconds of noise at 1280x720 to far more
// than 3 MB.
const char kSmallClip[] = "-f lavfi -i testsrc2=size=320x240:rate=25:duration=1 -c:v mpeg4 -q:v 8";
const char kNoisyClip[] =
    "-f lavfi -i testsrc2=size=1280x720:rate=25:duration=2 -vf noise=alls=60:allf=t "
    "-c:v mpeg4 -q:v 2";

const DiskRow kDiskRows[] = {
    {"a small output with 1 MB free", "1m", kSmallClip, "Keep Original", true},
    {"a small output with 512 KB free", "512k", kSmallClip, "Keep Original", true},
    {"a small output with 64 KB free", "64k", kSmallClip, "Keep Original", false},
    {"a large output with 3 MB free", "3m", kNoisyClip, "50000", false},
};

INSTANTIATE_TEST_SUITE_P(Cli, CliFullDiskTest, ::testing::ValuesIn(kDiskRows), RowName());

}  // namespace
