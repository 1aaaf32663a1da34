/*
 * Checks, by plain calls without a batch or an encoder, how progress counts and microsecond times
 * become percentages, clock texts and the wording of the summary. The rows and numbers fix the
 * edges: rounding, missing totals, unknown remaining time and texts too long for the window.
 */
#include "batch/batch_progress.h"

#include <gtest/gtest.h>

#include "support/table_rows.h"

namespace {

constexpr int64_t kSecond = 1000000;

struct DurationCase {
    const char* name;
    int64_t time;
    const char* text;
};

class FormatDurationTest : public ::testing::TestWithParam<DurationCase> {};

TEST_P(FormatDurationTest, PrintsHoursMinutesSeconds) {
    EXPECT_EQ(FormatDuration(GetParam().time), GetParam().text);
}

const DurationCase kDurations[] = {
    {"zero", 0, "00:00:00"},
    {"a part of a second is dropped", kSecond - 1, "00:00:00"},
    {"three minutes", 180 * kSecond, "00:03:00"},
    {"one of each", 3661 * kSecond, "01:01:01"},
    {"hours are not wrapped", 100 * 3600 * kSecond, "100:00:00"},
};

INSTANTIATE_TEST_SUITE_P(Batch, FormatDurationTest, ::testing::ValuesIn(kDurations), RowName());

TEST(BatchProgressTest, JobPercentRoundsTiesToEvenAndNeedsATotal) {
    // A tie goes to the even neighbour, so 12.5 drops to 12 while 37.5 rises to 38; rounding
    // halves up would give 13 for the first.
    EXPECT_EQ(JobPercent(1, 8), 12);  // 12.5
    EXPECT_EQ(JobPercent(3, 8), 38);  // 37.5
    EXPECT_EQ(JobPercent(5, 10), 50);
    EXPECT_EQ(JobPercent(-1, 10), -10);
    // A total of zero or less has no percentage, and the empty optional keeps that apart from a
    // real 0 %.
    EXPECT_EQ(JobPercent(5, 0), std::nullopt);
    EXPECT_EQ(JobPercent(5, -3), std::nullopt);
}

TEST(BatchProgressTest, OverallPercentOfThreeJobs) {
    EXPECT_EQ(OverallPercent(50, 1, 3), 50);  // 16.67 + 33.33
    EXPECT_EQ(OverallPercent(0, 0, 3), 0);
    // The second argument counts the jobs before this one: 100 / 3 for the last job plus 2 x 100 /
    // 3 for the others is 100.
    EXPECT_EQ(OverallPercent(100, 2, 3), 100);
    EXPECT_EQ(OverallPercent(25, 0, 2), 12);  // 12.5 to even
}

TEST(BatchProgressTest, RemainingTimeEstimate) {
    // 60 s at 25 %: 75 / 25 x 60 s.
    const int64_t estimate = RemainingEstimate(25, 100, 60 * kSecond, 0);
    EXPECT_EQ(estimate, 180 * kSecond);
    EXPECT_EQ(RemainingText(estimate), "00:03:00");
    // No progress yet: unbounded, shown as unknown.
    EXPECT_LT(RemainingEstimate(0, 100, 5 * kSecond, 0), 0);
    // A negative estimate means unknown, so an unbounded result can go straight into the text.
    EXPECT_EQ(RemainingText(-1), "??:??:??");
    // Once the gauge is full the last estimate stays.
    EXPECT_EQ(RemainingEstimate(100, 100, 90 * kSecond, 7 * kSecond), 7 * kSecond);
}

TEST(BatchProgressTest, ClipTextIsFoldedTo63Characters) {
    EXPECT_EQ(CurrentClipText(0, 3, "/v/clip_(new).avi"), "Current Clip [1/3]: /v/clip_(new).avi");
    const QString folded =
        CurrentClipText(1, 3, "/home/someone/Videos/holiday/2009/summer/beach_(new).avi");
    // Middle folders give way to ".." and the file name stays whole. This text has 59 characters;
    // keeping "/holiday" too would make 67, over the limit of 63.
    EXPECT_EQ(folded, "Current Clip [2/3]: /home/someone/Videos/../beach_(new).avi");
    const QString cut = CurrentClipText(0, 1, "/" + QString(80, 'x') + ".avi");
    // 63 characters are kept and the two dots that mark the cut come on top, hence 65.
    EXPECT_EQ(cut.size(), 65);
    EXPECT_TRUE(cut.startsWith("Current Clip [1/1]: /xxx"));
    EXPECT_TRUE(cut.endsWith(".."));
    // The count's "/" is no folder separator: a long name keeps "[1/3]".
    const QString longName = CurrentClipText(
        0, 3, "/home/user/Videos/Out/a_long_video_file_name_of_some_length_(new).mp4");
    EXPECT_TRUE(longName.startsWith("Current Clip [1/3]: /")) << longName.toStdString();
    EXPECT_LE(longName.size(), 65);
}

TEST(BatchProgressTest, FailureSummaryWording) {
    EXPECT_EQ(FailureSummaryLine(0), "");
    EXPECT_EQ(FailureSummaryLine(1), "Please note: there is 1 file conversion failed.");
    EXPECT_EQ(FailureSummaryLine(2), "Please note: there are 2 files conversion failed.");
}

}  // namespace
