/*
 * Leads the user through the pages, gathers the choices in the page controls and turns them into
 * one InstallRequest for RunInstall. The installation runs on the window's own thread, and its
 * hooks let events through, so clicks and close requests can arrive in the middle of a run.
 * `m_installing` blocks a second start and makes a confirmed exit wait in `m_endAfterInstall`.
 * FinishInstall maps the outcome to a page or message and then honours a waiting exit. Exits go
 * through End, which emits `exitRequested` once.
 */
#include "setup/wizard/setup_wizard.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "dialogs/artwork_theme.h"
#include "dialogs/splash_artwork.h"
#include "platform/dialogs.h"
#include "platform/registry.h"
#include "platform/shell.h"
#include "platform/user_folders.h"
#include "setup/payload/payload.h"
#include "setup/wizard/install_paths.h"
#include "setup/wizard/installer.h"
#include "setup/wizard/tick_style.h"

namespace setup {

namespace {

// Added to the run for each file: 100 files take at least about 1.8 seconds.
constexpr int kFilePauseMs = 18;
// The payload entry shown on the licence page; LicenceText asks for it only when the payload
// counts at least this many entries.
constexpr int kLicenceEntry = 7;

const QString kExitQuestion = QStringLiteral(
    "Exit Setup is not complete,If you exit now, the program will not be installed.\n"
    "You may run setup again another time to complete the installation.\n"
    "Exit Setup?");
const QString kFolderFailed = QStringLiteral(
    "Create folder failed ! \nPlease check your system privileges,if you don't convinced "
    "that,you can setup to recommended directory.");
// For an administrator this appears only if the second run, in the documents folder, ends in
// FileFailed as well.
const QString kFileFailed = QStringLiteral(
    "An installation error has occurred. This may be caused by\n"
    "corrupted/damaged setup file, or insufficient privileges.\n"
    "Software will auto choosing another installation directory\n"
    "to continue.\n"
    "\n"
    "If you still would like to install to original folder,\n"
    "please ensure you run the installer with administrator\n"
    "privileges (right click and select Run as administrator).");

// Fields and lists drawn with visible edges on the dark window, within this window only.
QString WizardStyleSheet() {
    namespace theme = dialogs::theme;
    // QColor::name gives "#rrggbb", a form style sheets accept. The edge colour fills %1 and the
    // accent fills both uses of %2.
    const QString edge = QColor(theme::kPlateEdge).name();
    const QString accent = QColor(theme::kAccent).name();
    return QStringLiteral(
               "QLineEdit, QListWidget, QPlainTextEdit, QFrame#Summary {"
               " border: 1px solid %1; border-radius: 3px; }"
               "QLineEdit { padding: 3px 5px; }"
               "QLineEdit:focus, QListWidget:focus, QPlainTextEdit:focus { border-color: %2; }"
               "QListWidget::item { padding: 3px 4px; }"
               "QListWidget::item:selected { background: %2; color: white; }")
        .arg(edge, accent);
}

// One for every wizard, owned by the application so it outlives each wizard's controls.
QStyle* SharedTickStyle() {
    // QPointer turns null when the application deletes the style, so a later call makes a new one
    // instead of returning a dangling pointer. QWidget::setStyle takes no ownership, hence the
    // explicit parent.
    static QPointer<TickStyle> style;
    if (!style) {
        style = new TickStyle(QStringLiteral("Fusion"));
        style->setParent(QCoreApplication::instance());
    }
    return style;
}

// Waits while the window keeps painting and answering.
void PauseWithEvents(int milliseconds) {
    // A nested event loop: slots such as CancelClicked can run before this returns, so callers
    // must expect the wizard's state to change across the call.
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

QString LicenceText(const Payload& payload) {
    // A short payload or an unreadable entry gives an empty licence text, not an error.
    if (payload.Count() < kLicenceEntry) return QString();
    const std::optional<QByteArray> bytes = payload.Bytes(kLicenceEntry);
    return bytes ? QString::fromUtf8(*bytes) : QString();
}

}  // namespace

// Only the addresses of `dialogs` and `shell` are kept, so both must outlive the wizard that gets
// these services. The folders and the administrator flag are read once, here.
WizardServices SystemServices(platform::Dialogs& dialogs, platform::Shell& shell) {
    WizardServices services;
    services.dialogs = &dialogs;
    services.shell = &shell;
    services.registryFile = platform::Registry::DefaultPath();
    services.administrator = platform::IsAdministrator();
    services.documentsFolder = platform::DocumentsFolder();
    services.desktopFolder = platform::DesktopFolder();
    services.menuRoot = platform::ApplicationsMenuFolder();
    services.freeBytes = &FreeBytesOfFolder;
    services.filePause = [] { PauseWithEvents(kFilePauseMs); };
    return services;
}

// The payload is held by reference and read again during Install, so it must live as long as the
// wizard.
SetupWizard::SetupWizard(const Payload& payload, WizardServices services, QWidget* parent)
    : QWidget(parent), m_payload(payload), m_services(std::move(services)) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Setup-Tessalon"));
    setWindowIcon(dialogs::ProgramIcon());
    // Children take the tick style as the base of the window's style sheet.
    setStyle(SharedTickStyle());
    setStyleSheet(WizardStyleSheet());
    // Must come before Connect, which uses the buttons and fields returned here. The path is the
    // destination offered at first; LeaveLicencePage replaces it for a user who is no
    // administrator.
    m_c = BuildWizardPages(this, LicenceText(payload), QStringLiteral("/opt/Tessalon"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_c.pages);
    setFixedSize(640, 460);
    Connect();
    ShowPage(kWelcomePage);
}

int SetupWizard::CurrentPage() const {
    return m_c.pages->currentIndex();
}

// Wires the controls once. Buttons that only change the page go through `go`; the Next buttons of
// the licence, destination and tasks pages have their own handlers because they prepare the page
// that follows.
void SetupWizard::Connect() {
    auto go = [this](QPushButton* button, int page) {
        // `page` is captured by value, since the connection outlives this call.
        connect(button, &QPushButton::clicked, this, [this, page] { ShowPage(page); });
    };
    go(m_c.next[kWelcomePage], kLicencePage);
    go(m_c.back[kLicencePage], kWelcomePage);
    go(m_c.back[kDestinationPage], kLicencePage);
    go(m_c.next[kMenuFolderPage], kTasksPage);
    go(m_c.back[kMenuFolderPage], kDestinationPage);
    go(m_c.back[kTasksPage], kMenuFolderPage);
    go(m_c.back[kReadyPage], kTasksPage);
    connect(m_c.next[kLicencePage], &QPushButton::clicked, this, [this] { LeaveLicencePage(); });
    connect(m_c.next[kDestinationPage], &QPushButton::clicked, this,
            [this] { LeaveDestinationPage(); });
    connect(m_c.next[kTasksPage], &QPushButton::clicked, this, [this] { LeaveTasksPage(); });
    connect(m_c.install, &QPushButton::clicked, this, [this] { Install(); });
    connect(m_c.finish, &QPushButton::clicked, this, [this] { Finish(); });
    for (QPushButton* cancel : m_c.cancel) {
        // A page without a Cancel button has a null entry here.
        if (cancel) connect(cancel, &QPushButton::clicked, this, [this] { CancelClicked(); });
    }

    // toggled fires in both directions, so Next is enabled only while the licence is accepted.
    connect(m_c.accept, &QRadioButton::toggled, m_c.next[kLicencePage], &QWidget::setEnabled);
    connect(m_c.destination, &QLineEdit::textChanged, this, [this] { UpdateFreeSpace(); });
    connect(m_c.browse, &QPushButton::clicked, this, [this] { Browse(); });
    connect(m_c.menuFolders, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { m_c.menuName->setText(MenuNameInside(item->text())); });
    // The menu name is disabled but not cleared, so unticking brings the earlier choice back.
    // Install passes on both the name and this flag.
    connect(m_c.noShortcuts, &QCheckBox::toggled, this, [this](bool on) {
        m_c.menuFolders->setEnabled(!on);
        m_c.menuName->setEnabled(!on);
    });
}

void SetupWizard::ShowPage(int index) {
    m_c.pages->setCurrentIndex(index);
    // Measured again on each visit, because the free space can change while the path stays the
    // same and textChanged stays silent.
    if (index == kDestinationPage) UpdateFreeSpace();
}

void SetupWizard::UpdateFreeSpace() {
    // Without a new text the label keeps its last one.
    if (const std::optional<QString> text =
            FreeSpaceText(m_c.destination->text(), m_services.freeBytes))
        m_c.freeSpace->setText(*text);
}

QString SetupWizard::DocumentsDestination() const {
    return m_services.documentsFolder + QStringLiteral("/Tessalon");
}

void SetupWizard::LeaveLicencePage() {
    // Runs each time the licence page is left with Next, so for such a user a path typed before
    // going back is replaced.
    if (!m_services.administrator) m_c.destination->setText(DocumentsDestination());
    ShowPage(kDestinationPage);
}

void SetupWizard::LeaveDestinationPage() {
    // The user may come through here repeatedly; without the clear, each visit would add the
    // folders again. The listing is fresh each time, and a menu root that does not exist gives an
    // empty list.
    m_c.menuFolders->clear();
    const QDir root(m_services.menuRoot);
    m_c.menuFolders->addItems(
        root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase));
    ShowPage(kMenuFolderPage);
}

// Copies the choices to the ready page. Install reads the destination from that copy but the tick
// boxes and the menu name from their own controls, so a new way to reach the ready page must fill
// it too.
void SetupWizard::LeaveTasksPage() {
    ShowPage(kReadyPage);
    m_c.readyDestination->setText(m_c.destination->text());
    m_c.installingPath->setText(m_c.destination->text());
    m_c.readyMenuName->setText(m_c.menuName->text());
    m_c.readyDesktopIcon->setVisible(m_c.desktopIcon->isChecked());
}

void SetupWizard::Browse() {
    const QString folder = m_services.dialogs->ChooseFolder(
        this, QStringLiteral("Browse for Folder"), m_c.destination->text());
    // An empty answer means no folder was chosen and keeps the old path. Setting the text also
    // refreshes the free space through textChanged.
    if (!folder.isEmpty()) m_c.destination->setText(folder);
}

void SetupWizard::Install() {
    // The hooks let events run, so another click on Install can arrive while the first call is
    // still on the stack.
    if (m_installing) return;
    m_installing = true;
    InstallRequest request;
    request.destination = m_c.readyDestination->text();
    request.desktopIcon = m_c.desktopIcon->isChecked();
    request.noShortcuts = m_c.noShortcuts->isChecked();
    request.menuName = m_c.menuName->text();
    const InstallPlaces places{m_services.desktopFolder, m_services.menuRoot,
                               m_services.registryFile};
    InstallHooks hooks;
    // Called once the folder exists, so a run that fails before that never shows the installing
    // page.
    hooks.started = [this](int count) {
        ShowPage(kInstallingPage);
        // The bar counts files from 1, so 40 files give the range 1 to 40 and the last one fills
        // it. For a count of 0, qMax keeps the maximum from falling below the minimum.
        m_c.progress->setRange(1, qMax(1, count));
        m_c.progress->setValue(1);
    };
    // This is where a Cancel click gets handled between files; during the run it only sets
    // `m_endAfterInstall`.
    hooks.letEventsRun = [] { QCoreApplication::processEvents(); };
    hooks.fileWritten = [this](int n, const QString& path) {
        m_c.installingPath->setText(path);
        m_c.progress->setValue(n);
    };
    hooks.pause = m_services.filePause;
    hooks.showError = [this](const QString& text) { ShowOk(text); };

    // Returns only when the run is over; until then the window lives on the events the hooks let
    // through.
    InstallResult result = RunInstall(m_payload, request, places, hooks);
    if (result.outcome == InstallOutcome::FileFailed && m_services.administrator) {
        // An administrator gets a second try in the documents folder before being told.
        const QString fallback = DocumentsDestination();
        // All three fields change together, so the pages and the second request name the same
        // place. The other choices in `request` are kept.
        m_c.destination->setText(fallback);
        m_c.readyDestination->setText(fallback);
        m_c.installingPath->setText(fallback);
        request.destination = fallback;
        result = RunInstall(m_payload, request, places, hooks);
    }
    // Cleared before the outcome is shown, so that an exit confirmed from then on ends the wizard
    // at once instead of waiting for a run that is already over.
    m_installing = false;
    FinishInstall(result);
}

void SetupWizard::FinishInstall(const InstallResult& result) {
    switch (result.outcome) {
        case InstallOutcome::Installed:
            m_installed = true;
            // Kept for Finish, which starts the program from it.
            m_installFolder = result.installFolder;
            ShowPage(kFinishPage);
            break;
        case InstallOutcome::FolderFailed:
            ShowOk(kFolderFailed);
            ShowPage(kDestinationPage);
            // An administrator's own path stays in the field to be corrected; others are sent back
            // to the documents folder.
            if (!m_services.administrator) m_c.destination->setText(DocumentsDestination());
            break;
        case InstallOutcome::FileFailed:
            ShowOk(kFileFailed);
            ShowPage(kDestinationPage);
            m_c.destination->setText(DocumentsDestination());
            break;
        case InstallOutcome::SubfolderFailed:
            // Reported as the system's own error; the wizard stays on the installing page.
            m_services.dialogs->ShowMessage(
                this, QStringLiteral("Setup"),
                QStringLiteral("Unable to create directory\n") + result.failedPath,
                platform::MessageIcon::Error, platform::MessageButtons::Ok);
            break;
    }
    // Honours an exit confirmed during the run. If the user agreed to leave at file 3 of 40, the
    // other files were still written, and a successful run ends with code 0, not 1.
    if (m_endAfterInstall) End(m_installed ? 0 : 1);
}

// The finish page is shown only after a successful installation, so the code is always 0. The
// installation folder ends in '/', which lets the program name be appended directly, and it is
// also passed as the working folder.
void SetupWizard::Finish() {
    hide();
    if (m_c.launch->isChecked())
        m_services.shell->StartProgram(m_installFolder + QStringLiteral("Pictor"), m_installFolder);
    End(0);
}

void SetupWizard::CancelClicked() {
    // Only the caption depends on the page; the question is the same.
    const bool installingPage = CurrentPage() == kInstallingPage;
    if (!ConfirmExit(installingPage ? QStringLiteral("Tips") : QStringLiteral("Tip"))) return;
    // The file being written and the rest of the run finish first.
    if (m_installing)
        m_endAfterInstall = true;
    else
        End(m_installed ? 0 : 1);
}

bool SetupWizard::ConfirmExit(const QString& caption) {
    return m_services.dialogs->ShowMessage(
               this, caption, kExitQuestion, platform::MessageIcon::Question,
               platform::MessageButtons::YesNo) == platform::MessageAnswer::Yes;
}

// Closing the window follows the same rules as Cancel, except on the finish page, where it ends
// the wizard without a question and without launching the program.
void SetupWizard::closeEvent(QCloseEvent* event) {
    if (m_ended) {
        event->accept();
        return;
    }
    if (CurrentPage() == kFinishPage) {
        event->accept();
        End(0);
        return;
    }
    // Refused first, so answering No leaves the window open. After Yes the window goes away
    // through End, at once or when the run is over.
    event->ignore();
    if (!ConfirmExit(QStringLiteral("Tip"))) return;
    if (m_installing)
        m_endAfterInstall = true;
    else
        End(m_installed ? 0 : 1);
}

void SetupWizard::End(int code) {
    // Several routes lead here, and a later one must neither change the exit code nor emit the
    // signal again.
    if (m_ended) return;
    m_ended = true;
    // Stored before the signal, so a slot that runs directly already sees the final ExitCode.
    m_exitCode = code;
    hide();
    emit exitRequested(code);
}

// Serves both the installer's showError hook and the wizard's own failure messages.
void SetupWizard::ShowOk(const QString& text) {
    m_services.dialogs->ShowMessage(this, QStringLiteral("Tip"), text,
                                    platform::MessageIcon::Warning, platform::MessageButtons::Ok);
}

}  // namespace setup
