#include "cli/progress_figures.h"

#include <gtest/gtest.h>

#include "support/table_rows.h"

// The figures of a progress line and their wording.
namespace {

struct FiguresRow {
    const char* name;
    ProgressSample sample;
    ProgressFigures figures;
};

class ProgressFiguresTest : public ::testing::TestWithParam<FiguresRow> {};

TEST_P(ProgressFiguresTest, WorksOutTheFigures) {
    const ProgressFigures figures = FiguresOf(GetParam().sample);
    const ProgressFigures& expected = GetParam().figures;
    EXPECT_EQ(figures.percent, expected.percent);
    EXPECT_DOUBLE_EQ(figures.framesPerSecond, expected.framesPerSecond);
    EXPECT_DOUBLE_EQ(figures.speed, expected.speed);
    EXPECT_EQ(figures.jobLeftUs, expected.jobLeftUs);
    EXPECT_EQ(figures.batchLeftUs, expected.batchLeftUs);
}

// Sample: position, total, job wall time, done before, batch wall time, later, frame rate,
// jobs beside.
// Figures: percent, fps, speed, job left, batch left.
const FiguresRow kFiguresRows[] = {
    {"at the start", {0, 10'000'000, 0, 0, 0, 0, 25}, {0, 0, 0, -1, -1}},
    // 4 s of a 10 s input in 2 s: twice real time, 50 frames a second at 25 fps, 3 s to go.
    {"one job",
     {4'000'000, 10'000'000, 2'000'000, 0, 2'000'000, 0, 25},
     {40, 50, 2, 3'000'000, 3'000'000}},
    // The batch went through 20 s of input in 10 s: the 6 s of later input take 3 s more.
    {"second of three",
     {4'000'000, 10'000'000, 2'000'000, 16'000'000, 10'000'000, 6'000'000, 30},
     {40, 60, 2, 3'000'000, 6'000'000}},
    {"percent rounded down",
     {9'990'000, 10'000'000, 9'990'000, 0, 9'990'000, 0, 0},
     {99, 0, 1, 10'000, 10'000}},
    {"no frame rate",
     {5'000'000, 10'000'000, 10'000'000, 0, 10'000'000, 0, 0},
     {50, 0, 0.5, 10'000'000, 10'000'000}},
    {"unknown length", {5'000'000, 0, 2'500'000, 0, 2'500'000, 0, 25}, {-1, 50, 2, -1, -1}},
    {"later length unknown",
     {5'000'000, 10'000'000, 5'000'000, 0, 5'000'000, -1, 25},
     {50, 25, 1, 5'000'000, -1}},
    // Two jobs side by side: 8 s of input done in 2 s all told, 6 s left here and 10 s in the
    // other: 16 s at 4x.
    {"beside another job",
     {4'000'000, 10'000'000, 2'000'000, 4'000'000, 2'000'000, 10'000'000, 25, 1},
     {40, 50, 2, 3'000'000, 4'000'000}},
    // The batch's speed can not bring the batch's end before this job's.
    {"beside a job that is nearly done",
     {1'000'000, 10'000'000, 2'000'000, 19'000'000, 2'000'000, 0, 0, 1},
     {10, 0, 0.5, 18'000'000, 18'000'000}},
    {"past the end", {12'000'000, 10'000'000, 6'000'000, 0, 6'000'000, 0, 0}, {100, 0, 2, 0, 0}},
};

INSTANTIATE_TEST_SUITE_P(Cli, ProgressFiguresTest, ::testing::ValuesIn(kFiguresRows), RowName());

struct TextRow {
    const char* name;
    int task, taskCount;
    const char* file;
    ProgressFigures figures;
    const char* text;
};

class ProgressTextTest : public ::testing::TestWithParam<TextRow> {};

TEST_P(ProgressTextTest, SaysWhatIsKnown) {
    const TextRow& row = GetParam();
    EXPECT_EQ(ProgressText(row.task, row.taskCount, row.file, row.figures), row.text);
}

const TextRow kTextRows[] = {
    {"everything",
     1,
     3,
     "clip.mp4",
     {42, 118.4, 4.74, 12'000'000, 100'000'000},
     "[2/3] clip.mp4  42 %  118 fps  4.7x  00:00:12 left, batch 00:01:40"},
    {"one job has no batch part",
     0,
     1,
     "clip.mp4",
     {42, 118, 4.7, 12'000'000, 12'000'000},
     "[1/1] clip.mp4  42 %  118 fps  4.7x  00:00:12 left"},
    {"nothing known yet", 0, 2, "clip.mp4", {0, 0, 0, -1, -1}, "[1/2] clip.mp4  0 %"},
    {"slow and without frame rate",
     0,
     2,
     "clip.mp4",
     {7, 0, 0.26, 3'723'000'000, -1},
     "[1/2] clip.mp4  7 %  0.3x  01:02:03 left, batch ??:??:??"},
    {"long name shortened in the middle",
     0,
     1,
     "a_very_long_name_of_a_holiday_video_from_the_beach.mp4",
     {-1, 9.5, 12, -1, -1},
     "[1/1] a_very_long_na...m_the_beach.mp4  9.5 fps  12x"},
};

INSTANTIATE_TEST_SUITE_P(Cli, ProgressTextTest, ::testing::ValuesIn(kTextRows), RowName());

}  // namespace
