/*
 * Drives RunProgress through whole runs by hand: Start, then reports of position and time for each
 * job, then JobEnded, and compares what reaches the ErrorStream. Times are passed in and no clock
 * is read, so speeds and times left come out the same on each run. One fixture runs its jobs one
 * after another, the other two at a time. Each keeps the files whose frame rate was asked for and
 * the total of input done, for the tests to check after the run.
 */
#include "cli/run_progress.h"

#include <gtest/gtest.h>

#include <QTextStream>

#include "cli/error_stream.h"

// A run's progress fed with made-up reports and clock readings.
namespace {

// Positions, lengths and clock readings are all in microseconds.
constexpr int64_t kSecond = 1'000'000;

// nowUs is the run's clock, not the job's: the second job starts at 5 s, not at 0.
struct Report {
    int task;
    int64_t positionUs;
    int64_t nowUs;
};

class RunProgressTest : public ::testing::Test {
protected:
    // Two 10 s jobs at 25 frames a second; the second ends without reaching 100 % in a report.
    QString Follow(bool terminal, bool shown = true) {
        QString text;
        QTextStream stream(&text);
        {
            // Closed before the text is returned, so the clearing of a terminal's status line is
            // part of what the tests see.
            ErrorStream errors(stream, terminal);
            RunProgress progress(errors, {{"/in/a.mp4", 10 * kSecond}, {"/in/b.mp4", 10 * kSecond}},
                                 shown, [this](const QString& file) {
                                     asked.append(file);
                                     return 25.0;
                                 });
            progress.Start(0);
            // Plain output skips the report at 5 %, as no new tenth was reached. The one at 12 %
            // is written as 10 %, but its other figures are exact: 1.2 s done in 1 s is 1.2x, the
            // 8.8 s left take 7.3 s, and with the next job's 10 s the batch takes 15.6 s. The jump
            // to 37 % passes two tenths and gives one line, 30 %.
            for (const Report& report :
                 std::initializer_list<Report>{{0, 0, 0},
                                               {0, kSecond / 2, kSecond / 2},
                                               {0, 1'200'000, kSecond},
                                               {0, 3'700'000, 2 * kSecond},
                                               {0, 10 * kSecond, 5 * kSecond}}) {
                progress.Report(report.task, report.positionUs, 10 * kSecond, report.nowUs);
            }
            progress.JobEnded(0, true, 5 * kSecond);
            progress.Report(1, 0, 10 * kSecond, 5 * kSecond);
            progress.Report(1, 9 * kSecond, 10 * kSecond, 8 * kSecond);
            // The last report stopped at 9 s. Ending the job counts its full 10 s, in 5 s of its
            // own time, which gives the 2.0x of the last line and the 20 s total.
            progress.JobEnded(1, true, 10 * kSecond);
            inputDoneUs = progress.InputDoneUs();
        }
        stream.flush();
        return text;
    }

    // In the order asked; one entry per job shows that the rate is fetched once and kept for the
    // later reports.
    QStringList asked;
    int64_t inputDoneUs = 0;
};

TEST_F(RunProgressTest, PlainLinesAtTheTenthsEachReportPassed) {
    EXPECT_EQ(Follow(false).split('\n', Qt::SkipEmptyParts),
              (QStringList{
                  "[1/2] a.mp4  0 %",
                  "[1/2] a.mp4  10 %  30 fps  1.2x  00:00:07 left, batch 00:00:15",
                  "[1/2] a.mp4  30 %  46 fps  1.9x  00:00:03 left, batch 00:00:08",
                  "[1/2] a.mp4  100 %  50 fps  2.0x  00:00:00 left, batch 00:00:05",
                  "[2/2] b.mp4  0 %",
                  "[2/2] b.mp4  90 %  75 fps  3.0x  00:00:00 left, batch 00:00:00",
                  // Written when the job ends, as no report said 100 %.
                  "[2/2] b.mp4  100 %  50 fps  2.0x  00:00:00 left, batch 00:00:00",
              }));
    EXPECT_EQ(asked, (QStringList{"/in/a.mp4", "/in/b.mp4"}));
    EXPECT_EQ(inputDoneUs, 20 * kSecond);
}

TEST_F(RunProgressTest, ATerminalGetsEveryReportInPlace) {
    const QString text = Follow(true);
    // Seven reports each rewrite the line, and one clearing at the end makes eight.
    EXPECT_EQ(text.count('\r'), 8) << text.toStdString();
    EXPECT_FALSE(text.contains('\n'));
    // The report that plain output skips: 0.5 s done in 0.5 s is 1.0x, which leaves 9.5 s here and
    // 19.5 s for the batch, both rounded down.
    EXPECT_TRUE(
        text.contains("\r[1/2] a.mp4  5 %  25 fps  1.0x  00:00:09 left, batch 00:00:19\x1b[K"))
        << text.toStdString();
}

TEST_F(RunProgressTest, HiddenProgressWritesNothingAndAsksNoFrameRate) {
    EXPECT_EQ(Follow(false, false), "");
    EXPECT_TRUE(asked.isEmpty());
    // The input done is counted even when nothing is shown.
    EXPECT_EQ(inputDoneUs, 20 * kSecond);
}

// Two 10 s jobs side by side, then a third that begins when the first ends. Each job's lines
// are its own; the batch's time left counts every job at the batch's speed.
class RunProgressBesideTest : public ::testing::Test {
protected:
    QString Follow(bool terminal) {
        QString text;
        QTextStream stream(&text);
        {
            ErrorStream errors(stream, terminal);
            RunProgress progress(errors,
                                 {{"/in/a.mp4", 10 * kSecond},
                                  {"/in/b.mp4", 10 * kSecond},
                                  {"/in/c.mp4", 4 * kSecond}},
                                 true, [this](const QString& file) {
                                     asked.append(file);
                                     return 25.0;
                                 });
            // The second argument is the number of jobs that run side by side.
            progress.Start(0, 2);
            progress.Report(0, 0, 10 * kSecond, 0);
            progress.Report(1, 0, 10 * kSecond, 0);
            progress.Report(0, 5 * kSecond, 10 * kSecond, 2 * kSecond);
            progress.Report(1, 2 * kSecond, 10 * kSecond, 2 * kSecond);
            progress.JobEnded(0, true, 4 * kSecond);
            // The third job's own time starts here, at 4 s, so its 4 s of input done by 6 s make
            // 2.0x.
            progress.Report(2, 0, 4 * kSecond, 4 * kSecond);
            progress.Report(1, 6 * kSecond, 10 * kSecond, 5 * kSecond);
            progress.Report(2, 4 * kSecond, 4 * kSecond, 6 * kSecond);
            progress.JobEnded(2, true, 6 * kSecond);
            // Jobs may end out of order: the third is done before the second.
            progress.JobEnded(1, true, 8 * kSecond);
            inputDoneUs = progress.InputDoneUs();
        }
        stream.flush();
        return text;
    }

    QStringList asked;
    int64_t inputDoneUs = 0;
};

TEST_F(RunProgressBesideTest, PlainLinesFollowEachJob) {
    // In b's first line with figures, 7 s of input are done in 2 s, so the 17 s left would take
    // 4.8 s at the batch's 3.5x. b alone needs 8 s more, so the batch shows 8 too.
    EXPECT_EQ(Follow(false).split('\n', Qt::SkipEmptyParts),
              (QStringList{
                  "[1/3] a.mp4  0 %",
                  "[2/3] b.mp4  0 %",
                  // 5 s of a and nothing yet of b in 2 s: the 19 s left go at 2.5x.
                  "[1/3] a.mp4  50 %  63 fps  2.5x  00:00:02 left, batch 00:00:07",
                  // The batch can not end before this job does.
                  "[2/3] b.mp4  20 %  25 fps  1.0x  00:00:08 left, batch 00:00:08",
                  "[1/3] a.mp4  100 %  63 fps  2.5x  00:00:00 left, batch 00:00:04",
                  "[3/3] c.mp4  0 %",
                  "[2/3] b.mp4  60 %  30 fps  1.2x  00:00:03 left, batch 00:00:03",
                  "[3/3] c.mp4  100 %  50 fps  2.0x  00:00:00 left, batch 00:00:01",
                  "[2/3] b.mp4  100 %  31 fps  1.3x  00:00:00 left, batch 00:00:00",
              }));
    EXPECT_EQ(asked, (QStringList{"/in/a.mp4", "/in/b.mp4", "/in/c.mp4"}));
    EXPECT_EQ(inputDoneUs, 24 * kSecond);
}

TEST_F(RunProgressBesideTest, ATerminalShowsTheOldestRunningJob) {
    const QString text = Follow(true);
    const QString clear = QStringLiteral("\x1b[K");
    // Seven reports give seven lines, whichever job they are about; JobEnded draws none. b takes
    // the line over at c's first report: its 2 s are now measured against 4 s, hence 0.5x and 16 s
    // left. At c's last report b still stands at 60 %, but its time has gone on to 6 s, so its
    // speed drops from 1.2x to 1.0x.
    EXPECT_EQ(
        text.split('\r', Qt::SkipEmptyParts),
        (QStringList{
            "[1/3] a.mp4  0 %  +1 running" + clear,
            "[1/3] a.mp4  0 %  +1 running" + clear,
            "[1/3] a.mp4  50 %  63 fps  2.5x  00:00:02 left, batch 00:00:07  +1 running" + clear,
            // b's report: a's line again, with what b did counted in the batch.
            "[1/3] a.mp4  50 %  63 fps  2.5x  00:00:02 left, batch 00:00:04  +1 running" + clear,
            // a ended: b, begun first of those left, takes the line over.
            "[2/3] b.mp4  20 %  13 fps  0.5x  00:00:16 left, batch 00:00:16  +1 running" + clear,
            "[2/3] b.mp4  60 %  30 fps  1.2x  00:00:03 left, batch 00:00:03  +1 running" + clear,
            "[2/3] b.mp4  60 %  25 fps  1.0x  00:00:04 left, batch 00:00:04  +1 running" + clear,
            clear,
        }));
}

}  // namespace
