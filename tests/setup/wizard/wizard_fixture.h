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
