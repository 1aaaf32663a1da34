/*
 * Builds the wizard over scratch folders and fake services, then operates it as a user would,
 * through clicks and text fields. The constructor fills m_services, MakeWizard opens the window on
 * them, GoToPage and InstallWith walk it forward, and LogLines and Messages collect what the run
 * left behind. Services are changed by a test before its first MakeWizard or GoToPage call.
 * ExpectedLog supplies the list that LogLines is compared with.
 */
#include "wizard_fixture.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>

#include "setup/payload/payload_list.h"

QStringList ExpectedLog(const QString& folder, const QString& desktopLauncher,
                        const QString& menuFolder) {
    // Paths are joined without a separator, so `folder` must end in '/' just as `menuFolder` does.
    // The order counts too, because tests compare whole lists.
    QStringList lines{"Tessalon Uninstall"};
    for (const QString& path : setup::PayloadList()) lines.append(folder + path);
    lines.append(folder + "Uninstall.txt");
    if (!desktopLauncher.isEmpty()) lines.append(desktopLauncher);
    for (const char* sub :
         {"Example/Animated", "Example/Business", "Example/Cute", "Example/Digital",
          "Example/Feature", "Example/Festival", "Example/Icon", "Example/Life", "Example/Love",
          "Example/Protection", "Example", "Data", "OutputVideo", "OutputPicture"})
        lines.append("<DIR>" + folder + sub);
    lines.append("<SDIR>" + folder);
    if (!menuFolder.isEmpty()) {
        for (const char* name : {"Tessalon.desktop", "Help.desktop", "Uninstall.desktop",
                                 "Tessalon on the web.desktop"})
            lines.append(menuFolder + name);
        lines.append("<SDIR>" + menuFolder);
    }
    return lines;
}

WizardTest::WizardTest() {
    m_services.dialogs = &m_dialogs;
    m_services.shell = &m_shell;
    m_services.registryFile = Scratch("registry.ini");
    m_services.administrator = true;
    m_services.documentsFolder = Scratch("Documents");
    m_services.desktopFolder = Scratch("Desktop");
    m_services.menuRoot = Scratch("applications");
    m_services.freeBytes = [](const QString&) { return std::optional<qint64>(1'500'000'000); };
    // m_onPause is looked up at each pause, so a test can set or clear it after the wizard has
    // been made. The count goes up first: the callback sees 1 at the first pause.
    m_services.filePause = [this] {
        ++m_pauses;
        if (m_onPause) m_onPause();
    };
    for (const char* folder : {"Documents", "Desktop", "applications"})
        QDir().mkpath(Scratch(QLatin1String(folder)));
}

setup::SetupWizard& WizardTest::MakeWizard(const setup::Payload& payload) {
    // Destroys the old window before the new one is built; assigning alone would leave both alive
    // for a moment.
    m_wizard.reset();
    m_wizard = std::make_unique<setup::SetupWizard>(payload, m_services);
    m_wizard->show();
    return *m_wizard;
}

void WizardTest::Click(QWidget* button) {
    // A page without this button holds nullptr. The assertion leaves only this helper, and the
    // calling test runs on.
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
}

void WizardTest::Toggle(QWidget* box) {
    // On the indicator: a wide box does not take clicks right of its text.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
}

void WizardTest::GoToPage(int page) {
    if (!m_wizard) MakeWizard();
    // Starts from the current page, so calls can be chained, and a page already reached or passed
    // is left alone. The assertion below also stops the loop when a click does not advance.
    for (int current = Wizard().CurrentPage(); current < page; current = Wizard().CurrentPage()) {
        if (current == setup::kLicencePage) Toggle(C().accept);
        Click(C().next[current]);
        ASSERT_EQ(Wizard().CurrentPage(), current + 1);
    }
}

void WizardTest::InstallWith(const Choices& choices) {
    GoToPage(setup::kDestinationPage);
    // Set only after the licence page is left, since leaving it can overwrite the destination.
    C().destination->setText(choices.destination);
    GoToPage(setup::kMenuFolderPage);
    C().menuName->setText(choices.menuName);
    if (C().noShortcuts->isChecked() != choices.noShortcuts) Toggle(C().noShortcuts);
    GoToPage(setup::kTasksPage);
    if (C().desktopIcon->isChecked() != choices.desktopIcon) Toggle(C().desktopIcon);
    GoToPage(setup::kReadyPage);
    Click(C().install);
}

QStringList WizardTest::LogLines(const QString& installFolder) const {
    QFile file(installFolder + "Uninstall.txt");
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.endsWith("\r\n"));
    QStringList lines = text.split("\r\n");
    // Splitting "a\r\nb\r\n" gives "a", "b" and an empty string; the last one is no log line.
    lines.removeLast();
    return lines;
}

QStringList WizardTest::Messages() const {
    QStringList shown;
    for (const ScriptedDialogs::Message& message : m_dialogs.messages)
        shown.append(message.caption + "|" + message.text);
    return shown;
}
