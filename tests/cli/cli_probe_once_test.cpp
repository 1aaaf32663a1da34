#include <gtest/gtest.h>

#include <QDir>

#include "cli_run.h"
#include "media/input_openings.h"
#include "support/table_rows.h"
#include "support/test_clips.h"

// pictor-cli reads each input once before its run: the probe of its job list. The option text,
// the encoder's queue and the progress's frame rate take what that probe learnt; a run opens
// its input again on a thread of its own.
namespace {

using test_clips::Clip;

struct CommandRow {
    const char* name;
    QStringList arguments;  // the inputs follow
};

const CommandRow kCommandRows[] = {
    {"probe", {"probe"}},
    {"options", {"options", "--to-folder", "%out"}},
    {"run", {"run", "--project", "%project", "--to-folder", "%out"}},
    {"quiet run", {"run", "--project", "%project", "--to-folder", "%out", "--quiet"}},
};

class CliProbeOnceTest : public ::testing::TestWithParam<CommandRow> {};

TEST_P(CliProbeOnceTest, EachInputIsOpenedOnceOnTheCommandsThread) {
    const QString out = QDir(test_clips::Folder()).filePath("probe_once_out");
    ASSERT_TRUE(QDir().mkpath(out));
    // Text with fields makes the batch read each job's frame rate.
    const QString project = WriteProject(
        "probe_once.json", R"({"layers": [{"kind": "text", "Lines": ["{frame} of {jobs}"]}]})");
    QStringList arguments = GetParam().arguments;
    arguments.replaceInStrings("%out", out);
    arguments.replaceInStrings("%project", project);
    arguments << test_clips::PathOf(Clip::Silent) << test_clips::PathOf(Clip::Ntsc);

    const int64_t before = media::InputsOpenedOnThisThread();
    const CliRun run = RunTool(arguments);
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(media::InputsOpenedOnThisThread() - before, 2) << run.errors.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cli, CliProbeOnceTest, ::testing::ValuesIn(kCommandRows), RowName());

}  // namespace
