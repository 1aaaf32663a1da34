/*
 * Checks the wizard up to the Install button: its defaults, the moves between pages, how the
 * fields react to each other, and the question asked on leaving. The tests click the real widgets
 * through the WizardTest helpers and read the result from the controls, while the scripted dialogs
 * hold queued answers and record what was shown. Answers and changed services have to be in place
 * before the click or page move that uses them. Two parameterized suites cover page moves and
 * exits.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "support/table_rows.h"
#include "wizard_fixture.h"

namespace {

using namespace setup;

// Compared as a whole, after the caption and a '|', so each space and line break in it counts.
const QString kExitQuestion =
    "Exit Setup is not complete,If you exit now, the program will not be installed.\n"
    "You may run setup again another time to complete the installation.\nExit Setup?";

TEST_F(WizardTest, OpensOnTheWelcomePageWithItsCaptionDefaultsAndLicence) {
    MakeWizard();
    EXPECT_EQ(Wizard().windowTitle(), "Setup-Tessalon");
    EXPECT_EQ(Wizard().CurrentPage(), kWelcomePage);
    EXPECT_EQ(C().destination->text(), "/opt/Tessalon");
    EXPECT_EQ(C().menuName->text(), "Tessalon");
    // There is no figure yet: the space is first asked for when the destination page is reached.
    EXPECT_EQ(C().freeSpace->text(), "Space available:");
    EXPECT_TRUE(C().decline->isChecked());
    EXPECT_TRUE(C().desktopIcon->isChecked());
    EXPECT_FALSE(C().noShortcuts->isChecked());
    EXPECT_TRUE(C().launch->isChecked());
    EXPECT_TRUE(C().quickLaunchIcon->isHidden());
    EXPECT_EQ(C().licence->toPlainText(), MemoryPayload::Licence());
    EXPECT_TRUE(C().licence->isReadOnly());
}

// One button press: `forward` picks Next on page `from`, otherwise Back, and `to` is the page
// expected afterwards. Pages are numbered from 0 for the welcome page to 5 for the ready page.
struct MoveRow {
    const char* name;
    int from;
    bool forward;
    int to;
};

class PageMoves : public WizardTest, public ::testing::WithParamInterface<MoveRow> {};

TEST_P(PageMoves, EachButtonGoesToItsPage) {
    GoToPage(GetParam().from);
    // GoToPage accepts the agreement only on its way past the licence page. When it stops there,
    // "decline" is still chosen and Next is disabled, so the LicenceNext row would stay on page 1
    // without this.
    if (GetParam().from == kLicencePage) Toggle(C().accept);
    Click(GetParam().forward ? C().next[GetParam().from] : C().back[GetParam().from]);
    EXPECT_EQ(Wizard().CurrentPage(), GetParam().to);
    EXPECT_TRUE(m_dialogs.messages.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Wizard, PageMoves,
    ::testing::Values(MoveRow{"WelcomeNext", 0, true, 1}, MoveRow{"LicenceBack", 1, false, 0},
                      MoveRow{"LicenceNext", 1, true, 2}, MoveRow{"DestinationBack", 2, false, 1},
                      MoveRow{"DestinationNext", 2, true, 3}, MoveRow{"MenuBack", 3, false, 2},
                      MoveRow{"MenuNext", 3, true, 4}, MoveRow{"TasksBack", 4, false, 3},
                      MoveRow{"TasksNext", 4, true, 5}, MoveRow{"ReadyBack", 5, false, 4}),
    RowName());

// The button arrays are indexed by page and hold nullptr where a page lacks the button. The ready
// page has Install in place of Next, and the finish page has Finish alone, without Cancel.
TEST_F(WizardTest, PagesCarryOnlyTheirOwnButtons) {
    MakeWizard();
    EXPECT_EQ(C().back[kWelcomePage], nullptr);
    for (int page = kWelcomePage; page <= kReadyPage; ++page)
        EXPECT_NE(C().cancel[page], nullptr) << page;
    EXPECT_EQ(C().next[kReadyPage], nullptr);
    EXPECT_EQ(C().install->text(), "Install");
    EXPECT_EQ(C().back[kInstallingPage], nullptr);
    EXPECT_EQ(C().next[kInstallingPage], nullptr);
    EXPECT_NE(C().cancel[kInstallingPage], nullptr);
    EXPECT_EQ(C().cancel[kFinishPage], nullptr);
    EXPECT_EQ(C().finish->text(), "Finish");
}

TEST_F(WizardTest, TheAgreementRadiosEnableAndDisableNext) {
    GoToPage(kLicencePage);
    QPushButton* next = C().next[kLicencePage];
    EXPECT_FALSE(next->isEnabled());
    // A click on a disabled button must have no effect. It is tried here with the initial choice
    // and again below, after accepting and then declining.
    Click(next);
    EXPECT_EQ(Wizard().CurrentPage(), kLicencePage);
    Toggle(C().accept);
    EXPECT_TRUE(next->isEnabled());
    Toggle(C().decline);
    EXPECT_FALSE(next->isEnabled());
    Click(next);
    EXPECT_EQ(Wizard().CurrentPage(), kLicencePage);
}

TEST_F(WizardTest, AUserOtherThanRootIsSentToTheDocumentsFolderEachTimeTheLicenceIsLeft) {
    m_services.administrator = false;
    GoToPage(kDestinationPage);
    EXPECT_EQ(C().destination->text(), Scratch("Documents/Tessalon"));
    // A path typed by hand does not survive a second pass through the licence page. The agreement
    // is still accepted after going back, so Next works without another toggle.
    C().destination->setText("/srv/elsewhere");
    Click(C().back[kDestinationPage]);
    Click(C().next[kLicencePage]);
    EXPECT_EQ(C().destination->text(), Scratch("Documents/Tessalon"));
}

TEST_F(WizardTest, RootKeepsTheDestinationWhenLeavingTheLicence) {
    GoToPage(kDestinationPage);
    EXPECT_EQ(C().destination->text(), "/opt/Tessalon");
}

// Records each path the wizard asks about and answers 3 * 1024 * 1024 bytes, which has to appear
// as 3.00 MB: the unit is 1024 * 1024 bytes, with two decimals.
TEST_F(WizardTest, TheFreeSpaceFollowsTheDestinationField) {
    QStringList asked;
    m_services.freeBytes = [&asked](const QString& path) {
        asked.append(path);
        return std::optional<qint64>(3 * 1024 * 1024);
    };
    GoToPage(kDestinationPage);
    // Exactly one query by now: neither opening the wizard nor the earlier pages ask for the
    // space.
    EXPECT_EQ(asked, QStringList{"/opt/Tessalon"});
    EXPECT_EQ(C().freeSpace->text(), "Space available: 3.00 MB");
    // The three edits take different paths: "x:" leaves the old text standing, a relative path
    // empties it, and an absolute path asks again and shows the new figure.
    C().destination->setText("x:");
    EXPECT_EQ(C().freeSpace->text(), "Space available: 3.00 MB");
    C().destination->setText("relative");
    EXPECT_EQ(C().freeSpace->text(), "");
    C().destination->setText("/srv");
    EXPECT_EQ(C().freeSpace->text(), "Space available: 3.00 MB");
    EXPECT_EQ(asked.last(), "/srv");
}

TEST_F(WizardTest, BrowseReplacesTheDestinationOnlyWhenAFolderIsChosen) {
    GoToPage(kDestinationPage);
    m_dialogs.folderChoices.push_back(Scratch("Chosen"));
    Click(C().browse);
    EXPECT_EQ(C().destination->text(), Scratch("Chosen"));
    // The single queued choice is used up, so this dialog returns no folder and the field keeps
    // its text. The two recorded titles prove that the dialog opened both times.
    Click(C().browse);
    EXPECT_EQ(C().destination->text(), Scratch("Chosen"));
    EXPECT_EQ(m_dialogs.folderTitles.size(), 2);
}

TEST_F(WizardTest, TheMenuFolderListShowsTheMenuFoldersSortedAndAClickFillsTheName) {
    // Made out of order, so that the sorted list can not come from the order of creation. The
    // plain file beside them must not be listed.
    for (const char* folder : {"zeta", "Accessories", "Beta"})
        QDir().mkpath(Scratch("applications/") + folder);
    QFile(Scratch("applications/other.desktop")).open(QIODevice::WriteOnly);
    GoToPage(kMenuFolderPage);
    QStringList shown;
    for (int row = 0; row < C().menuFolders->count(); ++row)
        shown.append(C().menuFolders->item(row)->text());
    EXPECT_EQ(shown, (QStringList{"Accessories", "Beta", "zeta"}));

    QListWidgetItem* accessories = C().menuFolders->item(0);
    // An item view takes mouse events on its viewport, and visualItemRect() uses the viewport's
    // coordinates.
    QTest::mouseClick(C().menuFolders->viewport(), Qt::LeftButton, {},
                      C().menuFolders->visualItemRect(accessories).center());
    // The clicked folder becomes the parent of the program's own menu folder instead of replacing
    // the name.
    EXPECT_EQ(C().menuName->text(), "Accessories/Tessalon");

    // Going back and on again fills the list afresh.
    QDir().rmdir(Scratch("applications/Beta"));
    Click(C().back[kMenuFolderPage]);
    Click(C().next[kDestinationPage]);
    EXPECT_EQ(C().menuFolders->count(), 2);
}

TEST_F(WizardTest, DoNotCreateShortcutsDisablesTheFolderControls) {
    GoToPage(kMenuFolderPage);
    Toggle(C().noShortcuts);
    EXPECT_FALSE(C().menuName->isEnabled());
    EXPECT_FALSE(C().menuFolders->isEnabled());
    // The second toggle shows that the controls come back and are not disabled for good.
    Toggle(C().noShortcuts);
    EXPECT_TRUE(C().menuName->isEnabled());
    EXPECT_TRUE(C().menuFolders->isEnabled());
}

TEST_F(WizardTest, TheReadyPageSumsUpTheChoices) {
    for (const bool desktop : {true, false}) {
        SCOPED_TRACE(desktop);
        // GoToPage only moves forward and keeps an existing wizard, so each round needs a fresh
        // one to start from the welcome page with the default ticks.
        MakeWizard();
        GoToPage(kDestinationPage);
        C().destination->setText("/srv/apps");
        GoToPage(kMenuFolderPage);
        C().menuName->setText("Video/Tessalon");
        GoToPage(kTasksPage);
        if (!desktop) Toggle(C().desktopIcon);
        GoToPage(kReadyPage);
        EXPECT_EQ(C().readyDestination->text(), "/srv/apps");
        EXPECT_EQ(C().installingPath->text(), "/srv/apps");
        EXPECT_EQ(C().readyMenuName->text(), "Video/Tessalon");
        // isVisible() also depends on the parents being shown, so this check is meaningful only
        // while the ready page is the current one.
        EXPECT_EQ(C().readyDesktopIcon->isVisible(), desktop);
    }
}

// One way of leaving: `closeBox` closes the window itself, otherwise the Cancel button of `page`
// is clicked. `answer` is the reply to the question that follows.
struct ExitRow {
    const char* name;
    int page;
    bool closeBox;
    platform::MessageAnswer answer;
};

class ExitQuestion : public WizardTest, public ::testing::WithParamInterface<ExitRow> {};

TEST_P(ExitQuestion, YesEndsTheProgramAndNoStaysOnThePage) {
    const ExitRow& row = GetParam();
    GoToPage(row.page);
    // Queued first, because the question is asked and answered inside the close or click below.
    m_dialogs.answers.push_back(row.answer);
    if (row.closeBox)
        Wizard().close();
    else
        Click(C().cancel[row.page]);
    ASSERT_EQ(Messages(), QStringList{"Tip|" + kExitQuestion});
    EXPECT_EQ(m_dialogs.messages[0].buttons, platform::MessageButtons::YesNo);
    const bool yes = row.answer == platform::MessageAnswer::Yes;
    EXPECT_EQ(Wizard().Ended(), yes);
    // After a No the window must still be open, even when it was the window itself that was told
    // to close.
    EXPECT_EQ(Wizard().isVisible(), !yes);
    if (yes) {
        // Code 1 stands for a setup left without installing; leaving after a completed
        // installation gives 0.
        EXPECT_EQ(Wizard().ExitCode(), 1);
    } else {
        EXPECT_EQ(Wizard().CurrentPage(), row.page);
    }
    // Nothing is written before "Install".
    EXPECT_FALSE(QFile::exists(m_services.registryFile));
}

INSTANTIATE_TEST_SUITE_P(
    Wizard, ExitQuestion,
    ::testing::Values(ExitRow{"CancelWelcomeYes", 0, false, platform::MessageAnswer::Yes},
                      ExitRow{"CancelLicenceNo", 1, false, platform::MessageAnswer::No},
                      ExitRow{"CancelDestinationYes", 2, false, platform::MessageAnswer::Yes},
                      ExitRow{"CancelMenuNo", 3, false, platform::MessageAnswer::No},
                      ExitRow{"CancelTasksNo", 4, false, platform::MessageAnswer::No},
                      ExitRow{"CancelReadyYes", 5, false, platform::MessageAnswer::Yes},
                      ExitRow{"CloseMenuNo", 3, true, platform::MessageAnswer::No},
                      ExitRow{"CloseMenuYes", 3, true, platform::MessageAnswer::Yes}),
    RowName());

}  // namespace
