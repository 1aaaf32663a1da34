/*
 * Checks the closing lines of a run at two levels. The table of tallies goes straight to
 * SummaryLines and compares the whole list of lines, so counts, times and wording are exact. The
 * second test runs the tool on one clip that must fail and one that must succeed, and looks for
 * the same kind of lines at the end of the error stream; there it compares only beginnings, since
 * the time taken and the picture's size are not fixed.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include "cli/run_summary.h"
#include "cli_run.h"
#include "support/table_rows.h"
#include "support/test_clips.h"

// The lines that close a run: how many jobs finished and failed, each failure with its reason,
// the time taken and the speed against real time; for a run a signal stopped, also what was
// stopped, what was kept of it and what never started.
namespace {

using test_clips::Clip;

// One tally, the verbosity it is told at, and the full list of lines expected, in order. An empty
// list means that the run closes without a word.
struct SummaryRow {
    const char* name;
    RunTally tally;
    Verbosity verbosity;
    QStringList lines;
};

class RunSummaryTest : public ::testing::TestWithParam<SummaryRow> {};

TEST_P(RunSummaryTest, SaysHowTheRunWent) {
    EXPECT_EQ(SummaryLines(GetParam().tally, GetParam().verbosity), GetParam().lines);
}

// Jobs, finished, failures, wall time, input time, the interruption, the stopped jobs, the
// outputs that fell short.
const RunTally kAllFinished{3, 3, {}, 14'000'000, 42'000'000, {}, {}, {}};
// 61.5 s is shown as 00:01:01, so part of a second is dropped, not rounded up. The speed is input
// time over wall time: 6.15 / 61.5 = 0.1x.
const RunTally kOneFailed{
    3, 2, {{"/in/b.mp4", "Cannot open the output"}}, 61'500'000, 6'150'000, {}, {}, {}};
// Both times are zero, so there is no speed to work out and the line ends after the time.
const RunTally kNothingDone{1, 0, {{"a.mp4", "Out of memory"}}, 0, 0, {}, {}, {}};
// Jobs that never started are not stored but follow from the rest: 3 jobs - 1 finished - 0 failed
// - 1 stopped = 1.
const RunTally kStoppedMidJob{
    3, 1, {}, 2'000'000, 6'000'000, "SIGINT", {{"/in/b.mp4", "/out/b_(new).mp4"}}, {}};
// An empty output name for a stopped job means that no part of it was kept, and the line says so
// instead of naming a file.
const RunTally kStoppedBeforeWriting{2, 0, {}, 0, 0, "SIGHUP", {{"/in/a.mp4", ""}}, {}};
// An output that falls short still counts as finished: the line reads 2 finished (1 with
// warnings), and 0 failed.
const RunTally kOneShort{
    2,         2,  {}, 4'000'000,
    8'000'000, {}, {}, {{"/in/a.mp4", "The output ends at 00:00:14 of the input's 00:00:30"}}};
// Two jobs at once can be stopped in different states, one with a part kept and one with nothing,
// and each gets its own line. Not started: 4 - 1 - 0 - 2 = 1.
const RunTally kStoppedTwoAtOnce{4,
                                 1,
                                 {},
                                 2'000'000,
                                 8'000'000,
                                 "SIGINT",
                                 {{"/in/b.mp4", "/out/b_(new).mp4"}, {"/in/c.mp4", ""}},
                                 {}};
// The signal is set but no job was running, so the line still has to say 0 stopped; 4 - 1 - 1 - 0
// leaves 2 not started.
const RunTally kStoppedBetweenJobs{4, 1, {{"/in/a.mp4", "no such file"}}, 0, 0, "SIGTERM", {}, {}};

// The counts line comes first, then the failed, warning or stopped jobs, and the interruption
// last. Some tallies are used at two verbosities: quiet prints nothing when all went well, keeps
// only "1 of 3 failed" and the reasons on a failure, and when stopped moves the count into the
// interruption line.
const SummaryRow kSummaryRows[] = {
    {"all finished",
     kAllFinished,
     Verbosity::kNormal,
     {"3 finished, 0 failed in 00:00:14, 3.0x real time"}},
    {"one failed",
     kOneFailed,
     Verbosity::kVerbose,
     {"2 finished, 1 failed in 00:01:01, 0.1x real time",
      "failed: /in/b.mp4: Cannot open the output"}},
    {"no speed without input time",
     kNothingDone,
     Verbosity::kNormal,
     {"0 finished, 1 failed in 00:00:00", "failed: a.mp4: Out of memory"}},
    {"quiet and all finished", kAllFinished, Verbosity::kQuiet, {}},
    {"an output short of its input",
     kOneShort,
     Verbosity::kNormal,
     {"2 finished (1 with warnings), 0 failed in 00:00:04, 2.0x real time",
      "warning: /in/a.mp4: The output ends at 00:00:14 of the input's 00:00:30"}},
    {"quiet with a failure",
     kOneFailed,
     Verbosity::kQuiet,
     {"1 of 3 failed", "failed: /in/b.mp4: Cannot open the output"}},
    {"stopped in the middle of a job",
     kStoppedMidJob,
     Verbosity::kNormal,
     {"1 finished, 0 failed, 1 stopped, 1 not started in 00:00:02, 3.0x real time",
      "stopped: /in/b.mp4: the part done is kept in /out/b_(new).mp4", "interrupted by SIGINT"}},
    {"quiet and stopped",
     kStoppedMidJob,
     Verbosity::kQuiet,
     {"stopped: /in/b.mp4: the part done is kept in /out/b_(new).mp4",
      "interrupted by SIGINT: 1 of 3 finished"}},
    {"stopped before anything was written",
     kStoppedBeforeWriting,
     Verbosity::kNormal,
     {"0 finished, 0 failed, 1 stopped, 1 not started in 00:00:00",
      "stopped: /in/a.mp4: nothing of it was kept", "interrupted by SIGHUP"}},
    {"stopped two jobs running side by side",
     kStoppedTwoAtOnce,
     Verbosity::kNormal,
     {"1 finished, 0 failed, 2 stopped, 1 not started in 00:00:02, 4.0x real time",
      "stopped: /in/b.mp4: the part done is kept in /out/b_(new).mp4",
      "stopped: /in/c.mp4: nothing of it was kept", "interrupted by SIGINT"}},
    {"stopped between jobs",
     kStoppedBetweenJobs,
     Verbosity::kNormal,
     {"1 finished, 1 failed, 0 stopped, 2 not started in 00:00:00",
      "failed: /in/a.mp4: no such file", "interrupted by SIGTERM"}},
};

INSTANTIATE_TEST_SUITE_P(Cli, RunSummaryTest, ::testing::ValuesIn(kSummaryRows), RowName());

// A 720p picture of heavy static comes out of the RealMedia encoder larger than the muxer's
// packets: that job fails with its reason, the next one still runs.
QString StaticClip() {
    // The name is fixed, so the rows of the table share one clip and ffmpeg need not run again for
    // the second.
    const QString path = QDir(test_clips::Folder()).filePath("summary_static_720p.mp4");
    if (QFileInfo::exists(path)) return path;
    QProcess ffmpeg;
    // At 25 pictures a second, 0.2 s is five pictures: quick to make, yet each is full of noise
    // that compresses badly. The low -q:v value keeps that noise in the source clip.
    ffmpeg.start("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i",
                            "testsrc2=size=1280x720:rate=25:duration=0.2", "-vf",
                            "noise=alls=100:allf=t", "-c:v", "mpeg4", "-q:v", "2", path});
    // An empty path stands for failure, and the test stops on it. waitForFinished is also false
    // when ffmpeg could not be started.
    if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitCode() != 0) return {};
    return path;
}

struct FailureRow {
    // Also goes into the name of the output folder, so it has to be fit for a path, and rows must
    // differ for each to have its own folder.
    const char* name;
    QStringList flags;
    const char* counts;  // the line with the numbers begins so
};

class CliSummaryTest : public ::testing::TestWithParam<FailureRow> {};

// The failing clip is given first, so the output of the second one shows that the batch went on
// after the failure.
TEST_P(CliSummaryTest, NamesTheCountsAndEachFailureWithItsReason) {
    const QString input = StaticClip();
    ASSERT_FALSE(input.isEmpty());
    const QString folder =
        QDir(test_clips::Folder()).filePath(QString("summary_%1").arg(GetParam().name));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString project = WriteProject(
        "summary_rm.json", R"({"output": {"ComboBox_format": "RM   (*.rm) RealMedia"}})");
    // The flags follow the inputs and there is no "--" ahead of them, as after one they would be
    // taken for inputs.
    const CliRun run = RunTool(QStringList{"run", "--project", project, "--to-folder", folder,
                                           input, test_clips::PathOf(Clip::Red)} +
                               GetParam().flags);
    // One failed job is enough for exit code 1, even though the other finished.
    EXPECT_EQ(run.exitCode, 1);
    // Standard output names finished outputs only, so the failed job adds no line to it.
    EXPECT_EQ(run.out.split('\n', Qt::SkipEmptyParts).size(), 1) << run.out.toStdString();
    const QStringList lines = run.errors.split('\n', Qt::SkipEmptyParts);
    // The next check reads the line before the last, so there must be at least two.
    ASSERT_GE(lines.size(), 2) << run.errors.toStdString();
    // With one failure and no warnings the stream ends in exactly two lines, the counts and then
    // the failure. Progress or notes may come before them, so they are found from the end.
    EXPECT_TRUE(lines[lines.size() - 2].startsWith(GetParam().counts)) << run.errors.toStdString();
    EXPECT_TRUE(lines.last().startsWith("failed: " + input + ": A picture came out at "))
        << lines.last().toStdString();
    // The failure is also told as it happens, under the job's name.
    EXPECT_TRUE(run.errors.contains("summary_static_720p.mp4: failed: A picture came out at "));
}

// The quiet row goes through the same checks, so --quiet must still tell the failure both when it
// happens and at the end.
const FailureRow kFailureRows[] = {
    {"normal", {}, "1 finished, 1 failed in "},
    {"quiet", {"--quiet"}, "1 of 2 failed"},
};

INSTANTIATE_TEST_SUITE_P(Cli, CliSummaryTest, ::testing::ValuesIn(kFailureRows), RowName());

}  // namespace
