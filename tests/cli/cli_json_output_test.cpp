#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "cli_run.h"
#include "support/table_rows.h"
#include "support/test_clips.h"

// run names each output on standard output: as it is, or with --json as one JSON object a
// line, so that a name with a line break in it reads back whole.
namespace {

using test_clips::Clip;

struct OutputRow {
    const char* name;
    QStringList flags;
    bool json;
};

class CliJsonOutputTest : public ::testing::TestWithParam<OutputRow> {};

TEST_P(CliJsonOutputTest, NamesEachOutput) {
    const QString input = test_clips::CopyAs(Clip::Red, "line\nbreak.mp4");
    ASSERT_FALSE(input.isEmpty());
    QTemporaryDir folder;
    const CliRun run = RunTool(QStringList{"run", "--project", WriteProject("json.json", "{}"),
                                           "--to-folder", folder.path(), input} +
                               GetParam().flags);
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QString output = folder.filePath("line\nbreak_(new).avi");
    if (!GetParam().json) {
        EXPECT_EQ(run.out, output + "\n");
        return;
    }
    EXPECT_EQ(run.out.count('\n'), 1);
    EXPECT_EQ(run.Lines(), (QList<QJsonObject>{{{"FileName", input}, {"OutputFile", output}}}));
}

const OutputRow kOutputRows[] = {
    {"plain", {}, false},
    {"json", {"--json"}, true},
};

INSTANTIATE_TEST_SUITE_P(Cli, CliJsonOutputTest, ::testing::ValuesIn(kOutputRows), RowName());

}  // namespace
