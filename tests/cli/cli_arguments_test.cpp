/*
 * Runs tables of argument lists through the parser and through the separate help and version
 * checks, then compares the files, flags and job counts they report. The parser returns false with
 * an error text for a list it refuses, so rows for bad input check that text instead of the parsed
 * values.
 */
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

// In the third row p.json is the value of --project and is not listed as a file. The first -- is
// dropped, and the --json behind it is a file name, so the json flag stays false.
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

// Both checks take the raw list without parsing it first, so --version is recognised even with no
// command before it.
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

struct JobsRow {
    const char* name;
    QStringList arguments;
    bool accepted;
    int jobs;  // 0: auto
};

class CliJobsTest : public ::testing::TestWithParam<JobsRow> {};

TEST_P(CliJobsTest, ReadsHowManyRunAtOnce) {
    Arguments parsed;
    QString error;
    EXPECT_EQ(ParseArguments(GetParam().arguments, parsed, error), GetParam().accepted);
    // The parsed count is compared for accepted rows only; the 0 in a refused row is a filler, not
    // an expected result.
    if (GetParam().accepted) {
        EXPECT_EQ(parsed.jobs, GetParam().jobs);
    } else {
        EXPECT_TRUE(error.contains("--jobs")) << error.toStdString();
    }
}

// Accepted numbers run from 1 to 64, with both ends and their neighbours 0 and 65 tested. Since 0
// is how auto is stored, a typed 0 has to be refused or it would pass for auto. The row for 64
// names no file and still parses.
const JobsRow kJobsRows[] = {
    {"auto when not said", {"run", "a.mp4"}, true, 0},
    {"auto said", {"run", "--jobs", "auto", "a.mp4"}, true, 0},
    {"one", {"run", "--jobs", "1", "a.mp4"}, true, 1},
    {"the most", {"run", "--jobs", "64"}, true, 64},
    {"zero", {"run", "--jobs", "0"}, false, 0},
    {"too many", {"run", "--jobs", "65"}, false, 0},
    {"negative", {"run", "--jobs", "-2"}, false, 0},
    {"not a number", {"run", "--jobs", "many"}, false, 0},
    {"a fraction", {"run", "--jobs", "1.5"}, false, 0},
};

INSTANTIATE_TEST_SUITE_P(Cli, CliJobsTest, ::testing::ValuesIn(kJobsRows), RowName());

// Here --jobs is the last word, so there is no value to read at all, unlike the table's rows with
// a bad value.
TEST(CliJobsTest, WithoutItsNumberIsRefused) {
    Arguments parsed;
    QString error;
    EXPECT_FALSE(ParseArguments({"run", "--jobs"}, parsed, error));
    EXPECT_TRUE(error.contains("--jobs")) << error.toStdString();
}

}  // namespace
