#include "uninstall/running_program.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>

#include "fake_installation.h"
#include "platform/registry.h"
#include "support/scripted_dialogs.h"
#include "support/table_rows.h"
#include "uninstall/uninstall_session.h"

namespace {

// Starts the lock holder copied in as `folder`'s "Pictor" and waits until it holds the lock.
bool StartAsPictor(QProcess& process, const QString& folder) {
    const QString pictor = folder + "Pictor";
    QFile::remove(pictor);
    if (!QFile::copy(TESSALON_LOCK_HOLDER, pictor)) return false;
    process.start(pictor, {});
    for (int i = 0; i < 100 && !process.canReadLine(); ++i) process.waitForReadyRead(100);
    return process.readLine().trimmed() == "held";
}

void Stop(QProcess& process) {
    process.kill();
    process.waitForFinished();
}

TEST(LockHolderCheckTest, SeesOnlyAMainProgramOfThisInstallationThatHoldsTheLock) {
    const QString folder = QDir::homePath() + "/Running/Tessalon/";
    const QString other = QDir::homePath() + "/Running/Elsewhere/";
    QDir().mkpath(folder);
    QDir().mkpath(other);
    const uninstall::LockHolderCheck check;
    EXPECT_FALSE(check.IsRunning(folder));

    QProcess pictor;
    ASSERT_TRUE(StartAsPictor(pictor, folder));
    EXPECT_TRUE(check.IsRunning(folder));
    EXPECT_FALSE(check.IsRunning(other));
    Stop(pictor);
    // The lock file of a copy that died stays behind; its process is gone.
    EXPECT_FALSE(check.IsRunning(folder));

    // A copy of another installation holds the lock: this one may go.
    QProcess elsewhere;
    ASSERT_TRUE(StartAsPictor(elsewhere, other));
    EXPECT_FALSE(check.IsRunning(folder));
    EXPECT_TRUE(check.IsRunning(other));
    Stop(elsewhere);
}

TEST(LockHolderCheckTest, ALockNamingALiveProcessOfAnotherProgramDoesNotCount) {
    const QString lockPath = QDir::homePath() + "/foreign.lock";
    // QLockFile's layout: process id, application name, host name.
    WriteFile(lockPath, QByteArray::number(QCoreApplication::applicationPid()) + "\nPictor\n" +
                            QSysInfo::machineHostName().toUtf8() + "\n");
    const QString ownFolder = QCoreApplication::applicationDirPath() + "/";
    EXPECT_FALSE(uninstall::LockHolderCheck(lockPath).IsRunning(ownFolder));
    EXPECT_FALSE(uninstall::LockHolderCheck(QDir::homePath() + "/none.lock").IsRunning(ownFolder));
}

TEST(LockHolderCheckTest, TheSessionRefusesWhileTheRealMainProgramRuns) {
    const QString folder = QDir::homePath() + "/RunningSession/Tessalon/";
    const FakeInstallation installation = MakeFakeInstallation(folder);
    QProcess pictor;
    ASSERT_TRUE(StartAsPictor(pictor, folder));
    ScriptedDialogs dialogs;
    platform::Registry registry;
    const uninstall::LockHolderCheck check;
    uninstall::UninstallSession session({dialogs, registry, check}, folder, "purge00000",
                                        uninstall::UserFolders::Current());

    EXPECT_FALSE(session.Start(nullptr));
    Stop(pictor);

    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages.first().text,
              QString::fromUtf8("Tessalon Runing\uFF0CCan't Uninstall!"));
    for (const QString& file : installation.files) EXPECT_TRUE(Exists(file)) << qPrintable(file);
}

// One process of a fake process table: its id, where its "exe" link points (empty: no link,
// as for another user's process) and the program it was started with. "{I}" stands for the
// installation folder, "{O}" for another one.
struct FakeProcess {
    QString id;
    QString exe;
    QString program;
};

struct TableRow {
    std::string name;
    QList<FakeProcess> processes;
    bool running;
};

class ProcessTableCheckTest : public ::testing::TestWithParam<TableRow> {};

TEST_P(ProcessTableCheckTest, FindsTheMainProgramOfThisInstallation) {
    const TableRow& row = GetParam();
    QTemporaryDir scratch(QDir::homePath() + "/table-XXXXXX");
    const QString folder = scratch.path() + "/Apps/Tessalon/";
    const QString other = scratch.path() + "/Other/Tessalon/";
    WriteFile(folder + "Pictor");
    WriteFile(other + "Pictor");
    const QString table = scratch.path() + "/proc";
    const auto fill = [&](QString text) {
        return text.replace("{I}", QDir(folder).canonicalPath() + "/")
            .replace("{O}", QDir(other).canonicalPath() + "/");
    };
    for (const FakeProcess& process : row.processes) {
        const QString entry = table + "/" + process.id;
        QDir().mkpath(entry);
        if (!process.exe.isEmpty()) {
            ASSERT_TRUE(QFile::link(fill(process.exe), entry + "/exe"));
        }
        WriteFile(entry + "/cmdline", fill(process.program).toUtf8() + QByteArray("\0-x\0", 4));
    }
    // The installation may be named through a link; the kernel names the real file.
    ASSERT_TRUE(QFile::link(scratch.path() + "/Apps", scratch.path() + "/Linked"));

    const uninstall::ProcessTableCheck check(table);
    EXPECT_EQ(check.IsRunning(folder), row.running);
    EXPECT_EQ(check.IsRunning(scratch.path() + "/Linked/Tessalon/"), row.running);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, ProcessTableCheckTest,
    ::testing::Values(
        TableRow{"NoProcesses", {}, false},
        TableRow{"ThisMainProgram", {{"1", "/bin/sh", "/bin/sh"}, {"42", "{I}Pictor", ""}}, true},
        TableRow{"ReplacedWhileRunning", {{"42", "{I}Pictor (deleted)", ""}}, true},
        TableRow{"AnotherInstallation", {{"42", "{O}Pictor", "{O}Pictor"}}, false},
        TableRow{"AnotherProgramOfThisInstallation", {{"42", "{I}purge00000", ""}}, false},
        TableRow{"HiddenLinkStartedByPath", {{"42", "", "{I}Pictor"}}, true},
        TableRow{"HiddenLinkStartedByName", {{"42", "", "Pictor"}}, false},
        TableRow{"StartedThisWayButRunningSomethingElse", {{"42", "/bin/sh", "{I}Pictor"}}, false},
        TableRow{"NotAProcessFolder", {{"self", "{I}Pictor", "{I}Pictor"}}, false}),
    RowName());

TEST(ProcessTableCheckTest, SeesARealProcessOfThisInstallationsMainProgram) {
    const QString folder = QDir::homePath() + "/Scanned/Tessalon/";
    const QString other = QDir::homePath() + "/Scanned/Elsewhere/Tessalon/";
    QDir().mkpath(folder);
    QDir().mkpath(other);
    ASSERT_TRUE(QFile::copy("/bin/sleep", folder + "Pictor"));
    const uninstall::ProcessTableCheck check;
    EXPECT_FALSE(check.IsRunning(folder));

    QProcess pictor;
    pictor.start(folder + "Pictor", {"60"});
    ASSERT_TRUE(pictor.waitForStarted());
    EXPECT_TRUE(check.IsRunning(folder));
    EXPECT_FALSE(check.IsRunning(other));
    Stop(pictor);
    EXPECT_FALSE(check.IsRunning(folder));
}

// A check with a fixed answer.
class FixedCheck final : public uninstall::RunningProgramCheck {
public:
    explicit FixedCheck(bool running) : m_running(running) {}
    bool IsRunning(const QString&) const override { return m_running; }

private:
    bool m_running;
};

TEST(AnyRunningCheckTest, RunsWhenAnyOfItsChecksSaysSo) {
    const FixedCheck yes(true);
    const FixedCheck no(false);
    EXPECT_FALSE(uninstall::AnyRunningCheck({}).IsRunning("/opt/Tessalon/"));
    EXPECT_FALSE(uninstall::AnyRunningCheck({&no, &no}).IsRunning("/opt/Tessalon/"));
    EXPECT_TRUE(uninstall::AnyRunningCheck({&no, &yes}).IsRunning("/opt/Tessalon/"));
    EXPECT_TRUE(uninstall::AnyRunningCheck({&yes, &no}).IsRunning("/opt/Tessalon/"));
}

}  // namespace
