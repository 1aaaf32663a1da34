/*
 * Checks how the job list keeps its selection while jobs are removed or selected, how it
 * recognises duplicates, and how a name report is cut short. Jobs here carry nothing but a file
 * name, and most tests start from the list a, b, c.
 */
#include "batch/job_list.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<TList_item> Job(const QString& name) {
    auto item = std::make_unique<TList_item>();
    item->FileName = name;
    return item;
}

JobList ThreeJobs() {
    JobList jobs;
    for (const char* name : {"a", "b", "c"}) jobs.Append(Job(name));
    return jobs;
}

TEST(JobListTest, RemovingTheSelectedJobMovesTheSelection) {
    struct Case {
        int selected;
        int expectedSelection;
        const char* expectedName;
    };
    // Removing the last job (2) moves the selection back to 1. Removing 0 or 1 keeps the index,
    // which now holds the job that slid down: b at 0, c at 1.
    const Case cases[] = {{2, 1, "b"}, {0, 0, "b"}, {1, 1, "c"}};
    for (const Case& c : cases) {
        JobList jobs = ThreeJobs();
        jobs.Select(c.selected);
        ASSERT_TRUE(jobs.RemoveSelected());
        EXPECT_EQ(jobs.Count(), 2);
        EXPECT_EQ(jobs.SelectedJob(), c.expectedSelection) << "removed " << c.selected;
        EXPECT_EQ(jobs.At(c.expectedSelection).FileName, c.expectedName);
        EXPECT_TRUE(jobs.At(c.expectedSelection).Selected);
    }
}

TEST(JobListTest, RemovingTheOnlyJobLeavesNoSelection) {
    JobList jobs;
    EXPECT_FALSE(jobs.RemoveSelected());
    jobs.Append(Job("a"));
    jobs.Select(0);
    EXPECT_TRUE(jobs.RemoveSelected());
    EXPECT_TRUE(jobs.IsEmpty());
    EXPECT_EQ(jobs.SelectedJob(), -1);
}

TEST(JobListTest, DuplicateCheckIsExactAndCaseSensitive) {
    JobList jobs = ThreeJobs();
    EXPECT_TRUE(jobs.Contains("b"));
    EXPECT_FALSE(jobs.Contains("B"));
    EXPECT_FALSE(jobs.Contains("b "));
}

TEST(JobListTest, SelectingKeepsExactlyOneJobSelected) {
    JobList jobs = ThreeJobs();
    jobs.Select(0);
    jobs.Select(2);
    EXPECT_FALSE(jobs.At(0).Selected);
    EXPECT_TRUE(jobs.At(2).Selected);
    // The last index is 2, so 3 is out of range and the selection stays as it was.
    jobs.Select(3);
    EXPECT_EQ(jobs.SelectedJob(), 2);
}

TEST(JobListTest, MessagesCountEveryNameButListNine) {
    NameReport report;
    EXPECT_TRUE(UnrecognisedMessage(report).isEmpty());
    EXPECT_TRUE(DuplicateMessage(report).isEmpty());
    // Eleven names go in: the count reaches 11, while the list stops after the ninth and ends in
    // dots.
    for (int i = 1; i <= 11; ++i) report.Add(QString::number(i));
    EXPECT_EQ(report.count, 11);
    EXPECT_EQ(report.list, "\n\n1\n2\n3\n4\n5\n6\n7\n8\n9\n......");
}

}  // namespace
