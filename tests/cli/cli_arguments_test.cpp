#include "cli/cli_arguments.h"

#include <gtest/gtest.h>

#include "support/table_rows.h"

// The command line as pictor-cli reads it: options up to a "--", file names after it whatever
// they look like.
namespace {

struct ParseRow {
    const char* name;
    QStringList arguments;
    QStringList files;
    bool json;
};

class CliArgumentsTest : public ::testing::TestWithParam<ParseRow> {};

TEST_P(CliArgumentsTest, TellsFilesFromOptions) {
    Arguments parsed;
    QString error;
    ASSERT_TRUE(ParseArguments(GetParam().arguments, parsed, error)) << error.toStdString();
    EXPECT_EQ(parsed.files, GetParam().files);
    EXPECT_EQ(parsed.json, GetParam().json);
}

const ParseRow kParseRows[] = {
    {"files among options", {"run", "a.mp4", "--quiet", "b.mp4"}, {"a.mp4", "b.mp4"}, false},
    {"json", {"run", "--json", "a.mp4"}, {"a.mp4"}, true},
    {"every word after -- is a file",
     {"run", "--project", "p.json", "--", "-reverse", "--json", "--help", "-platform"},
     {"-reverse", "--json", "--help", "-platform"},
     false},
    {"a second -- is a file", {"probe", "--", "--", "x.mp4"}, {"--", "x.mp4"}, false},
    {"a lone dash is a file", {"probe", "-"}, {"-"}, false},
};

INSTANTIATE_TEST_SUITE_P(Cli, CliArgumentsTest, ::testing::ValuesIn(kParseRows), RowName());

struct AskRow {
    const char* name;
    QStringList arguments;
    bool help;
    bool version;
};

class CliAsksTest : public ::testing::TestWithParam<AskRow> {};

TEST_P(CliAsksTest, HelpAndVersionOnlyBeforeTheEndOfOptions) {
    EXPECT_EQ(AsksForHelp(GetParam().arguments), GetParam().help);
    EXPECT_EQ(AsksForVersion(GetParam().arguments), GetParam().version);
}

const AskRow kAskRows[] = {
    {"help", {"probe", "-h", "--", "a.mp4"}, true, false},
    {"version", {"--version"}, false, true},
    {"files named like the options", {"probe", "--", "--help", "-h", "--version"}, false, false},
};

INSTANTIATE_TEST_SUITE_P(Cli, CliAsksTest, ::testing::ValuesIn(kAskRows), RowName());

}  // namespace
