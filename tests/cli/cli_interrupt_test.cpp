#include <gtest/gtest.h>
#include <signal.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <chrono>

#include "cli_run.h"
#include "stream_probe.h"
#include "support/table_rows.h"
#include "support/test_clips.h"
#include "support/wait_until.h"

// The built program stopped by a real signal while the second of three jobs runs: the first
// output stays, the second is ended properly or not kept at all, the third never starts, no
// temporary file is left, and the exit code tells the signal.
namespace {

// A moving picture with a tone. The second job's clip is the long one, so the signal surely
// comes while it runs.
QString MakeClip(const QString& name, int seconds) {
    return test_clips::MadeWithTool(
        name, QString("-f lavfi -i testsrc2=size=640x360:rate=25:duration=%1 -f lavfi -i "
                      "sine=frequency=440:duration=%1 -c:v mpeg4 -q:v 3 -c:a aac")
                  .arg(seconds));
}

// The test runner's own handling of the signals is not the program's: it starts with the usual
// ones, or with `ignored` ignored, as nohup starts a program.
void StartWithSignals(QProcess& program, int ignored) {
    program.setChildProcessModifier([ignored] {
        sigset_t set;
        sigemptyset(&set);
        for (const int number : {SIGINT, SIGTERM, SIGHUP}) {
            ::signal(number, number == ignored ? SIG_IGN : SIG_DFL);
            sigaddset(&set, number);
        }
        ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
    });
}

struct Batch {
    QTemporaryDir folder;
    QString first, second, third;
    QProcess program;
    QString errors;

    // `jobs` side by side; the first clip is long too when they run side by side, so both
    // surely run when the signal comes.
    bool Start(int ignoredSignal, const QString& jobs = "1") {
        first = jobs == "1" ? MakeClip("first.mp4", 3) : MakeClip("long_first.mp4", 12);
        second = MakeClip("second.mp4", 12);
        third = MakeClip("third.mp4", 3);
        if (first.isEmpty() || second.isEmpty() || third.isEmpty() || !folder.isValid())
            return false;
        const QString project = WriteProject(
            "interrupt.json",
            R"({"output": {"ComboBox_format": "MP4  (*.mp4) Optimized for portable device"}})");
        StartWithSignals(program, ignoredSignal);
        program.start(PICTOR_CLI_PROGRAM, {"run", "--project", project, "--to-folder",
                                           folder.path(), "--jobs", jobs, first, second, third});
        return program.waitForStarted(60000);
    }
    // Waits, with a bound only a hung program meets, for the second job's first progress line.
    bool SecondJobRuns() { return Says("[2/3] second.mp4  "); }
    // Waits likewise for `text` on the error stream while the program runs.
    bool Says(const QString& text) {
        return WaitUntil(
                   [this, &text] {
                       errors += QString::fromUtf8(program.readAllStandardError());
                       return errors.contains(text) || program.state() == QProcess::NotRunning;
                   },
                   std::chrono::seconds(60)) &&
               program.state() == QProcess::Running;
    }
    bool Finish() {
        const bool finished = program.waitForFinished(60000);
        errors += QString::fromUtf8(program.readAllStandardError());
        return finished && program.exitStatus() == QProcess::NormalExit;
    }
    QStringList Names() const {
        return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }
};

struct SignalRow {
    const char* name;
    int signal;
    int exitCode;
};

class CliInterruptTest : public ::testing::TestWithParam<SignalRow> {};

TEST_P(CliInterruptTest, StopsTheRunningJobKeepsTheFinishedAndStartsNoOther) {
    Batch batch;
    ASSERT_TRUE(batch.Start(0));
    ASSERT_TRUE(batch.SecondJobRuns()) << batch.errors.toStdString();
    ASSERT_EQ(::kill(static_cast<pid_t>(batch.program.processId()), GetParam().signal), 0);
    ASSERT_TRUE(batch.Finish()) << batch.errors.toStdString();
    EXPECT_EQ(batch.program.exitCode(), GetParam().exitCode) << batch.errors.toStdString();

    const QString firstOutput = batch.folder.filePath("first_(new).mp4");
    EXPECT_EQ(QString::fromUtf8(batch.program.readAllStandardOutput()), firstOutput + "\n");
    const QStringList names = batch.Names();
    EXPECT_TRUE(names.contains("first_(new).mp4")) << names.join(", ").toStdString();
    for (const QString& name : names) {
        EXPECT_FALSE(name.contains("third")) << name.toStdString();
        EXPECT_FALSE(name.startsWith('.') && name.endsWith(".part")) << name.toStdString();
    }
    // The stopped job's file, when the engine keeps one, is a whole file (stopped early, it
    // may hold no picture yet).
    if (names.contains("second_(new).mp4")) {
        EXPECT_TRUE(stream_probe::Probe(batch.folder.filePath("second_(new).mp4")).readable);
    }
    EXPECT_TRUE(batch.errors.contains("1 finished, 0 failed, 1 stopped, 1 not started in "))
        << batch.errors.toStdString();
    EXPECT_TRUE(batch.errors.endsWith(QString("interrupted by %1\n").arg(GetParam().name)));
}

const SignalRow kSignalRows[] = {
    {"SIGINT", SIGINT, 130},
    {"SIGTERM", SIGTERM, 143},
    {"SIGHUP", SIGHUP, 129},
};

INSTANTIATE_TEST_SUITE_P(Cli, CliInterruptTest, ::testing::ValuesIn(kSignalRows), RowName());

TEST(CliInterruptTest, ASecondSignalEndsAtOnceWithTheSameCode) {
    Batch batch;
    ASSERT_TRUE(batch.Start(0));
    ASSERT_TRUE(batch.SecondJobRuns()) << batch.errors.toStdString();
    const auto pid = static_cast<pid_t>(batch.program.processId());
    ASSERT_EQ(::kill(pid, SIGINT), 0);
    ASSERT_EQ(::kill(pid, SIGINT), 0);
    ASSERT_TRUE(batch.Finish()) << batch.errors.toStdString();
    EXPECT_EQ(batch.program.exitCode(), 130) << batch.errors.toStdString();
    const QStringList names = batch.Names();
    EXPECT_TRUE(names.contains("first_(new).mp4")) << names.join(", ").toStdString();
    for (const QString& name : names) EXPECT_FALSE(name.contains("third")) << name.toStdString();
}

TEST(CliInterruptTest, StopsEveryJobRunningSideBySide) {
    Batch batch;
    ASSERT_TRUE(batch.Start(0, "2"));
    ASSERT_TRUE(batch.SecondJobRuns()) << batch.errors.toStdString();
    ASSERT_TRUE(batch.Says("[1/3] long_first.mp4  ")) << batch.errors.toStdString();
    ASSERT_EQ(::kill(static_cast<pid_t>(batch.program.processId()), SIGINT), 0);
    ASSERT_TRUE(batch.Finish()) << batch.errors.toStdString();
    EXPECT_EQ(batch.program.exitCode(), 130) << batch.errors.toStdString();
    EXPECT_TRUE(batch.errors.contains("the running jobs are ended properly"))
        << batch.errors.toStdString();
    EXPECT_TRUE(batch.errors.contains("0 finished, 0 failed, 2 stopped, 1 not started in "))
        << batch.errors.toStdString();
    EXPECT_TRUE(batch.errors.contains("stopped: " + batch.first + ": "));
    EXPECT_TRUE(batch.errors.contains("stopped: " + batch.second + ": "));
    for (const QString& name : batch.Names()) {
        EXPECT_FALSE(name.contains("third")) << name.toStdString();
        EXPECT_FALSE(name.startsWith('.') && name.endsWith(".part")) << name.toStdString();
    }
}

TEST(CliInterruptTest, ASignalIgnoredAtTheStartStaysIgnored) {
    // nohup: the terminal that hangs up does not end the batch.
    Batch batch;
    ASSERT_TRUE(batch.Start(SIGHUP));
    ASSERT_TRUE(batch.SecondJobRuns()) << batch.errors.toStdString();
    ASSERT_EQ(::kill(static_cast<pid_t>(batch.program.processId()), SIGHUP), 0);
    ASSERT_TRUE(batch.Finish()) << batch.errors.toStdString();
    EXPECT_EQ(batch.program.exitCode(), 0) << batch.errors.toStdString();
    EXPECT_EQ(batch.Names(),
              (QStringList{"first_(new).mp4", "second_(new).mp4", "third_(new).mp4"}));
}

}  // namespace
