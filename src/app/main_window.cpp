/*
 * Builds the main window and passes events between its job list, its preview and the windows it
 * opens. The constructor runs FormCreate(), which checks for the "Data" folder before it makes the
 * controls, the menu and the panel connections, and applies the first command states last. When
 * the job list reports a change, the preview is told the selected job, the player is asked to
 * stop, and new command states are derived from m_commands where the change calls for it. Editors
 * and dialogs are registered from outside, under a number or a command name, and looked up when a
 * button asks for them.
 */
#include "app/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenuBar>
#include <QMimeData>
#include <QTimer>
#include <QWheelEvent>

#include "app/jobs_panel.h"
#include "app/main_artwork.h"
#include "app/main_controls.h"
#include "app/preview_panel.h"
#include "app/setting_write.h"
#include "app/web_pages.h"
#include "batch/destination.h"
#include "dialogs/image_button.h"
#include "dialogs/scrollable_page.h"
#include "dialogs/window_placement.h"
#include "editors/windows/editor_window.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/shell.h"
#include "settings/day_counter.h"
#include "settings/options_model.h"

namespace {

constexpr int kClientWidth = 837;
constexpr int kClientHeight = 520;
constexpr int kWheelStepPixels = 30;
// Qt gives wheel angles in eighths of a degree, so the common 15-degree notch arrives as 120.
constexpr int kWheelNotch = 120;

struct ButtonPlace {
    const char* name;
    int left;
    int top;
};

// Where each of the window's own picture buttons sits in the client area; the panels place
// theirs.
constexpr ButtonPlace kButtonPlaces[] = {
    {"ADD_TEXT_BUTTON", 449, 425}, {"ADD_IMAGE_BUTTON", 545, 425}, {"ADD_SIGN_BUTTON", 641, 425},
    {"RUN_Button", 745, 433},      {"PicButton1", 346, 498},       {"PicButton2", 32, 498},
    {"PicButton3", 119, 498},
};

// The window's own buttons in the keyboard's way round: after the job list's buttons come the
// list's footer, then the preview's controls, then the watermark buttons and GO.
constexpr const char* kFooterTabChain[] = {"PicButton2", "PicButton3", "PicButton1"};
constexpr const char* kWatermarkTabChain[] = {"ADD_TEXT_BUTTON", "ADD_IMAGE_BUTTON",
                                              "ADD_SIGN_BUTTON", "RUN_Button"};

}  // namespace

TForm1::TForm1(MainServices services, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_services(std::move(services)) {
    setObjectName(QStringLiteral("TForm1"));
    setWindowTitle(QStringLiteral("Tessalon"));
    resize(kClientWidth, kClientHeight);
    // When the "Data" folder is missing this returns early with m_menuBar still null, and the
    // fixed size below applies instead of the scrollable page.
    FormCreate();
    // On a small screen at a large scale the window scrolls; the menu stays on top.
    if (m_menuBar)
        dialogs::PutOnScrollablePage(*this, QSize(kClientWidth, kClientHeight), {m_menuBar});
    else
        setFixedSize(kClientWidth, kClientHeight);
}

// Defined here because the unique_ptr to PreviewPanel needs the complete type to delete it, and
// the header only declares that class.
TForm1::~TForm1() = default;

void TForm1::FormCreate() {
    // After-done "Exit": the main window closes once, a second after the batch's end.
    m_timerClose = new QTimer(this);
    // Set up before the folder check, so the timer exists even when the rest of the window is not
    // built.
    m_timerClose->setObjectName(QStringLiteral("Timer_close"));
    m_timerClose->setInterval(1000);
    m_timerClose->setSingleShot(true);
    connect(m_timerClose, &QTimer::timeout, this, &QWidget::close);

    setAcceptDrops(true);
    m_closing = false;

    // The program's libraries and the old-film clip live in "Data" beside the executable.
    if (!QFileInfo(m_services.programFolder + QStringLiteral("Data")).isDir()) {
        m_services.dialogs.ShowMessage(
            this, QStringLiteral("Tips"),
            QStringLiteral("Can not find required files, please reinstall!"),
            platform::MessageIcon::Error, platform::MessageButtons::Ok);
        // From here on the panels, the buttons and the menu items do not exist. Callers have to
        // ask RequiredFilesFound() first, because Jobs(), SetCommands() and the first FormShow()
        // use them without a check.
        return;
    }
    m_requiredFilesFound = true;

    BuildControls();
    BuildMenu();
    ConnectPanels();
    m_layers.Clear();
    m_editorPreviewFrame = QImage();
    m_firstShow = true;

    // Display stays hidden until the player plays.
    MainCommands start = MainCommands::AtStart();
    start.displayVisible = false;
    SetCommands(start);
}

void TForm1::BuildControls() {
    const QImage background = main_artwork::Background();
    // Made before the window's buttons: Qt stacks later siblings on top, so the full-size
    // background does not cover them.
    MakePicture(this, "MAIN_BACK", background, rect());

    m_jobsPanel = new JobsPanel({m_services.dialogs, m_services.prober}, background, this);
    m_previewPanel =
        std::make_unique<PreviewPanel>(PreviewPanel::Services{m_services.dialogs, m_services.shell,
                                                              m_services.clock, m_services.options},
                                       m_layers, this);

    for (const ButtonPlace& place : kButtonPlaces) {
        dialogs::ImageButton* button =
            MakeMainButton(this, place.name, QPoint(place.left, place.top));
        // Keyed by object name, which is how Button() finds it again.
        m_buttons[button->objectName()] = button;
    }
    QList<QWidget*> chain = m_jobsPanel->TabChain();
    for (const char* name : kFooterTabChain) chain << Button(name);
    chain << m_previewPanel->TabChain();
    for (const char* name : kWatermarkTabChain) chain << Button(name);
    for (const char* name : kFooterTabChain) Button(name)->TakeKeyboardFocus();
    for (const char* name : kWatermarkTabChain) Button(name)->TakeKeyboardFocus();
    // Links neighbours in order: for a chain of a, b, c it calls (a, b) and then (b, c), so each
    // call continues from the widget the last one placed. A chain of one widget makes no call.
    for (qsizetype i = 1; i < chain.size(); ++i) setTabOrder(chain[i - 1], chain[i]);

    auto onClick = [this](const char* name, auto handler) {
        connect(Button(name), &dialogs::ImageButton::clicked, this, handler);
    };
    onClick("RUN_Button", [this] { RunBatch(); });
    onClick("ADD_TEXT_BUTTON", [this] { OpenEditor(0); });
    onClick("ADD_IMAGE_BUTTON", [this] { OpenEditor(1); });
    onClick("ADD_SIGN_BUTTON", [this] { OpenEditor(2); });
    onClick("PicButton1", [this] { ShowCentredModal("Option1"); });
    onClick("PicButton2", [this] {
        OpenDestination(m_services.options.Ini(), lastOutputFile, m_services.shell);
    });
    onClick("PicButton3", [this] { m_services.shell.OpenUrl(web_pages::UpgradePage()); });
}

void TForm1::ConnectPanels() {
    JobsPanel* jobs = m_jobsPanel;
    PreviewPanel* preview = m_previewPanel.get();
    // Sender and receiver live in the GUI thread, so the call is direct: StopPlayer() has returned
    // before the line after an emit runs.
    connect(this, &TForm1::StopPlayerRequested, preview, &PreviewPanel::StopPlayer);
    // The player's state reports move only its share of the commands.
    connect(preview, &PreviewPanel::CommandsChanged, this,
            [this](const MainCommands& commands) { m_commands = commands; });
    // The player draws the effects as well; it stops so that only the window runs them.
    connect(preview, &PreviewPanel::EffectsRequested, this, [this] {
        emit StopPlayerRequested();
        ShowCentredModal("EFFECT_BUTTON");
    });
    connect(jobs, &JobsPanel::InformationRequested, this,
            [this] { ShowCentredModal("FileInformation1"); });
    connect(jobs, &JobsPanel::JobsAdded, this, [this] {
        ShowSelectedJob();
        SetCommands(m_commands.AfterJobsAdded());
        emit StopPlayerRequested();
    });
    // The player is stopped before the commands are set, so a state the preview reports while
    // stopping is already in m_commands when AfterLastJobRemoved() builds on it. While jobs
    // remain, the commands are left as they are.
    connect(jobs, &JobsPanel::JobRemoved, this, [this] {
        ShowSelectedJob();
        emit StopPlayerRequested();
        if (Jobs().IsEmpty()) SetCommands(m_commands.AfterLastJobRemoved());
    });
    connect(jobs, &JobsPanel::Cleared, this, [this] {
        ShowSelectedJob();
        emit StopPlayerRequested();
        SetCommands(m_commands.AfterClear());
    });
    connect(jobs, &JobsPanel::JobSelected, this, [this] {
        ShowSelectedJob();
        SetCommands(m_commands.AfterJobSelected());
        emit StopPlayerRequested();
    });
}

void TForm1::ShowSelectedJob() {
    m_previewPanel->SetJob(PreviewJob::SelectedOf(Jobs()));
}

JobList& TForm1::Jobs() {
    return m_jobsPanel->Jobs();
}

void TForm1::ProbeAndAdd(const QStringList& names) {
    m_jobsPanel->ProbeAndAdd(names);
}

void TForm1::AddFiles() {
    m_jobsPanel->AddFiles();
}

void TForm1::AddFolder() {
    m_jobsPanel->AddFolder();
}

void TForm1::RemoveSelectedJob() {
    m_jobsPanel->RemoveSelectedJob();
}

void TForm1::ClearJobs() {
    m_jobsPanel->ClearJobs();
}

void TForm1::SelectJob(int index) {
    m_jobsPanel->SelectJob(index);
}

void TForm1::SetFrameEffects(effects::FrameEffects* frameEffects) {
    m_previewPanel->SetFrameEffects(frameEffects);
}

// Throws std::out_of_range for a name that is not in kButtonPlaces, and for any name before
// BuildControls() has run.
dialogs::ImageButton* TForm1::Button(const char* name) {
    return m_buttons.at(QLatin1String(name));
}

// Replaces the whole command state and shows it. A button and its menu item share one flag, so
// they cannot disagree: with runEnabled false, both RUN_Button and StartWatermarking1 are
// disabled. The item names are looked up with at(), so they must be in m_items before the first
// call. The Remove button belongs to the jobs panel, which is why "Remove1" is paired with an
// empty button list.
void TForm1::SetCommands(const MainCommands& commands) {
    m_commands = commands;
    auto enable = [this](std::initializer_list<const char*> buttons,
                         std::initializer_list<const char*> items, bool on) {
        for (const char* name : buttons) Button(name)->setEnabled(on);
        for (const char* name : items) m_items.at(QLatin1String(name))->setEnabled(on);
    };
    m_jobsPanel->SetRemoveEnabled(commands.deleteEnabled);
    enable({}, {"Remove1"}, commands.deleteEnabled);
    enable({}, {"FileInformation1"}, commands.fileInfoEnabled);
    enable({}, {"Clear1"}, commands.clearEnabled);
    enable({"RUN_Button"}, {"StartWatermarking1"}, commands.runEnabled);
    enable({"ADD_TEXT_BUTTON", "ADD_IMAGE_BUTTON", "ADD_SIGN_BUTTON"},
           {"AddText1", "AddImage1", "AddShape1"}, commands.editorsEnabled);
    m_previewPanel->SetCommands(commands);
}

void TForm1::BringToFront() {
    // While an editor or dialog is open the main window is hidden or blocked: raise that one.
    QWidget* target = QApplication::activeModalWidget();
    if (!target) target = this;
    // Raising alone would leave a minimised window out of sight, so it is restored first.
    if (target->isMinimized()) target->showNormal();
    target->raise();
    target->activateWindow();
}

// Takes no ownership: the map holds a QPointer, which turns null when the editor is destroyed. The
// kinds the buttons ask for are 0 for text, 1 for image and 2 for sign; setting a kind again
// replaces its window.
void TForm1::SetEditorWindow(int kind, QWidget* editor) {
    m_editors[kind] = editor;
}

void TForm1::SetModalWindow(const char* commandName, QWidget* window) {
    m_modalWindows[QLatin1String(commandName)] = window;
}

void TForm1::OpenEditor(int kind) {
    // m_closing is not reset after a close, and going on would show the main window again at the
    // end.
    if (m_closing) return;
    const auto found = m_editors.find(kind);
    if (found == m_editors.end() || !found->second) return;
    QWidget* editor = found->second;
    // The editor opens the selected job's video on its activation.
    if (auto* keyed = qobject_cast<editors::EditorWindow*>(editor)) {
        const JobList& jobs = Jobs();
        // A negative index means that no job is selected; the editor then gets a default
        // EditorJob.
        const int selected = jobs.SelectedJob();
        editors::EditorJob job;
        if (selected >= 0) {
            job = {jobs.At(selected).FileName, jobs.At(selected).Duration, selected, jobs.Count()};
        }
        keyed->SetJob(job);
    }
    // Comes before hide() and exec(), so the player is not left running behind the editor.
    emit StopPlayerRequested();
    hide();
    dialogs::CentreOnScreen(*editor);
    // For a dialog, exec() returns only when it is closed, so the steps that bring the main window
    // back wait for the end of editing.
    if (auto* dialog = qobject_cast<QDialog*>(editor))
        dialog->exec();
    else
        editor->show();
    // Back as the user left it before minimising: a minimised window would stay out of sight.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    // This leads to FormShow() again, which centres the window but skips its first-show part.
    show();
    activateWindow();
    m_previewPanel->ShowStill();
}

// The name is the key given to SetModalWindow(). If nothing was set for it, or the window has
// since been destroyed, the call does nothing. Unlike OpenEditor(), this leaves the main window
// visible; a dialog's exec() blocks input to it.
void TForm1::ShowCentredModal(const char* commandName) {
    const auto found = m_modalWindows.find(QLatin1String(commandName));
    if (found == m_modalWindows.end() || !found->second) return;
    QWidget* window = found->second;
    dialogs::CentreOnScreen(*window);
    if (auto* dialog = qobject_cast<QDialog*>(window)) {
        dialog->exec();
        // The effects or options may have changed what the still shows.
        m_previewPanel->ShowStill();
    } else {
        window->show();
    }
}

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormShow();
}

void TForm1::FormShow() {
    dialogs::CentreOnScreen(*this);
    // Centring happens on every show, the rest only on the first.
    if (!m_firstShow) return;
    // Cleared before processEvents(), which could deliver another show event and enter this method
    // again.
    m_firstShow = false;
    m_jobsPanel->FocusList();
    // Lets waiting events, such as the first paint, be handled before the update check may start.
    QCoreApplication::processEvents();
    settings::OptionsModel& options = m_services.options;
    settings::SetupIni ini = options.Ini();
    // quietUpdateCheck is read here, so it has to be assigned before the window is first shown.
    WriteSettingOrSay(m_services.dialogs, this, [&] {
        settings::DayCounter(ini, options.UpdateInterval(), options.AutoUpdate(),
                             m_services.clock.Today(), quietUpdateCheck);
    });
}

void TForm1::closeEvent(QCloseEvent* event) {
    // Both flags are set before the panels are stopped, so code that runs during the stop already
    // sees the window as closing.
    m_closing = true;
    m_editorState.Closing = true;
    // The panels are null if FormCreate() stopped at the missing "Data" folder, and the window can
    // still be closed then.
    if (m_previewPanel) m_previewPanel->StopForClose();
    if (m_jobsPanel) m_jobsPanel->SetClosing();
    event->accept();
    emit Closed();
}

void TForm1::EndProgramOnClose() {
    // Queued, so the close finishes before the loop ends.
    connect(this, &TForm1::Closed, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

void TForm1::wheelEvent(QWheelEvent* event) {
    // One notch moves the list 30 pixels; finer wheels add up to a notch first.
    m_wheelRemainder += event->angleDelta().y();
    int steps = 0;
    // Turning the wheel up gives positive angles and scrolls back, hence the minus. Three events
    // of 50 add up to 150: one step of -1, a scroll of -30 pixels, and 30 kept for the next event.
    // A single event of -240 gives two steps, or +60 pixels.
    while (m_wheelRemainder >= kWheelNotch) {
        m_wheelRemainder -= kWheelNotch;
        --steps;
    }
    while (m_wheelRemainder <= -kWheelNotch) {
        m_wheelRemainder += kWheelNotch;
        ++steps;
    }
    if (steps != 0 && m_jobsPanel) m_jobsPanel->ScrollBy(steps * kWheelStepPixels);
    event->accept();
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
    // Web links are accepted here too; dropEvent() picks out the local files.
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
    QStringList names;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) names.append(url.toLocalFile());
    event->acceptProposedAction();
    // A drop of web links alone ends here. With one link and two files, two names go on to the job
    // list.
    if (names.isEmpty()) return;
    ProbeAndAdd(names);
}
