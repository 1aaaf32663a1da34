/*
 * Two table-driven suites check how a worker learns its part of the inputs. The first gives each
 * row's words to ParseArguments and compares the parsed fields, or looks for the option's name in
 * the error. The second parses a row's options in the same way, then passes the result with an
 * environment built from the row to ChooseShard, which answers with an index, a count and a text
 * saying where they came from. In both, a refused row ends at its error and its numbers are not
 * compared.
 */
#include "cli/shard_choice.h"

#include <gtest/gtest.h>

#include "cli/cli_arguments.h"
#include "support/table_rows.h"

// Which part of the inputs a worker does: said on the command line, or told by the cluster's
// own settings.
namespace {

// The command line counts parts from 1 but index counts from 0, so "2/3" is expected as index 1 of
// count 3. An accepted row without --shard expects count 0, which tells "not said" from "1/1",
// where index is 0 as well.
struct ArgumentRow {
    const char* name;
    QStringList arguments;
    bool accepted;
    int index;
    int count;
    int shards;
};

class CliShardArgumentsTest : public ::testing::TestWithParam<ArgumentRow> {};

TEST_P(CliShardArgumentsTest, ReadsThePartAndTheNumberOfParts) {
    Arguments parsed;
    QString error;
    const ArgumentRow& row = GetParam();
    ASSERT_EQ(ParseArguments(row.arguments, parsed, error), row.accepted) << error.toStdString();
    if (!row.accepted) {
        // "--shard" is also the start of "--shards", so this check accepts an error that names
        // either option.
        EXPECT_TRUE(error.contains("--shard")) << error.toStdString();
        return;
    }
    EXPECT_EQ(parsed.shardIndex, row.index);
    EXPECT_EQ(parsed.shardCount, row.count);
    EXPECT_EQ(parsed.shards, row.shards);
}

// The rows probe both edges of K/N: 0/3 and 4/3 are refused while 1/1 is accepted. A missing
// count, a count of 0, words in place of digits, and both options together are refused too.
const ArgumentRow kArgumentRows[] = {
    {"not said", {"run", "a.mp4"}, true, 0, 0, 0},
    {"second of three", {"run", "--shard", "2/3", "a.mp4"}, true, 1, 3, 0},
    {"the only part", {"run", "--shard", "1/1"}, true, 0, 1, 0},
    {"shards", {"run", "--shards", "4"}, true, 0, 0, 4},
    {"part zero", {"run", "--shard", "0/3"}, false, 0, 0, 0},
    {"past the last", {"run", "--shard", "4/3"}, false, 0, 0, 0},
    {"no count", {"run", "--shard", "2/"}, false, 0, 0, 0},
    {"no parts", {"run", "--shard", "1/0"}, false, 0, 0, 0},
    {"words", {"run", "--shard", "two/three"}, false, 0, 0, 0},
    {"too many parts", {"run", "--shards", "100001"}, false, 0, 0, 0},
    {"zero shards", {"run", "--shards", "0"}, false, 0, 0, 0},
    {"both", {"run", "--shard", "1/2", "--shards", "2"}, false, 0, 0, 0},
};

// GoogleTest allows only letters, digits and underscores in a parameter's name and wants each name
// unique, so two rows of one table must not be named alike.
INSTANTIATE_TEST_SUITE_P(Cli, CliShardArgumentsTest, ::testing::ValuesIn(kArgumentRows), RowName());

struct ChoiceRow {
    const char* name;
    QStringList arguments;
    QList<std::pair<QString, QString>> environment;
    bool chosen;
    int index;
    int count;
    const char* said;  // the source, or a part of the error
};

class ShardChoiceTest : public ::testing::TestWithParam<ChoiceRow> {};

TEST_P(ShardChoiceTest, TakesThePartFromTheCommandLineOrTheCluster) {
    const ChoiceRow& row = GetParam();
    Arguments arguments;
    QString error;
    // Parsing has to succeed for every row here, so a refusal expected by the table can only come
    // from ChooseShard. Rows leave out "run", which is added here.
    ASSERT_TRUE(ParseArguments(QStringList{"run"} + row.arguments, arguments, error));
    QProcessEnvironment environment;
    // The environment starts empty and gets the row's variables alone, so a test run that is
    // itself inside a cluster job adds nothing to it.
    for (const auto& [name, value] : row.environment) environment.insert(name, value);
    ShardChoice choice;
    ASSERT_EQ(ChooseShard(arguments, environment, choice, error), row.chosen)
        << error.toStdString();
    if (!row.chosen) {
        // For a refused row said is a piece of the error; for an accepted one it must equal the
        // whole source text, variable order included.
        EXPECT_TRUE(error.contains(row.said)) << error.toStdString();
        return;
    }
    EXPECT_EQ(choice.index, row.index);
    EXPECT_EQ(choice.count, row.count);
    EXPECT_EQ(choice.source, row.said);
}

// With a task count above one the index is the task's place in the array: ID 5 with MIN 4 gives 1
// of 3, and ID 4 with MIN 0 and STEP 2 gives 4 / 2 = 2 of 3. ID 9 with MIN 1 would be place 8 of
// 3, so it is refused. When --shards is given the ID is used as it stands: ID 1 with MIN 1 and
// --shards 3 gives 1, not 0.
const ChoiceRow kChoiceRows[] = {
    {"nothing said: every input", {}, {}, true, 0, 1, ""},
    {"the command line over the cluster",
     {"--shard", "3/4"},
     {{"SLURM_ARRAY_TASK_ID", "0"}, {"SLURM_ARRAY_TASK_COUNT", "2"}},
     true,
     2,
     4,
     "from --shard"},
    {"a Slurm array from 4",
     {},
     {{"SLURM_ARRAY_TASK_ID", "5"}, {"SLURM_ARRAY_TASK_MIN", "4"}, {"SLURM_ARRAY_TASK_COUNT", "3"}},
     true,
     1,
     3,
     "from SLURM_ARRAY_TASK_ID=5, SLURM_ARRAY_TASK_MIN=4, SLURM_ARRAY_TASK_COUNT=3"},
    {"a Slurm array by twos",
     {},
     {{"SLURM_ARRAY_TASK_ID", "4"},
      {"SLURM_ARRAY_TASK_MIN", "0"},
      {"SLURM_ARRAY_TASK_STEP", "2"},
      {"SLURM_ARRAY_TASK_COUNT", "3"}},
     true,
     2,
     3,
     "from SLURM_ARRAY_TASK_ID=4, SLURM_ARRAY_TASK_MIN=0, SLURM_ARRAY_TASK_STEP=2, "
     "SLURM_ARRAY_TASK_COUNT=3"},
    {"a scattered Slurm array",
     {},
     {{"SLURM_ARRAY_TASK_ID", "9"}, {"SLURM_ARRAY_TASK_MIN", "1"}, {"SLURM_ARRAY_TASK_COUNT", "3"}},
     false,
     0,
     0,
     "has no place among 3 tasks"},
    {"a Slurm index that is no number",
     {},
     {{"SLURM_ARRAY_TASK_ID", "x"}, {"SLURM_ARRAY_TASK_COUNT", "3"}},
     false,
     0,
     0,
     "SLURM_ARRAY_TASK_ID=\"x\" is not a whole number"},
    {"an Indexed Job",
     {"--shards", "3"},
     {{"JOB_COMPLETION_INDEX", "2"}},
     true,
     2,
     3,
     "from JOB_COMPLETION_INDEX=2 and --shards 3"},
    {"one Slurm task submitted again on its own",
     {"--shards", "3"},
     {{"SLURM_ARRAY_TASK_ID", "1"}, {"SLURM_ARRAY_TASK_MIN", "1"}, {"SLURM_ARRAY_TASK_COUNT", "1"}},
     true,
     1,
     3,
     "from SLURM_ARRAY_TASK_ID=1 and --shards 3"},
    {"an index past the parts",
     {"--shards", "3"},
     {{"JOB_COMPLETION_INDEX", "3"}},
     false,
     0,
     0,
     "JOB_COMPLETION_INDEX=3 is not below --shards 3"},
    {"shards without an index", {"--shards", "3"}, {}, false, 0, 0, "elsewhere say --shard K/N"},
    {"an Indexed Job without shards",
     {},
     {{"JOB_COMPLETION_INDEX", "0"}},
     false,
     0,
     0,
     "say how many parts with --shards N"},
};

INSTANTIATE_TEST_SUITE_P(Cli, ShardChoiceTest, ::testing::ValuesIn(kChoiceRows), RowName());

}  // namespace
