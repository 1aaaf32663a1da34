#include <gtest/gtest.h>
#include <signal.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

QString ProbePath() {
    return QCoreApplication::applicationDirPath() + "/single_instance_probe";
}

// Reads the next line the first copy prints, waiting up to ten seconds for it.
QByteArray NextLine(QProcess& process) {
    for (int i = 0; i < 100 && !process.canReadLine(); ++i) process.waitForReadyRead(100);
    return process.readLine().trimmed();
}

int RunToEnd(const QString& program) {
    QProcess process;
    process.start(program, {});
    if (!process.waitForFinished(10000)) return -1;
    return process.exitCode();
}

TEST(SingleInstanceTest, OnlyASecondStartOfTheSameExecutableRaisesTheFirstCopy) {
    QProcess first;
    first.start(ProbePath(), {});
    ASSERT_TRUE(first.waitForStarted());
    ASSERT_EQ(NextLine(first), "first");

    // The same executable: it hands over, ends, and the first copy comes forward.
    EXPECT_EQ(RunToEnd(ProbePath()), 3);
    EXPECT_EQ(NextLine(first), "raised");

    // The same program name from another place is not taken for the running copy.
    QTemporaryDir elsewhere;
    const QString copy = elsewhere.path() + "/single_instance_probe";
    ASSERT_TRUE(QFile::copy(ProbePath(), copy));
    EXPECT_EQ(RunToEnd(copy), 3);
    EXPECT_EQ(NextLine(first), "ignored " + copy.toUtf8());

    EXPECT_EQ(RunToEnd(ProbePath()), 3);
    EXPECT_EQ(NextLine(first), "raised");

    first.kill();
    first.waitForFinished();
}

TEST(SingleInstanceTest, ACopyThatHangsIsNotTakenForAnAnswer) {
    QProcess first;
    first.start(ProbePath(), {});
    ASSERT_EQ(NextLine(first), "first");
    ASSERT_EQ(::kill(static_cast<pid_t>(first.processId()), SIGSTOP), 0);
    EXPECT_EQ(RunToEnd(ProbePath()), 4);
    ::kill(static_cast<pid_t>(first.processId()), SIGCONT);
    first.kill();
    first.waitForFinished();
}

TEST(SingleInstanceTest, TheLockIsFreeAgainAfterTheFirstCopyDied) {
    for (int round = 0; round < 2; ++round) {
        QProcess first;
        first.start(ProbePath(), {});
        ASSERT_EQ(NextLine(first), "first") << "round " << round;
        first.kill();
        first.waitForFinished();
    }
}

}  // namespace
