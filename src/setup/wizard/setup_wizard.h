#pragma once

#include <QString>
#include <QWidget>
#include <functional>

#include "setup/wizard/free_space.h"
#include "setup/wizard/wizard_pages.h"

namespace platform {
class Dialogs;
class Shell;
}  // namespace platform

namespace setup {

class Payload;
struct InstallResult;

// What the wizard reaches outside itself.
struct WizardServices {
    platform::Dialogs* dialogs = nullptr;
    platform::Shell* shell = nullptr;
    QString registryFile;
    bool administrator = false;
    QString documentsFolder;
    QString desktopFolder;
    // The folder whose subfolders are the Start Menu folders.
    QString menuRoot;
    FreeBytesOf freeBytes;
    // The pause after each installed file; it must let events run.
    std::function<void()> filePause;
};

// The services of the running system: its user folders, registry file, statvfs and an 18 ms
// pause per file.
WizardServices SystemServices(platform::Dialogs& dialogs, platform::Shell& shell);

// The Setup window: eight pages, then the installation. Nothing is written before "Install".
class SetupWizard : public QWidget {
    Q_OBJECT
public:
    SetupWizard(const Payload& payload, WizardServices services, QWidget* parent = nullptr);

    const WizardControls& Controls() const { return m_c; }
    int CurrentPage() const;
    // Set once the wizard has ended, with the program's exit code: 0 after an installation,
    // 1 when the user left without one.
    bool Ended() const { return m_ended; }
    int ExitCode() const { return m_exitCode; }

signals:
    void exitRequested(int code);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Connect();
    void ShowPage(int index);
    void UpdateFreeSpace();
    void LeaveLicencePage();
    void LeaveDestinationPage();
    void LeaveTasksPage();
    void Browse();
    void Install();
    void FinishInstall(const InstallResult& result);
    void Finish();
    void CancelClicked();
    // The exit question; true for Yes.
    bool ConfirmExit(const QString& caption);
    void End(int code);
    void ShowOk(const QString& text);
    QString DocumentsDestination() const;

    const Payload& m_payload;
    WizardServices m_services;
    WizardControls m_c;
    bool m_installing = false;
    bool m_endAfterInstall = false;
    bool m_installed = false;
    bool m_ended = false;
    int m_exitCode = 1;
    QString m_installFolder;
};

}  // namespace setup
