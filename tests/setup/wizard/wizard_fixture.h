#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "memory_payload.h"
#include "setup/wizard/setup_wizard.h"
#include "support/recording_shell.h"
#include "support/scripted_dialogs.h"

inline const QString kUninstallKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tessalon";
inline const QString kFileFailed =
    "An installation error has occurred. This may be caused by\n"
    "corrupted/damaged setup file, or insufficient privileges.\n"
    "Software will auto choosing another installation directory\n"
    "to continue.\n\n"
    "If you still would like to install to original folder,\n"
    "please ensure you run the installer with administrator\n"
    "privileges (right click and select Run as administrator).";
inline const QString kFolderFailed =
    "Create folder failed ! \nPlease check your system privileges,if you don't convinced "
    "that,you can setup to recommended directory.";

// The log the uninstaller expects, built from the payload list and the log's fixed folders.
// `desktopLauncher` and `menuFolder` (ending in '/') are empty when not made.
QStringList ExpectedLog(const QString& folder, const QString& desktopLauncher,
                        const QString& menuFolder);

// A wizard over scratch user folders inside the test's scratch home, with answering dialogs,
// a recording shell, no pause between files and 1,500,000,000 free bytes everywhere.
class WizardTest : public ::testing::Test {
protected:
    WizardTest();

    // A new wizard on the current services; the previous one is dropped.
    setup::SetupWizard& MakeWizard(const setup::Payload& payload);
    setup::SetupWizard& MakeWizard() { return MakeWizard(m_payload); }
    setup::SetupWizard& Wizard() { return *m_wizard; }
    const setup::WizardControls& C() { return m_wizard->Controls(); }

    void Click(QWidget* button);
    // Ticks or unticks a box or picks a radio button with the mouse.
    void Toggle(QWidget* box);
    // From the welcome page with the Next buttons to `page` (no further than the ready page),
    // accepting the agreement on the way.
    void GoToPage(int page);

    struct Choices {
        QString destination;
        bool desktopIcon = true;
        bool noShortcuts = false;
        QString menuName = QStringLiteral("Tessalon");
    };
    // Walks the pages with `choices` and presses "Install".
    void InstallWith(const Choices& choices);

    QString Scratch(const QString& name) const { return m_scratch.path() + "/" + name; }
    QString Destination() const { return Scratch("Programs"); }
    QString InstallFolder() const { return Destination() + "/Tessalon/"; }
    // The installed log's lines; nothing when there is no log.
    QStringList LogLines(const QString& installFolder) const;
    // The message boxes shown, as "caption|text".
    QStringList Messages() const;

    QTemporaryDir m_scratch{QDir::homePath() + "/wizard-XXXXXX"};
    ScriptedDialogs m_dialogs;
    RecordingShell m_shell;
    setup::WizardServices m_services;
    MemoryPayload m_payload;
    int m_pauses = 0;
    std::function<void()> m_onPause;
    std::unique_ptr<setup::SetupWizard> m_wizard;
};
