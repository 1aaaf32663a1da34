// What the installation does with destinations, menu names and files it must not trust.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>

#include "platform/registry.h"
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

// Makes the parent folders first. The ASSERT leaves only this helper: the calling test goes on
// after a failure here.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

struct RelativeRow {
    const char* name;
    const char* destination;
};

class RelativeDestinations : public WizardTest,
                             public ::testing::WithParamInterface<RelativeRow> {};

// Runs the installation from an empty current folder, where a relative destination would end up if
// it were resolved. The folder must still be empty afterwards, and the wizard must stay on the
// destination page with the typed text kept.
TEST_P(RelativeDestinations, FailLikeAFolderThatCanNotBeMade) {
    const QString working = Scratch("working");
    QDir().mkpath(working);
    const QString previous = QDir::currentPath();
    QDir::setCurrent(working);
    InstallWith({GetParam().destination});
    // Put back before the checks, because the current folder belongs to the whole process and
    // later tests share it.
    QDir::setCurrent(previous);

    EXPECT_EQ(Messages(), QStringList{"Tip|" + kFolderFailed});
    EXPECT_EQ(Wizard().CurrentPage(), kDestinationPage);
    EXPECT_EQ(C().destination->text(), GetParam().destination);
    // Also catches a folder literally named "~", which is what "~/apps" would make when taken as a
    // plain relative path.
    EXPECT_TRUE(QDir(working).isEmpty());
    EXPECT_FALSE(QFile::exists(m_services.registryFile));
    EXPECT_EQ(m_pauses, 0);
}

INSTANTIATE_TEST_SUITE_P(Wizard, RelativeDestinations,
                         ::testing::Values(RelativeRow{"Name", "apps"},
                                           RelativeRow{"HomeShorthand", "~/apps"},
                                           RelativeRow{"DotFirst", "./apps"},
                                           RelativeRow{"Empty", ""}),
                         RowName());

// The typed path has doubled slashes, a step into x and back, and a final dot:
// "//x/..//Programs/." comes down to "/Programs". Both the log and the registry entry must hold
// the resulting folder, not the text as typed.
TEST_F(WizardTest, AnUncleanDestinationIsLoggedClean) {
    InstallWith({m_scratch.path() + "//x/..//Programs/.", true, false, "Tessalon"});
    ASSERT_EQ(Wizard().CurrentPage(), kFinishPage);
    EXPECT_EQ(LogLines(InstallFolder()),
              ExpectedLog(InstallFolder(), Scratch("Desktop/Tessalon.desktop"),
                          m_services.menuRoot + "/Tessalon/"));
    const platform::Registry registry(m_services.registryFile);
    EXPECT_EQ(registry.Value(kUninstallKey, "InstallLocation"), InstallFolder());
}

struct MenuNameRow {
    const char* name;
    const char* menuName;
    // A link of this name in the menu root leads to the documents folder first.
    const char* linkToDocuments;
};

class BadMenuNames : public WizardTest, public ::testing::WithParamInterface<MenuNameRow> {};

// Each menu name would lead out of the menu root, by dots or through a link, or names no folder
// below it. The refusal costs only the menu launchers: the wizard still reaches the finish page,
// and the desktop launcher, the log and the uninstall entry are all expected.
TEST_P(BadMenuNames, AreReportedAndMakeNoLaunchers) {
    const MenuNameRow& row = GetParam();
    // QFile::link() takes the target first and the link's own path second, so the link stands in
    // the menu root and points at the documents folder.
    if (*row.linkToDocuments) {
        ASSERT_TRUE(
            QFile::link(Scratch("Documents"), m_services.menuRoot + "/" + row.linkToDocuments));
    }
    InstallWith({Destination(), true, false, row.menuName});

    EXPECT_EQ(Messages(), QStringList{"Tip|Error! Can not create Start Menu Folder!"});
    ASSERT_EQ(Wizard().CurrentPage(), kFinishPage);
    // The empty last argument stands for no menu folder in the expected log.
    EXPECT_EQ(LogLines(InstallFolder()),
              ExpectedLog(InstallFolder(), Scratch("Desktop/Tessalon.desktop"), QString()));
    // Nothing may have been written through the link or the dots. "Tools/../../Documents" goes one
    // folder down and two up, so it lands in the same place as "../Documents".
    EXPECT_TRUE(QDir(Scratch("Documents")).isEmpty());
    EXPECT_TRUE(platform::Registry(m_services.registryFile).KeyExists(kUninstallKey));
}

INSTANTIATE_TEST_SUITE_P(Wizard, BadMenuNames,
                         ::testing::Values(MenuNameRow{"UpAndOut", "../Documents", ""},
                                           MenuNameRow{"DownUpAndOut", "Tools/../../Documents", ""},
                                           MenuNameRow{"DotFirst", "./../Documents", ""},
                                           MenuNameRow{"SlashOnly", "/", ""},
                                           MenuNameRow{"LinkedAway", "Linked", "Linked"},
                                           MenuNameRow{"BelowALink", "Linked/Tessalon", "Linked"}),
                         RowName());

// A log that can not be saved: a folder stands where it goes.
class LogFailure : public WizardTest, public ::testing::WithParamInterface<bool> {};

// Runs the same failure as root and as an ordinary user. Root ends with a finished installation in
// the documents folder; the user gets a message and returns to the destination page, where the
// documents folder is now filled in.
TEST_P(LogFailure, IsAFailedInstallationWithoutLaunchersOrEntry) {
    const bool administrator = GetParam();
    // Set before MakeWizard(), so that the wizard is built with this value.
    m_services.administrator = administrator;
    MakeWizard();
    // The inner folder "held" keeps "Uninstall.txt" from being empty, so it can neither be opened
    // as a file nor removed by a plain rmdir.
    QDir().mkpath(InstallFolder() + "Uninstall.txt/held");
    InstallWith({Destination(), true, false, "Tools/Tessalon"});

    const QString documents = Scratch("Documents/Tessalon");
    if (administrator) {
        // Root tries once more in the documents folder, and that run succeeds.
        EXPECT_TRUE(m_dialogs.messages.isEmpty());
        ASSERT_EQ(Wizard().CurrentPage(), kFinishPage);
        const platform::Registry registry(m_services.registryFile);
        // The entry must name the folder of the second run, not the one where the log failed.
        EXPECT_EQ(registry.Value(kUninstallKey, "InstallLocation"), documents + "/Tessalon/");
        EXPECT_FALSE(LogLines(documents + "/Tessalon/").isEmpty());
        return;
    }
    EXPECT_EQ(Messages(), QStringList{"Tip|" + kFileFailed});
    EXPECT_EQ(Wizard().CurrentPage(), kDestinationPage);
    EXPECT_EQ(C().destination->text(), documents);
    // The failed run must leave no registry file, no desktop launcher and nothing in the menu
    // root.
    EXPECT_FALSE(QFile::exists(m_services.registryFile));
    EXPECT_FALSE(QFile::exists(Scratch("Desktop/Tessalon.desktop")));
    EXPECT_TRUE(QDir(m_services.menuRoot).isEmpty());
}

// The parameter is a bare bool without a name field, so the test name is made here.
INSTANTIATE_TEST_SUITE_P(Wizard, LogFailure, ::testing::Values(true, false), [](const auto& info) {
    return std::string(info.param ? "Root" : "User");
});

// A regular file stands where a folder is needed, so the registry file can not be created, even by
// root, whom plain permissions would not stop. The failure comes as a single message, and the
// wizard still finishes with a complete log.
TEST_F(WizardTest, AnEntryThatCanNotBeWrittenIsToldButTheInstallationCompletes) {
    WriteFile(Scratch("blocked"), "a file where the registry's folder would go");
    m_services.registryFile = Scratch("blocked/registry.ini");
    MakeWizard();
    InstallWith({Destination()});

    // An ASSERT, because the checks below index the first message.
    ASSERT_EQ(m_dialogs.messages.size(), 1);
    EXPECT_EQ(m_dialogs.messages[0].caption, "Tip");
    EXPECT_EQ(m_dialogs.messages[0].buttons, platform::MessageButtons::Ok);
    EXPECT_TRUE(m_dialogs.messages[0].text.contains("uninstall entry could not be written"));
    EXPECT_EQ(Wizard().CurrentPage(), kFinishPage);
    EXPECT_EQ(LogLines(InstallFolder()).size(), 252);
}

// A symlink to the user's file planted where Setup writes; "{D}" is the desktop, "{I}" the
// installation folder, "{M}" the menu folder.
struct PlantedRow {
    const char* name;
    const char* link;
    // The file Setup writes there, or nothing when it leaves the link alone.
    bool replaced;
};

class PlantedLinksInTheWizard : public WizardTest,
                                public ::testing::WithParamInterface<PlantedRow> {};

// Plants a link to a private file at a place Setup uses, installs, and checks that the file kept
// both its content and its mode. Where Setup writes a file of its own, the link must have given
// way to a regular file; otherwise it must still be a link.
TEST_P(PlantedLinksInTheWizard, NeverWriteTheirTarget) {
    const PlantedRow& row = GetParam();
    const QString victim = Scratch("victim.txt");
    WriteFile(victim, "the user's data");
    // Starts without any execute bit, so the check below notices if Setup marks its file
    // executable through the link.
    QFile::setPermissions(victim, QFile::ReadOwner | QFile::WriteOwner);
    // For example, "{M}Help.desktop" becomes the menu root followed by "/Tessalon/Help.desktop".
    const QString link = QString(row.link)
                             .replace("{D}", Scratch("Desktop/"))
                             .replace("{I}", InstallFolder())
                             .replace("{M}", m_services.menuRoot + "/Tessalon/");
    // The link is planted before the installation runs, so its folder may not exist yet.
    QDir().mkpath(QFileInfo(link).path());
    ASSERT_TRUE(QFile::link(victim, link));

    InstallWith({Destination()});

    ASSERT_EQ(Wizard().CurrentPage(), kFinishPage);
    EXPECT_EQ(ReadFile(victim), "the user's data");
    EXPECT_FALSE(QFileInfo(victim).isExecutable());
    EXPECT_EQ(QFileInfo(link).isSymLink(), !row.replaced);
    EXPECT_TRUE(QFileInfo(Scratch("Desktop/Tessalon.desktop")).isFile());
    // Needed beside the check above, because isFile() follows links and would accept a link to a
    // regular file.
    EXPECT_FALSE(QFileInfo(Scratch("Desktop/Tessalon.desktop")).isSymLink());
}

INSTANTIATE_TEST_SUITE_P(Wizard, PlantedLinksInTheWizard,
                         ::testing::Values(PlantedRow{"DesktopTessalon", "{D}Tessalon", false},
                                           PlantedRow{"DesktopLauncher", "{D}Tessalon.desktop",
                                                      true},
                                           PlantedRow{"MenuLauncher", "{M}Help.desktop", true},
                                           PlantedRow{"MainProgram", "{I}Pictor", true},
                                           PlantedRow{"Picture", "{I}Example/Cute/01.png", true},
                                           PlantedRow{"InstallLog", "{I}Uninstall.txt", true}),
                         RowName());

}  // namespace
