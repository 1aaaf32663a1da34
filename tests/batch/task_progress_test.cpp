/*
 * Feeds TaskProgress reports and ends of tasks and checks which task is shown and how far the
 * whole batch is. The running task with the lowest index is the one shown, and the overall figure
 * is the mean over all tasks of the batch, with an ended task counting as 100. Tables hold the
 * mixed orders, and a loop compares the plain one-after-another case with OverallPercent.
 */
#include "batch/task_progress.h"

#include <gtest/gtest.h>

#include <vector>

#include "batch/batch_progress.h"
#include "support/table_rows.h"

namespace {

// Outside 0 to 100, so it can not be taken for a percentage.
constexpr int kEnds = -1;

// One report (a percentage) or one end (kEnds), and what the window shows after it.
struct Step {
    int task;
    int percent;
    // -1 when no task runs; the percentage shown is then 0.
    int shownTask;
    int shownPercent;
    int overallPercent;
};

struct SequenceRow {
    const char* name;
    int taskCount;
    std::vector<Step> steps;
};

class TaskProgressSequenceTest : public ::testing::TestWithParam<SequenceRow> {};

TEST_P(TaskProgressSequenceTest, ShowsTheOldestRunningTaskAndEveryTasksShare) {
    const SequenceRow& row = GetParam();
    TaskProgress progress;
    for (size_t i = 0; i < row.steps.size(); ++i) {
        const Step& step = row.steps[i];
        SCOPED_TRACE(testing::Message() << "step " << i + 1 << ": task " << step.task);
        if (step.percent == kEnds)
            progress.End(step.task);
        else
            progress.Report(step.task, step.percent);
        EXPECT_EQ(progress.ShownTask(), step.shownTask);
        EXPECT_EQ(progress.PercentOf(progress.ShownTask()), step.shownPercent);
        EXPECT_EQ(progress.OverallPercent(row.taskCount), step.overallPercent);
    }
}

// In the third sequence, after task 1 ends, task 0 stands at 10: (10 + 100 + 0) / 3 = 36.67, shown
// as 37. Exact halves go to the even number.
const SequenceRow kSequences[] = {
    {"OneAtATime",
     3,
     {{0, 50, 0, 50, 17},
      {0, 100, 0, 100, 33},
      {0, kEnds, -1, 0, 33},
      {1, 40, 1, 40, 47},
      {1, kEnds, -1, 0, 67},
      {2, 10, 2, 10, 70}}},
    {"TwoAtOnceTheNewerReportsFirst",
     4,
     {{1, 20, 1, 20, 5},
      {0, 10, 0, 10, 8},  // 7.5 to even
      {1, 60, 0, 10, 18},
      {0, 30, 0, 30, 22}}},  // 22.5 to even
    {"TheNewerEndsFirstAndTheNextStartsBesideTheOldest",
     3,
     {{0, 10, 0, 10, 3},
      {1, 50, 0, 10, 20},
      {1, kEnds, 0, 10, 37},
      {2, 30, 0, 10, 47},
      {0, kEnds, 2, 30, 77},
      {2, 90, 2, 90, 97}}},
    {"ThreeAtOnceEndInReverse",
     3,
     {{0, 10, 0, 10, 3},
      {1, 20, 0, 10, 10},
      {2, 30, 0, 10, 20},
      {2, kEnds, 0, 10, 43},
      {1, kEnds, 0, 10, 70},
      {0, kEnds, -1, 0, 100}}},
    {"ALateReportOfAnEndedTaskIsLeftOut",
     2,
     {{0, 40, 0, 40, 20}, {0, kEnds, -1, 0, 50}, {0, 45, -1, 0, 50}, {1, 10, 1, 10, 55}}},
};

INSTANTIATE_TEST_SUITE_P(Reports, TaskProgressSequenceTest, ::testing::ValuesIn(kSequences),
                         RowName());

TEST(TaskProgressTest, OneTaskAtATimeGivesTheFiguresOfThePlainSequence) {
    for (int count = 1; count <= 8; ++count) {
        for (int task = 0; task < count; ++task) {
            for (int percent = 0; percent <= 100; ++percent) {
                // A new object for each percentage, so no figure leans on an earlier report.
                TaskProgress progress;
                for (int before = 0; before < task; ++before) {
                    progress.Report(before, 100);
                    progress.End(before);
                }
                // A first report of 0 is accepted too and makes the task the shown one.
                ASSERT_TRUE(progress.Report(task, percent));
                ASSERT_EQ(progress.ShownTask(), task);
                ASSERT_EQ(progress.OverallPercent(count), OverallPercent(percent, task, count))
                    << count << " tasks, task " << task << " at " << percent << " %";
            }
        }
    }
}

struct EndRow {
    const char* name;
    std::vector<int> running;
    int ending;
    bool shown;
};

class TaskProgressEndTest : public ::testing::TestWithParam<EndRow> {};

// EndIsShown is asked after End. With 2, 3 and 4 running, the end of 3 is not shown because 2
// still runs.
TEST_P(TaskProgressEndTest, AnEndIsShownUnlessAnOlderTaskStillRuns) {
    const EndRow& row = GetParam();
    TaskProgress progress;
    for (int task : row.running) progress.Report(task, 50);
    progress.End(row.ending);
    EXPECT_EQ(progress.EndIsShown(row.ending), row.shown);
}

const EndRow kEndRows[] = {
    {"TheOnlyTask", {0}, 0, true},           {"TheOldestOfTwo", {0, 1}, 0, true},
    {"TheNewerOfTwo", {0, 1}, 1, false},     {"TheMiddleOfThree", {2, 3, 4}, 3, false},
    {"ATaskThatNeverReported", {}, 1, true},
};

INSTANTIATE_TEST_SUITE_P(Ends, TaskProgressEndTest, ::testing::ValuesIn(kEndRows), RowName());

TEST(TaskProgressTest, ClearingStartsANewBatch) {
    TaskProgress progress;
    progress.Report(0, 70);
    // Task 1 ends without a report. Without Clear, its later report would be left out as one of an
    // ended task.
    progress.End(1);
    progress.Clear();
    EXPECT_EQ(progress.ShownTask(), -1);
    EXPECT_EQ(progress.OverallPercent(2), 0);
    // A task that ended in the batch before runs again in the next one.
    EXPECT_TRUE(progress.Report(1, 10));
    EXPECT_EQ(progress.ShownTask(), 1);
}

TEST(TaskProgressTest, ANegativeIndexIsNoTask) {
    TaskProgress progress;
    EXPECT_FALSE(progress.Report(-1, 50));
    // Must not count as a finished task: in a batch of one that would give 100 instead of 0.
    progress.End(-1);
    EXPECT_EQ(progress.ShownTask(), -1);
    EXPECT_EQ(progress.OverallPercent(1), 0);
}

}  // namespace
