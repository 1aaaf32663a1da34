#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include "cli_run.h"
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

Finished StartProgram(const QStringList& arguments, const QString& scratch) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("XDG_RUNTIME_DIR");
    // Qt keeps a runtime folder of its own in the temporary folder: the scratch one here.
    environment.insert("TMPDIR", scratch);
    QProcess program;
    program.setProcessEnvironment(environment);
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

}  // namespace
