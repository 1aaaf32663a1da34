#include <gtest/gtest.h>
#include <signal.h>

#include <QFile>
#include <QProcess>
#include <QTimer>

#include "support/recording_shell.h"
#include "support/scripted_dialogs.h"
#include "upgrade/program_exit.h"
#include "upgrade/upgrade_run.h"
#include "upgrade_scene.h"

namespace {

// A stand-in for the main program that holds its single-instance lock until told to end.
class RunningCopy {
public:
    RunningCopy() {
        m_process.start(LOCK_HOLDER, {});
        EXPECT_TRUE(m_process.waitForStarted(30000)) << m_process.errorString().toStdString();
        while (!m_process.canReadLine() && m_process.waitForReadyRead(30000)) {
        }
        EXPECT_EQ(m_process.readLine(), "held\n");
    }
    ~RunningCopy() {
        m_process.kill();
        m_process.waitForFinished(30000);
    }
    // Ends it the orderly way: it lets its lock go.
    void End() { m_process.closeWriteChannel(); }
    // Ends it without letting go, as a crash does.
    void Crash() {
        ::kill(static_cast<pid_t>(m_process.processId()), SIGKILL);
        m_process.waitForFinished(30000);
    }

private:
    QProcess m_process;
};

TEST(MainProgramWait, SeesTheLockOfARunningCopyUntilItEnds) {
    EXPECT_FALSE(upgrade::LockHeldByLiveProcess(upgrade::MainProgramLockPath()));
    RunningCopy copy;
    EXPECT_TRUE(upgrade::LockHeldByLiveProcess(upgrade::MainProgramLockPath()));
    // Asking does not take the lock away.
    EXPECT_TRUE(upgrade::LockHeldByLiveProcess(upgrade::MainProgramLockPath()));
    QTimer::singleShot(0, [&copy] { copy.End(); });
    EXPECT_TRUE(upgrade::WaitForMainProgramToEnd(60000));
    EXPECT_FALSE(upgrade::LockHeldByLiveProcess(upgrade::MainProgramLockPath()));
}

TEST(MainProgramWait, LockLeftByACrashedCopyDoesNotHoldUp) {
    RunningCopy copy;
    copy.Crash();
    EXPECT_TRUE(QFile::exists(upgrade::MainProgramLockPath()));
    EXPECT_FALSE(upgrade::LockHeldByLiveProcess(upgrade::MainProgramLockPath()));
}

TEST(MainProgramWait, CopyThatDoesNotEndIsGivenUpOn) {
    RunningCopy copy;
    EXPECT_FALSE(upgrade::WaitForMainProgramToEnd(200));
}

// The applier with its real wait replaces nothing while the copy that started it still runs.
TEST(MainProgramWait, ApplierStartsOnlyOnceTheOldCopyHasEnded) {
    UpgradeScene scene;
    scene.Write("Pictor", "old program", 0755);
    scene.Write("PictorX", "new program");
    scene.WriteList({"Pictor", scene.Folder() + "PictorX"});
    RunningCopy copy;
    bool ended = false;
    QTimer::singleShot(300, [&] {
        EXPECT_EQ(scene.Read("Pictor"), "old program");
        copy.End();
        ended = true;
    });
    RecordingShell shell;
    ScriptedDialogs dialogs;
    upgrade::UpgradeRun run(scene.Folder(), shell, dialogs,
                            upgrade::UpgradeRun::kDefaultRetryLimitMs,
                            upgrade::UpgradeRun::MainProgramExitWait(60000));
    EXPECT_EQ(run.Run(), upgrade::UpgradeOutcome::Done);
    EXPECT_TRUE(ended);
    EXPECT_EQ(scene.Read("Pictor"), "new program");
    EXPECT_EQ(shell.startedPrograms.size(), 1);
}

}  // namespace
