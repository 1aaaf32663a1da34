#include "uninstall/running_program.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSysInfo>

#include "fake_installation.h"
#include "platform/registry.h"
#include "support/scripted_dialogs.h"
#include "uninstall/uninstall_session.h"

namespace {

// Starts the lock holder copied in as `folder`'s "Pictor" and waits until it holds the lock.
bool StartAsPictor(QProcess& process, const QString& folder) {
    const QString pictor = folder + "Pictor";
    QFile::remove(pictor);
    if (!QFile::copy(TESSALON_LOCK_HOLDER, pictor)) return false;
    process.start(pictor, {});
    for (int i = 0; i < 100 && !process.canReadLine(); ++i) process.waitForReadyRead(100);
    return process.readLine().trimmed() == "holding";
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

}  // namespace
