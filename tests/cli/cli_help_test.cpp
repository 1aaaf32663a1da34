/*
 * Asks the tool for help in three spellings and for its version through RunTool, and checks that
 * each answer goes to standard output with exit code 0 and an empty error stream.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "cli_run.h"
#include "platform/version.h"
#include "support/table_rows.h"

namespace {

struct HelpRow {
    const char* name;
    QStringList arguments;
};

class CliHelpTest : public ::testing::TestWithParam<HelpRow> {};

TEST_P(CliHelpTest, PrintsEveryCommandAndOptionToStandardOutput) {
    const CliRun run = RunTool(GetParam().arguments);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.errors.isEmpty()) << run.errors.toStdString();
    // Only the presence of each word is checked, so the help may be reworded freely, while a
    // missing word is reported by name.
    for (const char* word :
         {"probe", "options", "run", "--project", "--to-folder", "--beside-input", "--json",
          "--resume", "--quiet", "--verbose", "--help", "--version"})
        EXPECT_TRUE(run.out.contains(QLatin1String(word))) << word;
}

// The last row puts --help behind a command with no input: it must be answered instead of the run
// being carried out.
const HelpRow kHelpRows[] = {
    {"long", {"--help"}},
    {"short", {"-h"}},
    {"after a command", {"run", "--project", "p.json", "--help"}},
};

INSTANTIATE_TEST_SUITE_P(Cli, CliHelpTest, ::testing::ValuesIn(kHelpRows), RowName());

TEST(CliVersionTest, PrintsTheBuildsVersion) {
    const CliRun run = RunTool({"--version"});
    EXPECT_EQ(run.exitCode, 0);
    // Compared whole, so an extra line or a missing line end fails.
    EXPECT_EQ(run.out, QStringLiteral("pictor-cli (Tessalon) %1\n")
                           .arg(QLatin1String(platform::kTessalonVersion)));
    EXPECT_TRUE(run.errors.isEmpty()) << run.errors.toStdString();
    // The one version of the build: project() in the top-level CMakeLists.txt.
    EXPECT_TRUE(QString(platform::kTessalonVersion).contains(QRegularExpression(R"(^\d+\.\d+)")));
}

}  // namespace
