/*
 * Runs whole installations into scratch folders and checks what they leave on disk: payload files,
 * log, launchers and uninstall entry. InstallWith makes the choices and presses Install, and the
 * run is over when it returns, so the tests look at the results directly afterwards. The later
 * tests break a run at different points, namely at the installation folder, a payload file, a menu
 * folder or a program folder, and check how far it got and which page it ended on. The last ones
 * cover leaving the wizard from the finish page and during a run.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "desktop_entry.h"
#include "platform/registry.h"
#include "setup/payload/payload_list.h"
#include "setup/wizard/install_paths.h"
#include "setup/wizard/launcher.h"
#include "support/table_rows.h"
#include "wizard_fixture.h"

namespace {

using namespace setup;

// A file that can not be opened reads as empty, so a missing file and an empty one look the same
// to the caller.
QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces an existing file. The parent folder has to exist already, and the bytes are flushed
// when `file` goes out of scope.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// The shortcut choices of one installation and the log they should lead to. `menuName` is the text
// typed, `menuFolder` the folder it should be turned into.
struct LogRow {
    const char* name;
    bool desktopIcon;
    bool noShortcuts;
    const char* menuName;
    // Relative to the menu root; empty when no menu entries are made.
    const char* menuFolder;
    // A log without shortcuts has 246 lines: the title, 229 payload paths, Uninstall.txt, 14 <DIR>
    // lines and one <SDIR> line. The desktop launcher adds 1, and the menu adds 5, four launchers
    // and their folder, which makes 252 for everything.
    int lineCount;
};

class InstallLogs : public WizardTest, public ::testing::WithParamInterface<LogRow> {};

TEST_P(InstallLogs, ListEverythingInstalledInOrder) {
    const LogRow& row = GetParam();
    InstallWith({Destination(), row.desktopIcon, row.noShortcuts, row.menuName});
    ASSERT_EQ(Wizard().CurrentPage(), kFinishPage);
    EXPECT_TRUE(m_dialogs.messages.isEmpty());

    // An empty string tells ExpectedLog that no menu folder was made.
    const QString menuFolder =
        *row.menuFolder ? m_services.menuRoot + "/" + row.menuFolder : QString();
    const QString desktop = row.desktopIcon ? Scratch("Desktop/Tessalon.desktop") : QString();
    const QStringList log = LogLines(InstallFolder());
    // The count is checked apart from the contents because ExpectedLog is built from the same
    // PayloadList: an entry lost there would be missing from both lists and go unnoticed.
    EXPECT_EQ(log.size(), row.lineCount);
    EXPECT_EQ(log, ExpectedLog(InstallFolder(), desktop, menuFolder));
    EXPECT_EQ(QFile::exists(Scratch("Desktop/Tessalon.desktop")), row.desktopIcon);
    // Menu folders are made only when asked for.
    EXPECT_EQ(QDir(m_services.menuRoot).isEmpty(), menuFolder.isEmpty());
    // One pause for each payload entry; launchers and the log add none.
    EXPECT_EQ(m_pauses, kPayloadEntries);
}

// The later rows show how a typed name is tidied: leading slashes go, doubled ones become one, and
// the result ends in exactly one, so "//Tools" gives "Tools/". An empty name has the same effect
// as asking for no shortcuts, 247 lines with the desktop icon.
INSTANTIATE_TEST_SUITE_P(
    Wizard, InstallLogs,
    ::testing::Values(LogRow{"Everything", true, false, "Tessalon", "Tessalon/", 252},
                      LogRow{"NoDesktopIcon", false, false, "Tessalon", "Tessalon/", 251},
                      LogRow{"NoShortcuts", true, true, "Tessalon", "", 247},
                      LogRow{"NeitherShortcutNorIcon", false, true, "Tessalon", "", 246},
                      LogRow{"EmptyMenuName", true, false, "", "", 247},
                      LogRow{"ToolsFolder", true, false, "Tools", "Tools/", 252},
                      LogRow{"SlashToolsFolder", true, false, "/Tools", "Tools/", 252},
                      LogRow{"TwoSlashesToolsFolder", true, false, "//Tools", "Tools/", 252},
                      LogRow{"InnerTwoSlashes", false, false, "Accessories//Tessalon/",
                             "Accessories/Tessalon/", 251},
                      LogRow{"ListedFolder", false, false, "Accessories/Tessalon",
                             "Accessories/Tessalon/", 251}),
    RowName());

TEST_F(WizardTest, EveryPayloadFileIsWrittenWithItsBytesAndPrograms) {
    InstallWith({Destination()});
    ASSERT_EQ(Wizard().CurrentPage(), kFinishPage);
    // Payload entries are numbered from 1, which is also why the progress bar starts at 1.
    for (int n = 1; n <= m_payload.Count(); ++n) {
        const QString path = InstallFolder() + m_payload.RelativePath(n);
        ASSERT_EQ(ReadFile(path), *m_payload.Bytes(n)) << path.toStdString();
        // These three entries must be executable, and the remaining ones must not be.
        const bool program = n == 2 || n == 4 || n == 5;
        EXPECT_EQ(QFileInfo(path).isExecutable(), program) << path.toStdString();
    }
    for (const char* folder : {"OutputVideo", "OutputPicture", "Example/User"})
        EXPECT_TRUE(QFileInfo(InstallFolder() + folder).isDir()) << folder;
    EXPECT_EQ(C().progress->minimum(), 1);
    EXPECT_EQ(C().progress->maximum(), kPayloadEntries);
    EXPECT_EQ(C().progress->value(), kPayloadEntries);
    // The label still shows the last file written, as a full path.
    EXPECT_EQ(C().installingPath->text(), InstallFolder() + PayloadList().last());
}

TEST_F(WizardTest, TheLaunchersStartTheProgramAndOpenTheWebPage) {
    InstallWith({Destination(), true, false, "Tools"});
    const QString menu = m_services.menuRoot + "/Tools/";
    struct Expected {
        QString path;
        QString type;
        QString target;
    };
    // Commands are expected in quotes, so that a folder with spaces in its name stays one
    // argument. The help and web launchers are links and carry a URL in place of a command.
    const Expected launchers[] = {
        {Scratch("Desktop/Tessalon.desktop"), "Application", "\"" + InstallFolder() + "Pictor\""},
        {menu + "Tessalon.desktop", "Application", "\"" + InstallFolder() + "Pictor\""},
        {menu + "Uninstall.desktop", "Application", "\"" + InstallFolder() + "purge00000\""},
        {menu + "Help.desktop", "Link", WebPage()},
        {menu + "Tessalon on the web.desktop", "Link", WebPage()},
    };
    for (const Expected& expected : launchers) {
        SCOPED_TRACE(expected.path.toStdString());
        const DesktopEntry entry = ParseDesktopEntry(ReadFile(expected.path));
        EXPECT_EQ(entry.values.value("Type"), expected.type);
        const bool application = expected.type == "Application";
        EXPECT_EQ(entry.values.value(application ? "Exec" : "URL"), expected.target);
        if (application) {
            // The working folder is stored without the closing slash that InstallFolder() has.
            EXPECT_EQ(entry.values.value("Path") + "/", InstallFolder());
        }
        EXPECT_TRUE(QFileInfo(expected.path).isExecutable());
    }
    // The launcher must exist only under its name with the .desktop suffix.
    EXPECT_FALSE(QFile::exists(Scratch("Desktop/Tessalon")));
}

TEST_F(WizardTest, TheDesktopLineIsLoggedAlsoWhenTheLauncherCouldNotBeSaved) {
    // The fixture makes "Desktop" but not this folder, so saving the launcher fails. The log line
    // follows the ticked box and not the outcome of the save, and the installation still finishes.
    m_services.desktopFolder = Scratch("NoDesktop");
    InstallWith({Destination()});
    ASSERT_EQ(Wizard().CurrentPage(), kFinishPage);
    EXPECT_TRUE(LogLines(InstallFolder()).contains(Scratch("NoDesktop/Tessalon.desktop")));
    EXPECT_FALSE(QFile::exists(Scratch("NoDesktop/Tessalon.desktop")));
}

TEST_F(WizardTest, TheUninstallEntryNamesTheInstallation) {
    InstallWith({Destination()});
    const platform::Registry registry(m_services.registryFile);
    const QString folder = InstallFolder();
    EXPECT_EQ(registry.Value(kUninstallKey, "DisplayName"), "Tessalon");
    // The uninstall command is quoted because it is a command line; the icon and the location
    // below are plain paths.
    EXPECT_EQ(registry.Value(kUninstallKey, "UninstallString"), "\"" + folder + "purge00000\"");
    EXPECT_EQ(registry.Value(kUninstallKey, "DisplayIcon"), folder + "Pictor");
    EXPECT_EQ(registry.Value(kUninstallKey, "InstallLocation"), folder);
    // Only has to be present and not empty. A missing value counts as empty here.
    EXPECT_FALSE(registry.Value(kUninstallKey, "Publisher").value_or("").isEmpty());
    for (const char* link : {"URLInfoAbout", "HelpLink", "URLUpdateInfo"})
        EXPECT_EQ(registry.Value(kUninstallKey, link), WebPage()) << link;
}

TEST_F(WizardTest, InstallingTwiceReplacesTheFilesTheLogAndTheEntry) {
    InstallWith({Destination(), true, false, "Tessalon"});
    ASSERT_EQ(Wizard().CurrentPage(), kFinishPage);
    platform::Registry registry(m_services.registryFile);
    // Planted between the two runs, so the last check can tell a rewritten entry from one left
    // over.
    registry.SetValue(kUninstallKey, "DisplayIcon", "stale");

    const MemoryPayload second("second");
    MakeWizard(second);
    // Both kinds of shortcut are switched off this time, so the log has to shrink from 252 lines
    // to 246. Lines kept or appended from the first run would show up in the comparison.
    InstallWith({Destination(), false, true, "Tessalon"});
    ASSERT_EQ(Wizard().CurrentPage(), kFinishPage);
    for (int n : {1, 2, 100, kPayloadEntries})
        EXPECT_EQ(ReadFile(InstallFolder() + second.RelativePath(n)), second.Contents(n)) << n;
    EXPECT_EQ(LogLines(InstallFolder()), ExpectedLog(InstallFolder(), QString(), QString()));
    EXPECT_EQ(registry.Value(kUninstallKey, "DisplayIcon"), InstallFolder() + "Pictor");
}

TEST_F(WizardTest, AMenuFolderThatCanNotBeMadeIsReportedAndSkipped) {
    // A regular file in the path stops even root from making the folder, which permissions would
    // not do.
    WriteFile(m_services.menuRoot + "/Blocked", "a file where the folder would go");
    InstallWith({Destination(), true, false, "Blocked/Tessalon"});
    EXPECT_EQ(Messages(), QStringList{"Tip|Error! Can not create Start Menu Folder!"});
    ASSERT_EQ(Wizard().CurrentPage(), kFinishPage);
    // Only the five menu lines are missing: the desktop launcher is still made and logged, and the
    // uninstall entry is written.
    EXPECT_EQ(LogLines(InstallFolder()),
              ExpectedLog(InstallFolder(), Scratch("Desktop/Tessalon.desktop"), QString()));
    EXPECT_TRUE(platform::Registry(m_services.registryFile).KeyExists(kUninstallKey));
}

// A destination the installation folder can not be made in: a read-only folder stops any
// user but root, so root gets a path through a regular file.
QString UnwritableDestination(const QString& scratch) {
    if (geteuid() == 0) {
        QFile file(scratch + "/plain-file");
        file.open(QIODevice::WriteOnly);
        return scratch + "/plain-file/Programs";
    }
    QDir().mkpath(scratch + "/locked");
    // The owner can still enter and list the folder but can not create anything in it.
    QFile::setPermissions(scratch + "/locked", QFile::ReadOwner | QFile::ExeOwner);
    return scratch + "/locked";
}

// The parameter is what the wizard is told about the user. UnwritableDestination looks at the real
// user running the tests, so the two are independent and either value works under any account.
class FolderFailure : public WizardTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FolderFailure, ReturnsToTheDestinationPage) {
    const bool administrator = GetParam();
    m_services.administrator = administrator;
    const QString unwritable = UnwritableDestination(m_scratch.path());
    InstallWith({unwritable});
    EXPECT_EQ(Messages(), QStringList{"Tip|" + kFolderFailed});
    EXPECT_EQ(m_dialogs.messages[0].buttons, platform::MessageButtons::Ok);
    EXPECT_EQ(Wizard().CurrentPage(), kDestinationPage);
    // An administrator finds the typed path again, ready to be corrected; another user is given
    // the documents folder.
    EXPECT_EQ(C().destination->text(), administrator ? unwritable : Scratch("Documents/Tessalon"));
    EXPECT_FALSE(QFile::exists(m_services.registryFile));
    // The failure comes before the first payload file is tried.
    EXPECT_EQ(m_pauses, 0);
    // Gives the write permission back before the scratch folder is removed. When run as root there
    // is no "locked" folder, and the call fails without effect.
    QFile::setPermissions(m_scratch.path() + "/locked",
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

INSTANTIATE_TEST_SUITE_P(Wizard, FolderFailure, ::testing::Values(true, false),
                         [](const auto& info) {
                             return std::string(info.param ? "Root" : "User");
                         });

// The parameter is the administrator setting, which decides whether a failed file leads to a
// second attempt.
class FileFailure : public WizardTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FileFailure, LeavesNoLogNoLaunchersAndNoEntry) {
    const bool administrator = GetParam();
    m_services.administrator = administrator;
    MemoryPayload broken;
    broken.failingEntry = 10;
    // Made here so that InstallWith uses it; GoToPage makes a wizard with the default payload only
    // when there is none.
    MakeWizard(broken);
    InstallWith({Destination()});
    // One message in both cases: root's first failure is passed over silently and only the second
    // is reported.
    EXPECT_EQ(Messages(), QStringList{"Tip|" + kFileFailed});
    EXPECT_EQ(Wizard().CurrentPage(), kDestinationPage);
    const QString documents = Scratch("Documents/Tessalon");
    EXPECT_EQ(C().destination->text(), documents);
    // Root tries once more in the documents folder before giving up.
    EXPECT_EQ(C().readyDestination->text(), administrator ? documents : Destination());
    // Files written before the failure stay where they are. For root that holds in both folders.
    EXPECT_TRUE(QFile::exists(InstallFolder() + broken.RelativePath(9)));
    EXPECT_FALSE(QFile::exists(InstallFolder() + broken.RelativePath(10)));
    EXPECT_EQ(QFile::exists(documents + "/Tessalon/" + broken.RelativePath(9)), administrator);
    // Entries 1 to 9 succeed and pause, and entry 10 fails before its pause. Root goes through
    // this twice, so 2 * 9 = 18.
    EXPECT_EQ(m_pauses, administrator ? 18 : 9);
    EXPECT_FALSE(QFile::exists(InstallFolder() + "Uninstall.txt"));
    EXPECT_FALSE(QFile::exists(Scratch("Desktop/Tessalon.desktop")));
    EXPECT_TRUE(QDir(m_services.menuRoot).isEmpty());
    EXPECT_FALSE(QFile::exists(m_services.registryFile));
}

INSTANTIATE_TEST_SUITE_P(Wizard, FileFailure, ::testing::Values(true, false), [](const auto& info) {
    return std::string(info.param ? "Root" : "User");
});

TEST_F(WizardTest, AMissingProgramFolderStopsOnTheInstallingPage) {
    // The installation folder itself can be used here; only its "Data" subfolder is blocked, by a
    // file of that name.
    QDir().mkpath(InstallFolder());
    WriteFile(InstallFolder() + "Data", "a file where the folder would go");
    InstallWith({Destination()});
    ASSERT_EQ(m_dialogs.messages.size(), 1);
    EXPECT_EQ(m_dialogs.messages[0].text,
              "Unable to create directory\n" + InstallFolder() + "Data");
    // Unlike a failed installation folder or payload file, this does not lead back to the
    // destination page.
    EXPECT_EQ(Wizard().CurrentPage(), kInstallingPage);
    EXPECT_FALSE(QFile::exists(m_services.registryFile));
    // Its Cancel still ends the program.
    Click(C().cancel[kInstallingPage]);
    EXPECT_TRUE(Wizard().Ended());
}

TEST_F(WizardTest, FinishStartsTheInstalledProgramWhenAsked) {
    for (const bool launch : {true, false}) {
        SCOPED_TRACE(launch);
        // The shell outlives each wizard, so a start recorded in the first round would otherwise
        // count in the second.
        m_shell.startedPrograms.clear();
        MakeWizard();
        InstallWith({Destination()});
        ASSERT_EQ(Wizard().CurrentPage(), kFinishPage);
        if (!launch) Toggle(C().launch);
        Click(C().finish);
        EXPECT_TRUE(Wizard().Ended());
        EXPECT_EQ(Wizard().ExitCode(), 0);
        EXPECT_FALSE(Wizard().isVisible());
        QList<QPair<QString, QString>> expected;
        // A start is recorded as the program's path together with the installation folder.
        if (launch) expected.append({InstallFolder() + "Pictor", InstallFolder()});
        EXPECT_EQ(m_shell.startedPrograms, expected);
    }
    EXPECT_TRUE(m_dialogs.messages.isEmpty());
}

// Once everything is installed, closing the window counts as finishing: no question, and code 0 as
// with the Finish button.
TEST_F(WizardTest, ClosingTheFinishPageAsksNothing) {
    InstallWith({Destination()});
    Wizard().close();
    EXPECT_TRUE(Wizard().Ended());
    EXPECT_EQ(Wizard().ExitCode(), 0);
    EXPECT_TRUE(m_dialogs.messages.isEmpty());
}

TEST_F(WizardTest, CancelWhileInstallingAsksAndAYesEndsOnceTheRunIsComplete) {
    for (const platform::MessageAnswer answer :
         {platform::MessageAnswer::Yes, platform::MessageAnswer::No}) {
        SCOPED_TRACE(answer == platform::MessageAnswer::Yes ? "Yes" : "No");
        m_dialogs.messages.clear();
        m_pauses = 0;
        MakeWizard();
        bool endedDuringRun = false;
        // Runs inside the installation, between two files, which is the only moment a test can
        // press Cancel during a run. The question is answered on the spot, and the installation
        // goes on when the callback returns.
        m_onPause = [&] {
            if (m_pauses == 5) {
                EXPECT_EQ(Wizard().CurrentPage(), kInstallingPage);
                m_dialogs.answers.push_back(answer);
                Click(C().cancel[kInstallingPage]);
            }
            // Looked at on each pause, so an end at any point between files would be caught and
            // not just one at the fifth.
            endedDuringRun = endedDuringRun || Wizard().Ended();
        };
        InstallWith({Destination()});
        // The callback refers to variables of this round and must not outlive it.
        m_onPause = nullptr;
        ASSERT_EQ(m_dialogs.messages.size(), 1);
        EXPECT_EQ(m_dialogs.messages[0].caption, "Tips");
        EXPECT_FALSE(endedDuringRun);
        // Even a Yes lets all the files and the full log of 252 lines be written; it only makes
        // the wizard end by itself afterwards.
        EXPECT_EQ(m_pauses, kPayloadEntries);
        EXPECT_EQ(LogLines(InstallFolder()).size(), 252);
        const bool yes = answer == platform::MessageAnswer::Yes;
        EXPECT_EQ(Wizard().Ended(), yes);
        if (yes) {
            // The installation is complete by then, so the code is 0 and not the 1 of a setup
            // cancelled before Install.
            EXPECT_EQ(Wizard().ExitCode(), 0);
        }
        EXPECT_EQ(Wizard().CurrentPage(), kFinishPage);
    }
}

}  // namespace
