#include "app/main_window.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

#include "app/job_list_view.h"
#include "app/main_artwork.h"
#include "app/player_display.h"
#include "app/video_file_filters.h"
#include "app/web_pages.h"
#include "batch/batch_run.h"
#include "batch/destination.h"
#include "dialogs/button_artwork.h"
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
constexpr int kRowHeight = 81;
constexpr int kListHeight = 408;
constexpr int kWheelStepPixels = 30;
constexpr int kWheelNotch = 120;

struct ButtonPlace {
    const char* name;
    int left;
    int top;
};

// Where each picture button sits in the client area.
constexpr ButtonPlace kButtonPlaces[] = {
    {"ADD_Button", 36, 30},        {"DELETE_Button", 100, 30},     {"JD_Button", 445, 357},
    {"Play_Button", 448, 377},     {"Pause_Button", 448, 377},     {"Stop_Button", 481, 377},
    {"snap_button", 524, 377},     {"snot_button", 550, 377},      {"EFFECT_BUTTON", 585, 377},
    {"SOUND_button", 742, 377},    {"Mute_button", 742, 377},      {"AUDIO_JD", 812, 383},
    {"ADD_TEXT_BUTTON", 449, 425}, {"ADD_IMAGE_BUTTON", 545, 425}, {"ADD_SIGN_BUTTON", 641, 425},
    {"RUN_Button", 745, 433},      {"PicButton1", 346, 498},       {"PicButton2", 32, 498},
    {"PicButton3", 119, 498},
};

// The keyboard's way round the window after the job list, in reading order: the list's
// buttons and footer, the player with its seek and volume knobs, the watermark buttons, GO.
constexpr const char* kTabChain[] = {
    "ADD_Button",      "DELETE_Button",    "PicButton2",      "PicButton3",  "PicButton1",
    "JD_Button",       "Play_Button",      "Pause_Button",    "Stop_Button", "snap_button",
    "snot_button",     "EFFECT_BUTTON",    "SOUND_button",    "Mute_button", "AUDIO_JD",
    "ADD_TEXT_BUTTON", "ADD_IMAGE_BUTTON", "ADD_SIGN_BUTTON", "RUN_Button",
};

QLabel* Picture(QWidget* parent, const char* name, const QImage& image, const QRect& place) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setPixmap(QPixmap::fromImage(image));
    label->setScaledContents(true);
    label->setGeometry(place);
    return label;
}

}  // namespace

TForm1::TForm1(MainServices services, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_services(std::move(services)) {
    setObjectName(QStringLiteral("TForm1"));
    setWindowTitle(QStringLiteral("Tessalon"));
    resize(kClientWidth, kClientHeight);
    FormCreate();
    // On a small screen at a large scale the window scrolls; the menu stays on top.
    if (m_menuBar)
        dialogs::PutOnScrollablePage(*this, QSize(kClientWidth, kClientHeight), {m_menuBar});
    else
        setFixedSize(kClientWidth, kClientHeight);
}

TForm1::~TForm1() = default;
void TForm1::FormCreate() {
    // After-done "Exit": the main window closes once, a second after the batch's end.
    m_timerClose = new QTimer(this);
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
        return;
    }
    m_requiredFilesFound = true;

    BuildControls();
    BuildMenu();
    BuildPlayer();
    m_jobs.Clear();
    m_layers.Clear();
    m_editorPreviewFrame = QImage();
    m_seekFill->resize(0, m_seekFill->height());
    m_firstShow = true;

    const bool jpeg = m_services.options.Ini().Snap() == QStringLiteral("JPEG");
    m_items.at(QStringLiteral("Jpeg1"))->setChecked(jpeg);
    m_items.at(QStringLiteral("Bmp1"))->setChecked(!jpeg);
    // Display stays hidden until the player plays.
    MainCommands start = MainCommands::AtStart();
    start.displayVisible = false;
    SetCommands(start);
}

void TForm1::BuildControls() {
    const QImage background = main_artwork::Background();
    Picture(this, "MAIN_BACK", background, rect());

    m_listView = new JobListView(m_jobs, background, this);
    m_listView->setObjectName(QStringLiteral("PaintBox1"));
    m_listView->setGeometry(1, 81, 434, kListHeight);
    // The list is where the keyboard starts.
    m_listView->setFocusPolicy(Qt::StrongFocus);
    connect(m_listView, &JobListView::RowPressed, this, &TForm1::SelectJob);
    connect(m_listView, &JobListView::MoreReleased, this,
            [this] { ShowCentredModal("FileInformation1"); });

    m_listScroll = new QScrollBar(Qt::Vertical, this);
    m_listScroll->setObjectName(QStringLiteral("ScrollBox1"));
    m_listScroll->setGeometry(417, 83, 17, kListHeight);
    // Qt scrolls three single steps per wheel notch: 30 pixels, as the window's wheel does.
    m_listScroll->setSingleStep(10);
    m_listScroll->setPageStep(kListHeight);
    m_listScroll->hide();
    connect(m_listScroll, &QScrollBar::valueChanged, this,
            [this](int value) { m_listView->SetScrollOffset(value); });

    m_display = new PlayerDisplay(this);
    m_display->setObjectName(QStringLiteral("Display"));
    m_display->setGeometry(436, 47, 400, 300);

    m_seekFill = Picture(this, "JD_WIDTH", main_artwork::BarFill(14), QRect(446, 357, 0, 14));
    // Where the preview is and how long it runs, between the effect and sound buttons.
    m_timeReadout = new QLabel(this);
    m_timeReadout->setObjectName(QStringLiteral("TimeReadout"));
    m_timeReadout->setGeometry(617, 380, 120, 18);
    m_timeReadout->setAlignment(Qt::AlignCenter);
    m_volumeFill = Picture(this, "AUDIO_WIDTH", main_artwork::BarFill(10), QRect(772, 384, 45, 10));

    for (const dialogs::ButtonArt& art : dialogs::MainWindowButtonArt()) {
        auto* button = new dialogs::ImageButton(this);
        button->setObjectName(QLatin1String(art.objectName));
        button->SetPicture(dialogs::MakeButtonStrip(art.stateSize, art.glyph));
        m_buttons[button->objectName()] = button;
    }
    for (const ButtonPlace& place : kButtonPlaces) Button(place.name)->move(place.left, place.top);
    // The knobs at the sizes the two bars are laid out for.
    Button("JD_Button")->SetPicture(dialogs::MakeButtonStrip({13, 14}, dialogs::ButtonGlyph::Knob));
    Button("AUDIO_JD")->SetPicture(dialogs::MakeButtonStrip({10, 10}, dialogs::ButtonGlyph::Knob));
    Button("Pause_Button")->hide();
    Button("Mute_button")->hide();
    QWidget* previous = m_listView;
    for (const char* name : kTabChain) {
        dialogs::ImageButton* button = Button(name);
        button->TakeKeyboardFocus();
        setTabOrder(previous, button);
        previous = button;
    }

    auto onClick = [this](const char* name, auto handler) {
        connect(Button(name), &dialogs::ImageButton::clicked, this, handler);
    };
    onClick("ADD_Button", [this] { AddFiles(); });
    onClick("DELETE_Button", [this] { RemoveSelectedJob(); });
    onClick("RUN_Button", [this] { RunBatch(); });
    // The player draws the effects as well; it stops so that only the window runs them.
    onClick("EFFECT_BUTTON", [this] {
        emit StopPlayerRequested();
        ShowCentredModal("EFFECT_BUTTON");
    });
    onClick("ADD_TEXT_BUTTON", [this] { OpenEditor(0); });
    onClick("ADD_IMAGE_BUTTON", [this] { OpenEditor(1); });
    onClick("ADD_SIGN_BUTTON", [this] { OpenEditor(2); });
    onClick("PicButton1", [this] { ShowCentredModal("Option1"); });
    onClick("PicButton2", [this] {
        OpenDestination(m_services.options.Ini(), lastOutputFile, m_services.shell);
    });
    onClick("PicButton3", [this] { m_services.shell.OpenUrl(web_pages::UpgradePage()); });
    onClick("snot_button", [this] {
        dialogs::ImageButton* arrow = Button("snot_button");
        m_snapMenu->popup(arrow->mapToGlobal(QPoint(0, 28)));
    });
}

bool TForm1::WriteSetting(const std::function<void()>& write) {
    try {
        write();
        return true;
    } catch (const settings::SettingsWriteError& error) {
        m_services.dialogs.ShowMessage(this, QStringLiteral("Tessalon"),
                                       QString::fromStdString(error.what()),
                                       platform::MessageIcon::Error, platform::MessageButtons::Ok);
        return false;
    }
}

dialogs::ImageButton* TForm1::Button(const char* name) {
    return m_buttons.at(QLatin1String(name));
}

void TForm1::SetCommands(const MainCommands& commands) {
    m_commands = commands;
    auto enable = [this](std::initializer_list<const char*> buttons,
                         std::initializer_list<const char*> items, bool on) {
        for (const char* name : buttons) Button(name)->setEnabled(on);
        for (const char* name : items) m_items.at(QLatin1String(name))->setEnabled(on);
    };
    enable({"DELETE_Button"}, {"Remove1"}, commands.deleteEnabled);
    enable({}, {"FileInformation1"}, commands.fileInfoEnabled);
    enable({}, {"Clear1"}, commands.clearEnabled);
    enable({"RUN_Button"}, {"StartWatermarking1"}, commands.runEnabled);
    enable({"Play_Button"}, {}, commands.playEnabled);
    enable({"Stop_Button"}, {}, commands.stopEnabled);
    enable({"EFFECT_BUTTON"}, {}, commands.effectEnabled);
    enable({"ADD_TEXT_BUTTON", "ADD_IMAGE_BUTTON", "ADD_SIGN_BUTTON"},
           {"AddText1", "AddImage1", "AddShape1"}, commands.editorsEnabled);
    enable({"snap_button"}, {}, commands.snapEnabled);
    Button("Play_Button")->setVisible(commands.playVisible);
    Button("Pause_Button")->setVisible(commands.pauseVisible);
    m_display->setVisible(commands.displayVisible || m_stillShown);
}

void TForm1::UpdateListScrollRange() {
    // The list scrolls only when its rows are taller than the visible area.
    const int rowsHeight = m_jobs.Count() * kRowHeight;
    const int virtualHeight = rowsHeight < kListHeight ? kListHeight : rowsHeight;
    m_listScroll->setRange(0, virtualHeight - kListHeight);
    m_listScroll->setVisible(rowsHeight >= kListHeight);
}

int TForm1::ListScrollPosition() const {
    return m_listScroll->value();
}

void TForm1::RepaintList() {
    UpdateListScrollRange();
    m_listView->SetScrollOffset(m_listScroll->value());
    m_listView->SetClosing(m_closing);
    m_listView->repaint();
}

void TForm1::BringToFront() {
    // While an editor or dialog is open the main window is hidden or blocked: raise that one.
    QWidget* target = QApplication::activeModalWidget();
    if (!target) target = this;
    if (target->isMinimized()) target->showNormal();
    target->raise();
    target->activateWindow();
}

void TForm1::SetEditorWindow(int kind, QWidget* editor) {
    m_editors[kind] = editor;
}

void TForm1::SetModalWindow(const char* commandName, QWidget* window) {
    m_modalWindows[QLatin1String(commandName)] = window;
}

void TForm1::OpenEditor(int kind) {
    if (m_closing) return;
    const auto found = m_editors.find(kind);
    if (found == m_editors.end() || !found->second) return;
    QWidget* editor = found->second;
    // The editor opens the selected job's video on its activation.
    if (auto* keyed = qobject_cast<editors::EditorWindow*>(editor)) {
        const int selected = m_jobs.SelectedJob();
        editors::EditorJob job;
        if (selected >= 0) {
            job = {m_jobs.At(selected).FileName, m_jobs.At(selected).Duration, selected,
                   m_jobs.Count()};
        }
        keyed->SetJob(job);
    }
    emit StopPlayerRequested();
    hide();
    dialogs::CentreOnScreen(*editor);
    if (auto* dialog = qobject_cast<QDialog*>(editor))
        dialog->exec();
    else
        editor->show();
    // Back as the user left it before minimising: a minimised window would stay out of sight.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    activateWindow();
    ShowStill();
}

void TForm1::ShowCentredModal(const char* commandName) {
    const auto found = m_modalWindows.find(QLatin1String(commandName));
    if (found == m_modalWindows.end() || !found->second) return;
    QWidget* window = found->second;
    dialogs::CentreOnScreen(*window);
    if (auto* dialog = qobject_cast<QDialog*>(window)) {
        dialog->exec();
        // The effects or options may have changed what the still shows.
        ShowStill();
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
    if (!m_firstShow) return;
    m_firstShow = false;
    m_listView->setFocus();
    QCoreApplication::processEvents();
    settings::OptionsModel& options = m_services.options;
    settings::SetupIni ini = options.Ini();
    WriteSetting([&] {
        settings::DayCounter(ini, options.UpdateInterval(), options.AutoUpdate(),
                             m_services.clock.Today(), quietUpdateCheck);
    });
}

void TForm1::closeEvent(QCloseEvent* event) {
    m_closing = true;
    m_editorState.Closing = true;
    // The effects the hook draws go before the main window does.
    if (m_player) m_player->Stop(true);
    if (m_listView) m_listView->SetClosing(true);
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
    while (m_wheelRemainder >= kWheelNotch) {
        m_wheelRemainder -= kWheelNotch;
        --steps;
    }
    while (m_wheelRemainder <= -kWheelNotch) {
        m_wheelRemainder += kWheelNotch;
        ++steps;
    }
    if (steps != 0 && m_listScroll) {
        m_listScroll->setValue(m_listScroll->value() + steps * kWheelStepPixels);
        RepaintList();
    }
    event->accept();
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
    QStringList names;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) names.append(url.toLocalFile());
    event->acceptProposedAction();
    if (names.isEmpty()) return;
    ProbeAndAdd(names);
}
