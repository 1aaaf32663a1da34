#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>

#include "fake_installation.h"
#include "platform/registry.h"
#include "support/wait_until.h"
#include "uninstall/uninstall_texts.h"

namespace {

// The real program, installed as "purge00000" in a fake installation of the scratch home: it
// starts without a question and removes the installation. Its last act is the success message,
// which nobody answers here, so the test ends it once everything is gone.
TEST(UninstallProgramTest, InstalledItRemovesTheInstallationWithoutAsking) {
    const QString folder = QDir::homePath() + "/Program/Tessalon/";
    QDir(folder).removeRecursively();
    const FakeInstallation installation = MakeFakeInstallation(folder);
    WriteFile(folder + "Example/User/mine.png");
    QFile::remove(folder + "purge00000");
    ASSERT_TRUE(QFile::copy(TESSALON_UNINSTALL_PROGRAM, folder + "purge00000"));
    platform::Registry registry;
    WriteUninstallEntry(registry, folder);

    QProcess program;
    program.setWorkingDirectory(QDir::homePath());
    program.start(folder + "purge00000", {});
    ASSERT_TRUE(program.waitForStarted());

    const bool removed = WaitUntil(
        [&] {
            for (const QString& file : installation.files) {
                if (Exists(file)) return false;
            }
            return !Exists(installation.menuFolder) &&
                   !registry.KeyExists(uninstall::kUninstallKey);
        },
        std::chrono::seconds(60));
    const bool stillShowingTheMessage = program.state() == QProcess::Running;
    program.kill();
    program.waitForFinished();

    EXPECT_TRUE(removed) << program.readAllStandardError().toStdString();
    EXPECT_TRUE(stillShowingTheMessage);
    EXPECT_TRUE(Exists(folder + "Example/User/mine.png"));
    EXPECT_FALSE(Exists(folder + "Data"));
}

}  // namespace
