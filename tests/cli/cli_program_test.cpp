#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>

#include "cli_run.h"
#include "support/table_rows.h"
#include "support/test_clips.h"

// The built program as a terminal user starts it, on a machine without a desktop session: no
// runtime folder in the environment, the error stream a pipe.
namespace {

using test_clips::Clip;

struct Finished {
    int exitCode = -1;
    QString out;
    QString errors;
};

// Started in the scratch folder.
Finished StartProgram(const QStringList& arguments, const QString& scratch) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("XDG_RUNTIME_DIR");
    // Qt keeps a runtime folder of its own in the temporary folder: the scratch one here.
    environment.insert("TMPDIR", scratch);
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(scratch);
    program.start(PICTOR_CLI_PROGRAM, arguments);
    Finished finished;
    if (!program.waitForFinished(120000)) return finished;
    finished.exitCode = program.exitCode();
    finished.out = QString::fromUtf8(program.readAllStandardOutput());
    finished.errors = QString::fromUtf8(program.readAllStandardError());
    return finished;
}

TEST(CliProgramTest, ARunSaysNoQtWarningAndNoLibraryInformation) {
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString project = WriteProject(
        "program.json", R"({"output": {"ComboBox_format": "MKV  (*.mkv) Matroska video"}})");
    const Finished run = StartProgram({"run", "--project", project, "--to-folder", scratch.path(),
                                       test_clips::PathOf(Clip::H264Aac)},
                                      scratch.path());
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(run.out, scratch.path() + "/h264_aac_(new).mkv\n");
    EXPECT_FALSE(run.errors.contains("QStandardPaths")) << run.errors.toStdString();
    EXPECT_FALSE(run.errors.contains("libx264")) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains("1 finished, 0 failed in ")) << run.errors.toStdString();
}

// Words Qt would take as its own options are pictor-cli's: file names after "--", unknown
// options before it.
struct QtWordRow {
    const char* name;
    QStringList arguments;
    int exitCode;
    QStringList files;  // the FileName of each JSON line
    const char* says;   // on the error stream, or null
};

class CliQtWordsTest : public ::testing::TestWithParam<QtWordRow> {};

TEST_P(CliQtWordsTest, StayPictorClisOwn) {
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    ASSERT_TRUE(QFile::copy(test_clips::PathOf(Clip::Red), scratch.filePath("-reverse")));
    const Finished run = StartProgram(GetParam().arguments, scratch.path());
    EXPECT_EQ(run.exitCode, GetParam().exitCode) << run.errors.toStdString();
    QStringList files;
    for (const QString& line : run.out.split('\n', Qt::SkipEmptyParts))
        files.append(QJsonDocument::fromJson(line.toUtf8())["FileName"].toString());
    EXPECT_EQ(files, GetParam().files);
    if (GetParam().says) {
        EXPECT_TRUE(run.errors.contains(GetParam().says)) << run.errors.toStdString();
    }
}

const QtWordRow kQtWordRows[] = {
    {"a file named -reverse", {"probe", "--", "-reverse"}, 0, {"-reverse"}, nullptr},
    {"a platform that is none",
     {"probe", "--", "-platform", "nowhere"},
     1,
     {"-platform", "nowhere"},
     nullptr},
    {"a style before --",
     {"probe", "-style", "fusion"},
     2,
     {},
     "unknown or incomplete option \"-style\""},
};

INSTANTIATE_TEST_SUITE_P(Cli, CliQtWordsTest, ::testing::ValuesIn(kQtWordRows), RowName());

}  // namespace
