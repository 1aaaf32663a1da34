/*
 * Runs the uninstall window against a fake installation, a registry entry and scripted dialogs,
 * and checks what it shows, removes and leaves. Each test gets its own folder and a session built
 * on services the fixture owns. Run() starts the session, shows the window and lets events run
 * until the window reports it is done, while the pause callback records a snapshot at each wait.
 * The refusal test drives these steps itself, because it must change a service between start and
 * show.
 */
#include "uninstall/uninstall_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include "fake_installation.h"
#include "platform/registry.h"
#include "support/scripted_dialogs.h"
#include "support/wait_until.h"
#include "uninstall/running_program.h"
#include "uninstall/uninstall_session.h"
#include "uninstall/uninstall_texts.h"

namespace {

using platform::MessageButtons;
using platform::MessageIcon;

// Stands in for the check for a running main program. The session works on this object itself, so
// flipping the flag after the session was built still changes the next answer.
class SwitchableRunning final : public uninstall::RunningProgramCheck {
public:
    bool IsRunning(const QString&) const override { return running; }
    bool running = false;
};

// What the window shows at one of the removal's waits.
struct Snapshot {
    int milliseconds;
    QString file;
    int progress;
    int maximum;
    bool visible;
};

// Members are destroyed in reverse order: the window goes before the session, and the session
// before the dialogs, registry and running check it works with. Keep that order when adding
// members.
class UninstallWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test's name is part of the path, so tests do not share files. Leftovers of an
        // earlier run are removed before the fake installation is made.
        folder = QDir::homePath() + "/Window/" + test->name() + "/Tessalon/";
        QDir(folder).removeRecursively();
        installation = MakeFakeInstallation(folder);
        WriteUninstallEntry(registry, folder);
        session = std::make_unique<uninstall::UninstallSession>(
            uninstall::SessionServices{dialogs, registry, running}, folder, "purge00000",
            uninstall::UserFolders::Current());
    }

    // Runs the program as main() does, with waits that only let events run.
    void Run() {
        // The callback reads `window`, which is still empty while the constructor runs, so it may
        // only be called once the removal is under way.
        window = std::make_unique<uninstall::UninstallWindow>(*session, [this](int milliseconds) {
            QApplication::processEvents();
            // Taken after the events have run and before duringPause, so a hook that sees size()
            // == 3 acts in the third wait, with that wait already recorded.
            snapshots.push_back({milliseconds, Label()->text(), Bar()->value(), Bar()->maximum(),
                                 window->isVisible()});
            if (duringPause) duringPause();
        });
        ASSERT_TRUE(session->Start(window.get()));
        window->show();
        ASSERT_TRUE(WaitUntil([this] { return window->IsDone(); }));
    }

    // Widgets are found by object name. Renaming one in the window makes this return null and the
    // tests crash on it.
    QLabel* Label() const { return window->findChild<QLabel*>("FileLabel"); }
    QProgressBar* Bar() const { return window->findChild<QProgressBar*>("ProgressBar"); }

    QString folder;
    FakeInstallation installation;
    ScriptedDialogs dialogs;
    platform::Registry registry;
    SwitchableRunning running;
    std::unique_ptr<uninstall::UninstallSession> session;
    std::unique_ptr<uninstall::UninstallWindow> window;
    std::vector<Snapshot> snapshots;
    std::function<void()> duringPause;
};

TEST_F(UninstallWindowTest, ShowsItsStatusPageWhileItRemovesAndClosesAfterTheMessage) {
    // Added after the installation was made, so it does not belong to the installed files and has
    // to survive.
    WriteFile(folder + "Example/User/mine.png");
    // The user tries to stop it half way: neither Cancel nor the close box ends the removal.
    duringPause = [this] {
        if (snapshots.size() != 3) return;
        QTest::mouseClick(window->findChild<QPushButton*>("Cancel"), Qt::LeftButton);
        window->close();
    };

    Run();

    EXPECT_EQ(window->windowTitle(), "Tessalon Uninstall");
    for (const auto& [name, text] :
         {std::pair{"StatusHeading", "Uninstall Status"},
          std::pair{"StatusNote", "Please wait while Tessalon is removed from your computer."},
          std::pair{"StatusAction", "Uninstall Tessalon..."}})
        EXPECT_EQ(window->findChild<QLabel*>(name)->text(), text);
    EXPECT_EQ(window->findChild<QPushButton*>("Cancel")->text(), "Cancel");

    // With a fourth wait at least one snapshot lies after the click and the close of the third,
    // which gives the visibility check below its meaning.
    ASSERT_GE(snapshots.size(), 4u);
    // The bar ends at the index of the last log line: a log of 5 lines gives a maximum of 4.
    const int lastLine = static_cast<int>(installation.log.size()) - 1;
    EXPECT_EQ(snapshots[0].milliseconds, 200);
    EXPECT_EQ(snapshots[0].maximum, lastLine);
    EXPECT_EQ(snapshots[0].file, folder);
    EXPECT_EQ(snapshots[1].milliseconds, 10);
    EXPECT_EQ(snapshots[1].file, installation.files.first());
    EXPECT_EQ(snapshots[1].progress, 1);
    for (const Snapshot& snapshot : snapshots) EXPECT_TRUE(snapshot.visible);
    EXPECT_EQ(Bar()->value(), lastLine);

    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages.first().caption, "Tip");
    EXPECT_EQ(dialogs.messages.first().text,
              "Tessalon was successfully removed from your computer.");
    EXPECT_EQ(dialogs.messages.first().icon, MessageIcon::Question);
    EXPECT_EQ(dialogs.messages.first().buttons, MessageButtons::Ok);
    EXPECT_FALSE(window->isVisible());

    for (const QString& file : installation.files) EXPECT_FALSE(Exists(file)) << qPrintable(file);
    EXPECT_TRUE(Exists(folder + "Example/User/mine.png"));
    EXPECT_FALSE(registry.KeyExists(uninstall::kUninstallKey));
}

TEST_F(UninstallWindowTest, ALogWithOnlyItsFirstLineRemovesTheEntryAndSucceeds) {
    // Overwrites the full log. Removal goes by the log, so the installed files stay although the
    // registry entry goes.
    WriteLog(installation.LogPath(), {"Tessalon Uninstall"});

    Run();

    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages.first().text,
              "Tessalon was successfully removed from your computer.");
    EXPECT_FALSE(registry.KeyExists(uninstall::kUninstallKey));
    for (const QString& file : installation.files) EXPECT_TRUE(Exists(file)) << qPrintable(file);
    // Just the opening wait: there are no further lines to wait for.
    EXPECT_EQ(snapshots.size(), 1u);
}

TEST_F(UninstallWindowTest, AMainProgramStartedWhileTheWindowWaitedIsRefused) {
    // Starts while nothing runs, so this first check passes. The flag set next can then only be
    // noticed by the window's own check.
    ASSERT_TRUE(session->Start(nullptr));
    running.running = true;
    window = std::make_unique<uninstall::UninstallWindow>(*session, [](int) {});
    window->show();
    ASSERT_TRUE(WaitUntil([this] { return window->IsDone(); }));

    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages.first().text,
              QString::fromUtf8("Tessalon Runing\uFF0CCan't Uninstall!"));
    EXPECT_EQ(dialogs.messages.first().icon, MessageIcon::Error);
    EXPECT_FALSE(window->isVisible());
    for (const QString& file : installation.files) EXPECT_TRUE(Exists(file)) << qPrintable(file);
    // A refusal leaves the entry in place along with the files.
    EXPECT_TRUE(registry.KeyExists(uninstall::kUninstallKey));
}

}  // namespace
