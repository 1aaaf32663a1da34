/*
 * Runs the tool with overlong words and paths, then checks its exit code, the shortened echo in
 * the error text and the total size of that text.
 */
#include <gtest/gtest.h>

#include "cli_run.h"
#include "support/table_rows.h"

// A message that echoes a word of the command line or a file name shows its first 80
// characters: a huge value never floods the error stream.
namespace {

const QString kLongWord = "--" + QString(100'000, 'x');
// This makes 312 characters: 3, then 30 times 10, then 9, well past the 80 that are shown.
const QString kLongPath = "/no" + QString("/abcdefghi").repeated(30) + "/clip.mp4";

struct EchoRow {
    const char* name;
    QStringList arguments;
    int exitCode;
    QString says;
};

class CliEchoTest : public ::testing::TestWithParam<EchoRow> {};

TEST_P(CliEchoTest, ShowsTheStartOfALongValue) {
    const CliRun run = RunTool(GetParam().arguments);
    EXPECT_EQ(run.exitCode, GetParam().exitCode);
    EXPECT_TRUE(run.errors.contains(GetParam().says)) << run.errors.left(2000).toStdString();
    // Bounds the whole error output, so a second, uncut echo of the 100,002 character word would
    // fail here.
    EXPECT_LT(run.errors.size(), 3000);
}

QString Project() {
    return WriteProject("echo.json", "{}");
}

// The table is filled at start-up, after the constants above it, and Project() writes its file
// then. The input row needs that readable project to get as far as its input, hence exit code 1
// instead of 2. Taking mid(2) strips the dashes, so the long word is read as a command.
const EchoRow kEchoRows[] = {
    {"unknown option",
     {"probe", kLongWord},
     2,
     "unknown or incomplete option \"" + kLongWord.left(80) + "...\"\n"},
    {"unknown command",
     {kLongWord.mid(2), "x.mp4"},
     2,
     "unknown command \"" + kLongWord.mid(2, 80) + "...\"\n"},
    {"project file",
     {"run", "--project", kLongPath},
     2,
     "cannot read project file \"" + kLongPath.left(80) + "...\": no such file\n"},
    {"input",
     {"run", "--project", Project(), kLongPath},
     1,
     "cannot read input \"" + kLongPath.left(80) + "...\": no such file\n"},
};

INSTANTIATE_TEST_SUITE_P(Cli, CliEchoTest, ::testing::ValuesIn(kEchoRows), RowName());

}  // namespace
