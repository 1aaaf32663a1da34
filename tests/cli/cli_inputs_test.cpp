/*
 * Gives the tool good and bad input files and compares its exit codes and exact words. Small
 * makers put each file into the shared test_clips folder and return its path; a table pairs them
 * with the reason probe must give. A second table checks the wording of system errors directly,
 * without files. The last tests mix inputs in one call of run or options, where a bad one must
 * turn the exit code to 1 without stopping the rest.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>

#include "cli/file_check.h"
#include "cli_run.h"
#include "support/table_rows.h"
#include "support/test_clips.h"

// Inputs that can not be read are named with a reason of their own and left out; the others
// are still done. Only regular files are opened: a FIFO would block the reading for ever.
namespace {

using test_clips::Clip;

QString InScratch(const QString& name) {
    return QDir(test_clips::Folder()).filePath(name);
}

QString Missing() {
    return InScratch("no_such_clip.mp4");
}
// May be called repeatedly, since mkpath accepts a folder that is already there: the options test
// calls it for the argument and again for the expected line.
QString AFolder() {
    QDir().mkpath(InScratch("a_folder.mp4"));
    return InScratch("a_folder.mp4");
}
// Mode 0600 lets the owner read it, so the refusal must come from its kind and not from its
// permissions.
QString Fifo() {
    const QString path = InScratch("fifo.mp4");
    ::mkfifo(QFile::encodeName(path).constData(), 0600);
    return path;
}
QString Device() {
    return "/dev/null";
}
QString Empty() {
    return test_clips::WriteFile("empty.mp4", {});
}
// Neither empty nor unreadable, so it gets past the checks on the file itself and fails only when
// read as a video.
QString Garbage() {
    return test_clips::WriteFile("garbage_input.mp4", QByteArray(4000, 'x'));
}
// Works on a copy, because taking the read permission from the shared clip would break the other
// tests that use it.
QString Unreadable() {
    const QString path = test_clips::CopyAs(Clip::Red, "unreadable.mp4");
    QFile::setPermissions(path, QFileDevice::WriteOwner);
    return path;
}
QString LinkToClip() {
    const QString path = InScratch("link_to_red.mp4");
    QFile::link(test_clips::PathOf(Clip::Red), path);
    return path;
}
// The link itself exists but its target does not, so the answer must be the same as for a plain
// missing file.
QString DanglingLink() {
    const QString path = InScratch("dangling.mp4");
    QFile::link(Missing(), path);
    return path;
}

struct InputRow {
    const char* name;
    // A function and not a path: the table is filled before the tests start, and the file is made
    // only when its row runs. The pointer also lets the test recognise the Unreadable row.
    QString (*make)();
    const char* error;  // null: read as a video
};

class CliInputKindTest : public ::testing::TestWithParam<InputRow> {};

TEST_P(CliInputKindTest, ProbeSaysWhyAFileCanNotBeRead) {
    // Permission bits do not hold back the superuser, for whom this row's file would read as a
    // normal clip.
    if (GetParam().make == &Unreadable && ::geteuid() == 0)
        GTEST_SKIP() << "the superuser reads every file";
    const QString file = GetParam().make();
    const CliRun run = RunTool({"probe", file});
    // Asserted, not just expected, because the first line is taken by index next.
    ASSERT_EQ(run.Lines().size(), 1) << run.out.toStdString();
    const QJsonObject line = run.Lines()[0];
    EXPECT_EQ(line["FileName"].toString(), file);
    if (GetParam().error) {
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(line["error"].toString(), GetParam().error);
    } else {
        EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
        EXPECT_EQ(line["Width"].toInt(), 32);
    }
}

const InputRow kInputRows[] = {
    {"missing", &Missing, "no such file"},
    {"folder", &AFolder, "a folder, not a video file"},
    {"FIFO", &Fifo, "not a regular file"},
    {"device", &Device, "not a regular file"},
    {"empty", &Empty, "an empty file"},
    {"not a video", &Garbage, "not a video file it can read"},
    {"no permission", &Unreadable, "no permission to read it"},
    {"link to a clip", &LinkToClip, nullptr},
    {"link to nothing", &DanglingLink, "no such file"},
};

INSTANTIATE_TEST_SUITE_P(Cli, CliInputKindTest, ::testing::ValuesIn(kInputRows), RowName());

struct ErrorRow {
    const char* name;
    int code;
    const char* says;
};

class FileCheckErrorTest : public ::testing::TestWithParam<ErrorRow> {};

TEST_P(FileCheckErrorTest, SaysTheSystemsRefusalInWords) {
    EXPECT_EQ(ProblemText(CheckOfError(GetParam().code), "video file"), GetParam().says);
}

// ENOTDIR comes from a path that goes through a file as if it were a folder, and reads the same as
// ENOENT. ELOOP has no wording of its own: the system's text is used, starting with a small
// letter.
const ErrorRow kErrorRows[] = {
    {"missing", ENOENT, "no such file"},
    {"a file in the path", ENOTDIR, "no such file"},
    {"no permission", EACCES, "no permission to read it"},
    {"anything else", ELOOP, "too many levels of symbolic links"},
};

INSTANTIATE_TEST_SUITE_P(Cli, FileCheckErrorTest, ::testing::ValuesIn(kErrorRows), RowName());

const QByteArray kAvi =
    R"({"output": {"ComboBox_format": "AVI  (*.avi) Audio Video Interleaved"}})";

// The missing file stands between two good ones, so the run has to go on past it to make the
// second output.
TEST(CliInputsTest, RunDoesTheReadableInputsAndNamesTheOthers) {
    QTemporaryDir folder;
    const CliRun run = RunTool({"run", "--project", WriteProject("inputs.json", kAvi),
                                "--to-folder", folder.path(), test_clips::PathOf(Clip::Red),
                                Missing(), test_clips::PathOf(Clip::Silent)});
    EXPECT_EQ(run.exitCode, 1);
    // Jobs side by side print their outputs in the order they finish.
    QStringList outputs = run.out.split('\n', Qt::SkipEmptyParts);
    outputs.sort();
    // An output is named after its input's base name, then _(new), then the extension of the
    // format in kAvi: red gives red_(new).avi.
    EXPECT_EQ(outputs,
              (QStringList{folder.filePath("red_(new).avi"), folder.filePath("silent_(new).avi")}));
    EXPECT_TRUE(QFile::exists(folder.filePath("red_(new).avi")));
    EXPECT_TRUE(QFile::exists(folder.filePath("silent_(new).avi")));
    EXPECT_TRUE(run.errors.contains("cannot read input \"" + Missing() + "\": no such file\n"))
        << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains("2 finished, 1 failed in "));
    // The unreadable input is named twice: in a message of its own, and again after the summary as
    // the last line.
    EXPECT_TRUE(run.errors.endsWith("failed: " + Missing() + ": no such file\n"));
}

TEST(CliInputsTest, RunWithNothingReadableWritesNothing) {
    QTemporaryDir folder;
    const CliRun run = RunTool({"run", "--project", WriteProject("nothing.json", kAvi),
                                "--to-folder", folder.path(), Missing(), Empty()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
    EXPECT_TRUE(run.errors.contains("cannot read input \"" + Empty() + "\": an empty file"))
        << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains("0 finished, 2 failed in "));
}

TEST(CliInputsTest, OptionsDescribeTheReadableInputsAndNameTheOthers) {
    const CliRun run =
        RunTool({"options", "--to-folder", test_clips::Folder(), test_clips::PathOf(Clip::Red),
                 AFolder(), test_clips::PathOf(Clip::Silent)});
    EXPECT_EQ(run.exitCode, 1);
    const QList<QJsonObject> lines = run.Lines();
    ASSERT_EQ(lines.size(), 3) << run.out.toStdString();
    EXPECT_TRUE(lines[0].contains("OutputFile"));
    // Lines keep the order of the arguments, so the folder's is the middle one. The whole object
    // is compared: a refused input has its name and reason but no OutputFile.
    EXPECT_EQ(lines[1],
              (QJsonObject{{"FileName", AFolder()}, {"error", "a folder, not a video file"}}));
    EXPECT_TRUE(lines[2].contains("OutputFile"));
}

}  // namespace
