#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "cli_run.h"
#include "support/table_rows.h"
#include "support/test_clips.h"

// What a run says on its error stream at each verbosity: the libraries' information lines
// (libx264's closing statistics) only when verbose, the engine's notes unless quiet, each line
// under the name of the job it is about.
namespace {

using test_clips::Clip;

struct VerbosityRow {
    const char* name;
    QStringList flags;
    bool libraryInformation;
    bool engineNotes;
};

class CliVerbosityTest : public ::testing::TestWithParam<VerbosityRow> {
protected:
    CliRun RunProject(const char* tag, const QByteArray& project) {
        const VerbosityRow& row = GetParam();
        const QString name = QString("%1_%2").arg(tag, row.name);
        const QString folder = QDir(test_clips::Folder()).filePath(name);
        EXPECT_TRUE(QDir().mkpath(folder));
        return RunTool(QStringList{"run", "--project", WriteProject(name + ".json", project),
                                   "--to-folder", folder, test_clips::PathOf(Clip::H264Aac)} +
                       row.flags);
    }
};

TEST_P(CliVerbosityTest, LibraryInformationOnlyWhenVerbose) {
    // Matroska is written with libx264, whose statistics come at the libraries' information
    // level when each job ends.
    const CliRun run = RunProject(
        "statistics", R"({"output": {"ComboBox_format": "MKV  (*.mkv) Matroska video"}})");
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(run.out.split('\n', Qt::SkipEmptyParts).size(), 1);
    EXPECT_EQ(run.errors.contains("frame I:"), GetParam().libraryInformation)
        << run.errors.toStdString();
    EXPECT_EQ(run.errors.contains("kb/s:"), GetParam().libraryInformation);
    if (GetParam().libraryInformation) {
        const QRegularExpression underTheJob(
            R"(^h264_aac\.mp4: \[libx264 @ 0x[0-9a-f]+\] frame I:)",
            QRegularExpression::MultilineOption);
        EXPECT_TRUE(run.errors.contains(underTheJob)) << run.errors.toStdString();
    }
}

TEST_P(CliVerbosityTest, EngineNotesUnlessQuiet) {
    // MPEG audio takes no 500 kbit/s: the engine says which rate it uses instead.
    const CliRun run = RunProject("notes", R"({"output": {
        "ComboBox_format": "MPG (*.mpg) Moving Pictures Experts Group", "Norm": "Auto"}})");
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(run.errors.contains("h264_aac.mp4: The mp2 encoder takes no 500 kbit/s at 44100 Hz: "
                                  "using 384 kbit/s\n"),
              GetParam().engineNotes)
        << run.errors.toStdString();
}

const VerbosityRow kVerbosityRows[] = {
    {"default", {}, false, true},
    {"quiet", {"--quiet"}, false, false},
    {"verbose", {"--verbose"}, true, true},
};

INSTANTIATE_TEST_SUITE_P(Cli, CliVerbosityTest, ::testing::ValuesIn(kVerbosityRows), RowName());

TEST(CliMessagesTest, QuietRunsSayNothingWhenAllGoesWell) {
    QTemporaryDir folder;
    const CliRun run =
        RunTool({"run", "--quiet", "--project", WriteProject("quiet.json", R"({"output": {
        "ComboBox_format": "AVI  (*.avi) Audio Video Interleaved"}})"),
                 "--to-folder", folder.path(), test_clips::PathOf(Clip::Red)});
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.out, folder.filePath("red_(new).avi") + "\n");
}

}  // namespace
