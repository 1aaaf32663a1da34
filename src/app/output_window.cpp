/*
 * Shows the window in which the user sets the output, runs the batch and watches it to its end.
 * The controls pass commands to BatchRun and never track the work themselves: progress, clock,
 * locking and the end come back as signals that the Show methods turn into gauges and labels.
 * Settings live in OutputProfileModel; a choice goes to the model first, and ReadChoices then
 * copies the model's state back into the boxes. FormActivate resets the window once for each
 * showing, and FormClose readies it for the next. Closing goes through FormCloseQuery, which asks
 * before it ends a working batch.
 */
#include "app/output_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProcessEnvironment>
#include <QProgressBar>
#include <QRadioButton>
#include <QThread>
#include <QTimer>
#include <QToolTip>
#include <algorithm>

#include "app/batch_tray.h"
#include "batch/batch_progress.h"
#include "batch/batch_run.h"
#include "batch/job_list.h"
#include "batch/run_record_place.h"
#include "dialogs/artwork_theme.h"
#include "dialogs/button_glyphs.h"
#include "dialogs/button_strip.h"
#include "dialogs/image_button.h"
#include "dialogs/scrollable_page.h"
#include "output/output_profile_model.h"
#include "platform/dialogs.h"
#include "settings/options_model.h"
#include "settings/settings_file.h"

namespace {

using output::OutputList;

constexpr int kVideoColumn = 22;
constexpr int kAudioColumn = 229;
constexpr int kColumnWidth = 195;
// Row n has its caption at 142 + 42 * n and its list 16 pixels lower, so row 5, the last in use,
// ends at 390, inside the settings panel that reaches down to 406.
constexpr int kFirstRow = 142;
constexpr int kRowStep = 42;
constexpr int kCaptionHeight = 16;
constexpr int kListHeight = 22;
// TrayExit makes up to 1000 turns with a sleep of 10 ms in each, so it waits at least ten seconds
// for a batch that does not end.
constexpr int kExitWaitSteps = 1000;
constexpr unsigned long kExitWaitStepMs = 10;
constexpr int kHintShowMs = 1;
constexpr int kHintHideMs = 5000;

// Where a settings list goes: left is in pixels, row is counted from 0 and turned into pixels in
// BuildLists.
struct ListPlace {
    OutputList list;
    const char* objectName;
    const char* caption;
    int left;
    int row;
};

// The format list sits above the two columns; the rest in video and audio columns.
constexpr ListPlace kListPlaces[] = {
    {OutputList::cboFrameSize, "cboFrameSize", "Resolution:", kVideoColumn, 0},
    {OutputList::VideoBitrate, "VideoBitrate", "Bit Rate(Quality):", kVideoColumn, 1},
    {OutputList::Video_Encoder, "Video_Encoder", "Encoder:", kVideoColumn, 2},
    {OutputList::grpFrameRate, "grpFrameRate", "Frame Rate:", kVideoColumn, 3},
    {OutputList::grpAspectRatio, "grpAspectRatio", "Aspect Ratio:", kVideoColumn, 4},
    {OutputList::Norm, "Norm", "Norm:", kVideoColumn, 5},
    {OutputList::grpAudioChannels, "grpAudioChannels", "Channels:", kAudioColumn, 0},
    {OutputList::Audio_Encoder, "Audio_Encoder", "Encoder:", kAudioColumn, 1},
    {OutputList::AudioBitrate, "AudioBitrate", "Bit Rate(Kbps):", kAudioColumn, 2},
    {OutputList::Audio_SampleRate, "Audio_SampleRate", "Sample Rate(Hz):", kAudioColumn, 3},
    {OutputList::AudioVolume, "AudioVolume", "Volume:", kAudioColumn, 4},
};

const QString kWarning = QStringLiteral("Warning");
const QString kApplicationTitle = QStringLiteral("Tessalon");

void PaintPanel(QPainter& p, const QRect& box) {
    QLinearGradient fill(box.topLeft(), box.bottomLeft());
    fill.setColorAt(0, QColor(dialogs::theme::kPlateTop));
    fill.setColorAt(1, QColor(dialogs::theme::kPlateBottom));
    p.setPen(QColor(dialogs::theme::kPlateEdge));
    p.setBrush(fill);
    // The half pixel on each side puts the one-pixel edge on pixel centres, where antialiasing
    // keeps it sharp.
    p.drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
}

void PaintHeading(QPainter& p, int left, int top, const QString& text) {
    QFont font(QStringLiteral("DejaVu Sans"), 9, QFont::Bold);
    p.setFont(font);
    p.setPen(QColor(dialogs::theme::kAccentLight));
    p.drawText(QRect(left, top, 200, 16), Qt::AlignLeft | Qt::AlignVCenter, text);
}

// Three panels (destination, settings, progress) on the window colour, with their headings.
QImage Background() {
    // Drawn at the full client size and in the same coordinates as the controls placed later;
    // moving a control to another spot means moving its panel or heading here.
    QImage image(TOutPut_form::kClientWidth, TOutPut_form::kClientHeight, QImage::Format_RGB32);
    image.fill(QColor(dialogs::theme::kWindow));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    PaintPanel(p, QRect(10, 8, 424, 78));
    PaintPanel(p, QRect(10, 88, 424, 318));
    PaintPanel(p, QRect(10, 408, 424, 140));
    PaintHeading(p, 22, 12, QStringLiteral("Output Folder"));
    PaintHeading(p, kVideoColumn, 122, QStringLiteral("Video"));
    PaintHeading(p, kAudioColumn, 122, QStringLiteral("Audio"));
    p.setPen(QColor(dialogs::theme::kPlateEdge));
    // At 222.5 the line runs through a pixel centre, between the video lists that end at 217 and
    // the audio lists that begin at 229.
    p.drawLine(QPointF(kAudioColumn - 6.5, 126), QPointF(kAudioColumn - 6.5, 396));
    p.drawLine(QPointF(10, 558.5), QPointF(434, 558.5));
    return image;
}

// Where the texts of the clock row start: "Elapsed time:", its clock, "/", "Remaining time:",
// its clock.
constexpr int kClockRowLefts[] = {82, 148, 199, 213, 292};

QImage CaptionStrip(QSize size, const QString& caption) {
    return dialogs::CaptionButtonStrip(size, caption, 8);
}

// The font is set before adjustSize, which measures the text with it. A caller that changes the
// font or text later has to size the label again.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QPoint place) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    QFont font = label->font();
    font.setPointSize(8);
    label->setFont(font);
    label->move(place);
    label->adjustSize();
    return label;
}

QProgressBar* MakeGauge(QWidget* parent, const char* name, const QRect& place) {
    auto* gauge = new QProgressBar(parent);
    gauge->setObjectName(QLatin1String(name));
    gauge->setGeometry(place);
    // Percentages go in as they are, with no scaling.
    gauge->setRange(0, 100);
    gauge->setTextVisible(true);
    gauge->setAlignment(Qt::AlignCenter);
    return gauge;
}

}  // namespace

QString TOutPut_form::VbrHint() {
    const QStringList lines = {
        QStringLiteral("What is VBR:"),
        QStringLiteral("Variable bitrate (VBR) is a dynamic bitrate that used in video encoding."),
        QStringLiteral("A constant bitrate (CBR) spends the same number of bits on every second,"),
        QStringLiteral("VBR spends more on complex, moving scenes and less on simple, still ones."),
        QStringLiteral("Advantages and disadvantages of VBR:"),
        QStringLiteral("+ A better ratio of quality to file size: the same quality takes less "
                       "space."),
        QStringLiteral("+ Complex scenes keep their detail instead of breaking into blocks."),
        QStringLiteral("- Encoding may take longer than with a constant bitrate."),
        QStringLiteral("- Some older players and devices may not play VBR video properly."),
        QStringLiteral("- The size of the output file is harder to predict."),
        QStringLiteral("Help Me Choose:"),
        QStringLiteral("Choose VBR for long videos and for complex or fast-moving scenes,"),
        QStringLiteral("and for high-resolution video where the quality matters most."),
        QStringLiteral("Keep a constant bitrate when the file must play on older devices"),
        QStringLiteral("or must fit an exact size."),
        QStringLiteral("Short video or low-resolution video clip please do not choose VBR."),
    };
    // One text with line breaks, so the tip keeps these lines as they are written.
    return lines.join(QLatin1Char('\n'));
}

// The order of the steps matters: widgets come first, as the connections, the scrollable page and
// FormCreate all use them, and the tray is made before ConnectTray. The batch, the choices and the
// jobs are held by reference and have to outlive the window.
TOutPut_form::TOutPut_form(BatchRun& batch, output::OutputProfileModel& choices,
                           const JobList& jobs, platform::Dialogs& dialogs,
                           BatchEndServices endServices, const settings::OptionsModel& options,
                           QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_batch(batch),
      m_choices(choices),
      m_jobs(jobs),
      m_dialogs(dialogs),
      m_endActions(endServices, options),
      m_ini(options.Ini()) {
    setObjectName(QStringLiteral("TOutPut_form"));
    setWindowTitle(QStringLiteral("Output Process"));
    resize(kClientWidth, kClientHeight);
    BuildControls();
    BuildLists();
    m_tray = new BatchTray(this);
    ConnectBatch();
    ConnectTray();
    // On a small screen at a large scale the window scrolls to its bottom row.
    dialogs::PutOnScrollablePage(*this, QSize(kClientWidth, kClientHeight));
    // The batch asks this before a run that would change nothing but the format; the callback
    // holds this window's pointer.
    m_batch.UseConvertOnlyQuestion([this] { return AskConvertOnly(); });
    FormCreate();
}

TOutPut_form::~TOutPut_form() {
    // The batch can outlive the window, so it must not keep a callback into it.
    m_batch.UseConvertOnlyQuestion({});
}

void TOutPut_form::BuildControls() {
    // Made first, because sibling widgets stack in the order they are created and the background
    // has to lie under the others.
    auto* back = new QLabel(this);
    back->setObjectName(QStringLiteral("OutputBack"));
    back->setPixmap(QPixmap::fromImage(Background()));
    back->setGeometry(rect());

    m_radioOriginal = new QRadioButton(QStringLiteral("Original Image Folder(s)"), this);
    m_radioOriginal->setObjectName(QStringLiteral("RadioButton1"));
    m_radioOriginal->move(24, 32);
    m_radioOriginal->adjustSize();
    m_radioFolder = new QRadioButton(QStringLiteral("To Folder "), this);
    m_radioFolder->setObjectName(QStringLiteral("RadioButton2"));
    m_radioFolder->move(24, 56);
    m_radioFolder->adjustSize();
    // Output to a folder is the starting choice. Setting it from code does not emit clicked, so
    // the folder controls follow later, when FormActivate unlocks the settings.
    m_radioFolder->setChecked(true);
    connect(m_radioOriginal, &QRadioButton::clicked, this, [this] { UpdateFolderControls(); });
    connect(m_radioFolder, &QRadioButton::clicked, this, [this] { UpdateFolderControls(); });

    m_edit1 = new QLineEdit(this);
    m_edit1->setObjectName(QStringLiteral("Edit1"));
    m_edit1->setFrame(false);
    m_edit1->setGeometry(103, 54, 282, 19);
    // Starts disabled like a locked field; UpdateFolderControls decides from then on.
    m_edit1->setEnabled(false);

    m_openFolder = dialogs::MakeImageButton(
        this, "openfolderbutton",
        dialogs::MakeFourStateStrip(
            QSize(30, 24),
            [](QPainter& p, const QRectF& box) { dialogs::PaintFolderGlyph(p, box); }),
        QPoint(392, 51));
    // The button is too small for a word: the folder says what it does, the tip says it too.
    m_openFolder->setToolTip(QStringLiteral("Choose the output folder"));
    connect(m_openFolder, &dialogs::ImageButton::clicked, this, &TOutPut_form::OpenFolderClicked);

    m_label20 = MakeLabel(this, "Label20", QStringLiteral("Current Clip [1/1]:"), {22, 415});
    m_label20->setFixedWidth(405);
    MakeLabel(this, "Label1", QStringLiteral("Current Progress:"), {22, 440});
    m_gauge = MakeGauge(this, "Gauge", QRect(20, 456, 405, 18));
    MakeLabel(this, "Label14", QStringLiteral("Total Progress:"), {22, 480});
    m_mainGauge = MakeGauge(this, "Main_Gauge", QRect(20, 496, 405, 18));
    // The clock row is laid out for a narrow face: texts and times stand close together.
    QFont clockFont(QStringLiteral("Arial"));
    clockFont.setPixelSize(11);
    // Same order as kClockRowLefts, since KeepClockRowApart pairs the two by index. The two clocks
    // are also kept by name, because ShowClock changes their text.
    m_clockRow = {
        MakeLabel(this, "Label15", QStringLiteral("Elapsed time:"), {kClockRowLefts[0], 525}),
        m_label16 = MakeLabel(this, "Label16", FormatDuration(0), {kClockRowLefts[1], 525}),
        MakeLabel(this, "Label17", QStringLiteral("/"), {kClockRowLefts[2], 525}),
        MakeLabel(this, "Label18", QStringLiteral("Remaining time:"), {kClockRowLefts[3], 525}),
        m_label19 = MakeLabel(this, "Label19", FormatDuration(0), {kClockRowLefts[4], 525}),
    };
    for (QLabel* label : m_clockRow) {
        label->setFont(clockFont);
        // MakeLabel measured the text in its own font, so the size is taken again for this one.
        label->adjustSize();
    }
    KeepClockRowApart();
    SetGauge(m_gauge, 0);
    SetGauge(m_mainGauge, 0);

    const QSize buttonSize(67, 22);
    m_back = dialogs::MakeImageButton(
        this, "back_button", CaptionStrip(buttonSize, QStringLiteral("To Tray")), {37, 569});
    // Run and Pause share one place, and ShowRunning shows one of them at a time.
    m_run = dialogs::MakeImageButton(this, "run_button",
                                     CaptionStrip(buttonSize, QStringLiteral("Run")), {269, 569});
    m_pause = dialogs::MakeImageButton(
        this, "pause", CaptionStrip(buttonSize, QStringLiteral("Pause")), {269, 569});
    m_stop = dialogs::MakeImageButton(this, "PicButton2",
                                      CaptionStrip(buttonSize, QStringLiteral("Stop")), {353, 569});
    m_pause->hide();
    // Going to the tray is possible while a batch runs; ShowRunning enables the button at the
    // start.
    m_back->setEnabled(false);
    connect(m_back, &dialogs::ImageButton::clicked, this, &TOutPut_form::BackClicked);
    connect(m_run, &dialogs::ImageButton::clicked, this, &TOutPut_form::RunClicked);
    connect(m_pause, &dialogs::ImageButton::clicked, this, &TOutPut_form::PauseClicked);
    connect(m_stop, &dialogs::ImageButton::clicked, this, &TOutPut_form::StopClicked);

    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(1000);
    // A beat each second while the batch runs. The timer can be on while the batch's clock stands
    // still, and that beat is then skipped.
    connect(m_timer1, &QTimer::timeout, this, [this] {
        if (m_batch.ClockRunning()) m_batch.Tick();
    });
    m_timer2 = new QTimer(this);
    m_timer2->setObjectName(QStringLiteral("Timer2"));
    // Started by BatchEnded, so FinishTimer runs from the event loop a moment later and not inside
    // the batch's own signal.
    m_timer2->setInterval(1);
    connect(m_timer2, &QTimer::timeout, this, &TOutPut_form::FinishTimer);
}

void TOutPut_form::BuildLists() {
    auto makeList = [this](OutputList list, const char* name, const char* caption, QPoint label,
                           const QRect& place) {
        auto* captionLabel = MakeLabel(this, "", QLatin1String(caption), label);
        captionLabel->setObjectName(QStringLiteral("Caption_") + QLatin1String(name));
        auto* combo = new QComboBox(this);
        combo->setObjectName(QLatin1String(name));
        combo->setGeometry(place);
        combo->setMaxVisibleItems(16);
        captionLabel->setBuddy(combo);
        // Filed under the value of its OutputList entry. ReadChoices goes through all these places
        // without testing for null, so every list of the model needs a box made here before the
        // first ReadChoices.
        m_lists[static_cast<int>(list)] = combo;
        // A user's choice only: refilling the lists from the model must not count as one.
        connect(combo, &QComboBox::activated, this,
                [this, list](int index) { ChooseInList(list, index); });
    };
    makeList(OutputList::ComboBox_format, "ComboBox_format", "Output Format :", {22, 98},
             QRect(118, 94, 306, kListHeight));
    for (const ListPlace& place : kListPlaces) {
        // Row 2 gives 142 + 84 = 226 for the caption and 242 for the list below it.
        const int top = kFirstRow + place.row * kRowStep;
        makeList(place.list, place.objectName, place.caption, {place.left, top},
                 QRect(place.left, top + kCaptionHeight, kColumnWidth, kListHeight));
    }

    m_vbr = new QCheckBox(QStringLiteral("VBR"), this);
    m_vbr->setObjectName(QStringLiteral("VBR_CHECK"));
    // Stands at the right end of the bit rate caption, in row 1: from 162 to 217, flush with the
    // right edge of the video lists.
    m_vbr->setGeometry(kVideoColumn + kColumnWidth - 55, kFirstRow + kRowStep - 2, 55, 18);
    m_vbr->setToolTipDuration(kHintHideMs);
    // Sends the box's events through eventFilter, which brings up the explanation.
    m_vbr->installEventFilter(this);
    connect(m_vbr, &QCheckBox::clicked, this, [this](bool ticked) {
        m_choices.SetVbr(ticked);
        // All lists are read again, since the model decides what they offer once the bit rate may
        // vary.
        ReadChoices();
    });
    m_textCheck = new QCheckBox(QStringLiteral("Subtitle (if have subtitle)"), this);
    m_textCheck->setObjectName(QStringLiteral("text_check"));
    // Takes row 5 of the audio column, which the lists leave free: they end with row 4.
    m_textCheck->setGeometry(kAudioColumn, kFirstRow + 5 * kRowStep + 4, kColumnWidth, 20);
    connect(m_textCheck, &QCheckBox::clicked, this,
            [this](bool ticked) { m_choices.SetTextCheck(ticked); });
    // Fills all boxes at once, now that every one of them exists.
    ReadChoices();
}

// From here on the window follows the batch through its signals. The current gauge is fed from
// three of them: the queue's progress, the job's progress and the end of the shown job.
void TOutPut_form::ConnectBatch() {
    connect(&m_batch, &BatchRun::QueueProgress, this,
            [this](int percent) { SetGauge(m_gauge, percent); });
    connect(&m_batch, &BatchRun::SettingsLocked, this, &TOutPut_form::LockSettings);
    connect(&m_batch, &BatchRun::RunningChanged, this, &TOutPut_form::ShowRunning);
    connect(&m_batch, &BatchRun::ProgressChanged, this, &TOutPut_form::ShowProgress);
    connect(&m_batch, &BatchRun::ClockChanged, this, &TOutPut_form::ShowClock);
    connect(&m_batch, &BatchRun::ShownJobFinished, this, [this] { SetGauge(m_gauge, 100); });
    connect(&m_batch, &BatchRun::JobFinished, this, [this] { m_endActions.JobFinished(); });
    connect(&m_batch, &BatchRun::JobFailed, this,
            [this](int, const QString& message) { ShowJobFailure(message); });
    connect(&m_batch, &BatchRun::BatchEnded, this, &TOutPut_form::BatchEnded);
    connect(&m_endActions, &BatchEndActions::ExitRequested, this, &TOutPut_form::ExitRequested);
    connect(&m_batch, &BatchRun::FolderFieldChanged, this,
            [this](const QString& folder) { m_edit1->setText(folder); });
}

void TOutPut_form::ConnectTray() {
    connect(m_tray, &BatchTray::PauseTriggered, this, &TOutPut_form::TrayPause);
    connect(m_tray, &BatchTray::ExitTriggered, this, &TOutPut_form::TrayExit);
    connect(m_tray, &BatchTray::OpenWindowRequested, this, [this] {
        m_tray->RestoreApplication();
        // Lets the restored windows settle before this one is raised above them.
        QApplication::processEvents();
        raise();
        activateWindow();
    });
}

void TOutPut_form::FormCreate() {
    m_edit1->setText(m_ini.OutputDir());
}

void TOutPut_form::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Not every platform activates a window that shows; the guard keeps it to one run.
    if (!event->spontaneous()) FormActivate();
}

void TOutPut_form::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Activation can be reported late, after the window has closed again.
    if (event->type() == QEvent::ActivationChange && isVisible() && isActiveWindow())
        FormActivate();
}

void TOutPut_form::FormActivate() {
    // No pending events are let through here: this runs while the window shows, before its
    // modal loop, and an event that closed it now would leave that loop waiting forever.
    if (m_outputWindowActive) return;
    // Set before the reset begins, so an activation reported during it finds the guard closed.
    // FormClose opens it again.
    m_outputWindowActive = true;

    // The batch is reset first; the texts, gauges and buttons below then start from zero along
    // with it.
    m_batch.ResetForShowing();
    m_label20->setText(QStringLiteral("Current Clip [1/%1]: ").arg(m_jobs.Count()));
    ShowClock(FormatDuration(0), FormatDuration(0));
    SetGauge(m_gauge, 0);
    SetGauge(m_mainGauge, 0);
    m_timer1->stop();
    ShowRunning(false);
    // ShowRunning(false) leaves this button as it is, so it is disabled here, as BatchEnded does
    // too.
    m_back->setEnabled(false);
    LockSettings(false);
    m_vbr->setToolTip(VbrHint());
}

// Locks the settings during a run and frees them again. The lists are switched in the model, and
// ReadChoices at the end carries that over to the boxes.
void TOutPut_form::LockSettings(bool locked) {
    m_radioOriginal->setEnabled(!locked);
    m_radioFolder->setEnabled(!locked);
    if (locked) {
        m_edit1->setEnabled(false);
        m_openFolder->setEnabled(false);
        m_choices.DisableAllLists();
    } else {
        // The folder field is not simply enabled: with the original folders chosen it stays closed
        // after unlocking too.
        UpdateFolderControls();
        m_choices.EnableAllLists();
    }
    ReadChoices();
}

void TOutPut_form::UpdateFolderControls() {
    const bool toFolder = m_radioFolder->isChecked();
    m_edit1->setEnabled(toFolder);
    m_openFolder->setEnabled(toFolder);
}

// Brings every box in line with the model. Safe to repeat at any time, since a box that already
// matches keeps its entries.
void TOutPut_form::ReadChoices() {
    for (int i = 0; i < output::kOutputListCount; ++i) {
        QComboBox* combo = m_lists[i];
        const output::ChoiceList& choice = m_choices.List(static_cast<OutputList>(i));
        // Silences the box while it is filled, so the changes made here do not reach its
        // listeners.
        const QSignalBlocker quiet(combo);
        QStringList shown;
        for (int row = 0; row < combo->count(); ++row) shown.append(combo->itemText(row));
        // The entries are replaced when they differ; otherwise a box would be emptied and filled
        // again after every choice.
        if (shown != choice.entries) {
            combo->clear();
            combo->addItems(choice.entries);
        }
        // Set after the entries, as filling an empty box moves its selection. An index of -1 shows
        // no choice.
        combo->setCurrentIndex(choice.selected);
        combo->setEnabled(choice.enabled);
    }
    m_vbr->setChecked(m_choices.VBR_CHECK());
    m_textCheck->setChecked(m_choices.text_check());
}

void TOutPut_form::ChooseInList(OutputList list, int index) {
    m_choices.Select(list, index);
    // One choice can change the entries or the state of other lists, so all of them are read
    // again.
    ReadChoices();
}

void TOutPut_form::SetGauge(QProgressBar* gauge, int percent) {
    gauge->setValue(percent);
    // The number is written into the format itself, as in "45 %", so the text on the bar is the
    // percentage passed in.
    gauge->setFormat(QString::number(percent) + QStringLiteral(" %"));
    // Painted at once, without waiting for the event loop, so the bar moves even when the loop is
    // busy.
    gauge->repaint();
}

void TOutPut_form::ShowProgress(const BatchProgressView& view) {
    SetGauge(m_gauge, view.jobPercent);
    m_label20->setText(view.clipText);
    SetGauge(m_mainGauge, view.overallPercent);
    // Whole division makes eleven pictures, 0 to 10: 57 percent shows number 5, and 10 comes at
    // 100.
    m_tray->SetPicture(view.overallPercent / 10);
    // The times are taken from the clock labels, so the hint carries those of the last ShowClock.
    m_tray->SetHint(view.clipText + QStringLiteral("\nElapsed time:") + m_label16->text() +
                    QStringLiteral("\nRemaining time:") + m_label19->text() + QLatin1Char('\n') +
                    QString::number(view.overallPercent) + QStringLiteral(" % Processed"));
}

void TOutPut_form::KeepClockRowApart() {
    // A larger scale or a wider face makes a text reach further than the row was laid out
    // for: the next one then starts after it instead of over it.
    // The side bearings of the glyphs leave a pixel or two at the ends of a text free.
    constexpr int kBearings = 2;
    int end = 0;  // where the text before ends
    for (std::size_t i = 0; i < m_clockRow.size(); ++i) {
        QLabel* label = m_clockRow[i];
        // If the first text is 70 pixels wide it ends at 82 + 70 = 152, and the next starts at 150
        // instead of 148. Places are counted from the fixed row each time, so the labels move back
        // once the texts get shorter.
        label->move(std::max(kClockRowLefts[i], end - kBearings), label->y());
        end = label->x() + label->fontMetrics().horizontalAdvance(label->text());
    }
}

void TOutPut_form::ShowClock(const QString& elapsed, const QString& remaining) {
    m_label16->setText(elapsed);
    // A label keeps its old width when its text changes, and a longer time would be cut off.
    m_label16->adjustSize();
    m_label19->setText(remaining);
    m_label19->adjustSize();
    KeepClockRowApart();
}

// Swaps Run and Pause and starts or stops the one-second timer with them.
void TOutPut_form::ShowRunning(bool running) {
    m_run->setVisible(!running);
    m_pause->setVisible(running);
    if (running) {
        // TrayPause reads this text to learn whether the batch runs, so each start has to put it
        // back to "Pause".
        m_tray->PauseAction()->setText(QStringLiteral("Pause"));
        m_back->setEnabled(true);
        m_timer1->start();
    } else {
        m_timer1->stop();
    }
}

bool TOutPut_form::AskConvertOnly() {
    const platform::MessageAnswer answer = m_dialogs.ShowMessage(
        this, QStringLiteral("Tips"),
        QStringLiteral("No any changes, if you just would like to convert video format, please "
                       "click \"Ok\".\nIf you would like to add watermark to your video, please "
                       "click \"Cancel\" to back to main interface."),
        platform::MessageIcon::Question, platform::MessageButtons::OkCancel);
    // Any answer but Ok means that the user does not want a plain conversion.
    return answer == platform::MessageAnswer::Ok;
}

void TOutPut_form::ShowJobFailure(const QString& message) {
    // The window may be in the tray or minimised, and the message belongs in front of it.
    BringForward();
    m_dialogs.ShowMessage(this, kApplicationTitle, message, platform::MessageIcon::Warning,
                          platform::MessageButtons::Ok);
}

// Brings the window to its finished state first and then runs the end actions. The gauges are set
// to 100 whatever the last progress report said.
void TOutPut_form::BatchEnded(const EndOfBatch& end) {
    SetGauge(m_gauge, 100);
    SetGauge(m_mainGauge, 100);
    ShowRunning(false);
    m_tray->SetPicture(10);
    m_tray->SetHint(QStringLiteral("100 % Processed"));
    m_back->setEnabled(false);
    // The application comes back from the tray before the end actions run, so what they show is
    // not hidden.
    m_tray->RestoreApplication();
    // Started before the end actions; should they let events through, FinishTimer can run while
    // they are still at work.
    m_timer2->start();
    m_endActions.BatchEnded(end);
}

void TOutPut_form::BringForward() {
    m_tray->RestoreApplication();
    // Leaving the tray does not undo a minimised state, which raise alone would not lift either.
    if (isMinimized()) showNormal();
    raise();
    activateWindow();
}

// Both callbacks may be empty: without project bytes no record is made, and without a place for
// notes they are dropped. They are called at each run, so the record holds the project as it is at
// the start.
void TOutPut_form::KeepRunRecords(std::function<QByteArray()> projectBytes,
                                  std::function<void(const QString&)> notes) {
    m_projectBytes = std::move(projectBytes);
    m_recordNotes = std::move(notes);
}

void TOutPut_form::StartRecord(output::Destination destination, const QString& folder) {
    // The keeper is built on the record, so it goes first. Both go before the new pair is made,
    // and a run without a record leaves none of the last run behind.
    m_recordKeeper.reset();
    m_record.reset();
    const QByteArray project = m_projectBytes ? m_projectBytes() : QByteArray();
    // No project, no record; the batch itself starts all the same.
    if (project.isEmpty()) return;
    // The folder is passed on when output goes to one; with the original folders chosen it is
    // empty.
    m_record = std::make_unique<FinishedJobs>(
        destination == output::Destination::kToFolder ? folder : QString(), project, RecordPart{},
        RunRecordsFolder(QProcessEnvironment::systemEnvironment()));
    m_recordKeeper =
        std::make_unique<BatchRecord>(m_batch, *m_record, [this](const QStringList& notes) {
            if (!m_recordNotes) return;
            for (const QString& note : notes) m_recordNotes(note);
        });
}

void TOutPut_form::RunClicked() {
    const output::Destination destination = m_radioOriginal->isChecked()
                                                ? output::Destination::kOriginalImageFolders
                                                : output::Destination::kToFolder;
    // The record has to be in place before the batch starts, or the first signals of the run would
    // pass it by.
    StartRecord(destination, m_edit1->text());
    const BatchRun::StartResult result = m_batch.StartBatch(destination, m_edit1->text());
    // An empty message means that there is nothing to tell the user, and no tip appears.
    if (!result.message.isEmpty()) m_dialogs.Tip(this, result.message);
}

void TOutPut_form::PauseClicked() {
    m_batch.Pause();
    // The tray item has to follow a pause made in the window, since its text decides what its next
    // click does.
    m_tray->PauseAction()->setText(QStringLiteral("Resume"));
}

// A working batch is stopped after a Yes; any other answer leaves it running and the window open.
// With nothing at work the button simply closes the window.
void TOutPut_form::StopClicked() {
    if (m_batch.Working()) {
        const platform::MessageAnswer answer = m_dialogs.ShowMessage(
            this, kWarning,
            QStringLiteral("   Are you sure to stop converting?    \n   Unfinished-conversion "
                           "file in some formats cannot be played properly.   "),
            platform::MessageIcon::Warning, platform::MessageButtons::YesNo);
        if (answer != platform::MessageAnswer::Yes) return;
    }
    m_batch.Stop();
    // Goes on through closeEvent, where FormCloseQuery asks nothing once StoppedOrFailed is set.
    close();
}

void TOutPut_form::BackClicked() {
    // Handles what is pending, the button's own repaint included, before the windows go.
    QApplication::processEvents();
    m_tray->MinimiseApplication();
}

void TOutPut_form::OpenFolderClicked() {
    // The dialog starts at the stored folder, even when another one has been typed into the field.
    const QString start = m_ini.OutputDir();
    QApplication::processEvents();
    const QString folder = m_dialogs.ChooseFolder(this, QString(), start);
    // A cancelled dialog leaves both the field and the stored setting as they were.
    if (folder.isEmpty()) return;
    m_edit1->setText(folder);
    // If the setting can not be written the error is shown, but the field keeps the new folder and
    // RunClicked uses it; what is lost is the memory of it for the next time.
    try {
        m_ini.SetOutputDir(m_edit1->text());
    } catch (const settings::SettingsWriteError& error) {
        m_dialogs.ShowMessage(this, QStringLiteral("Tessalon"),
                              QString::fromStdString(error.what()), platform::MessageIcon::Error,
                              platform::MessageButtons::Ok);
    }
}

// The last step of a batch, one turn of the event loop or more after BatchEnded. The timer repeats
// every millisecond, so both paths have to stop it.
void TOutPut_form::FinishTimer() {
    // A window that was closed by a stop has nothing left to show.
    if (!isVisible()) {
        m_timer2->stop();
        // The batch is finished here too, so a closed window does not leave its end undone.
        m_batch.Finish();
        return;
    }
    BringForward();
    m_timer2->stop();
    // The main window shows the end summary once this window has gone.
    m_batch.Finish();
    close();
}

void TOutPut_form::TrayPause() {
    QAction* action = m_tray->PauseAction();
    // The text of the item is the state: "Pause" means the batch runs and a click pauses it,
    // "Resume" the opposite.
    if (action->text() == QStringLiteral("Pause")) {
        action->setText(QStringLiteral("Resume"));
        m_batch.Pause();
    } else {
        action->setText(QStringLiteral("Pause"));
        m_batch.Resume();
    }
}

void TOutPut_form::TrayExit() {
    if (m_batch.Working()) {
        // The batch rests while the question is open, so it does not run to its end behind it.
        m_batch.Pause();
        const platform::MessageAnswer answer = m_dialogs.ShowMessage(
            this, kWarning,
            QStringLiteral("Are you sure to stop converting?\nUnfinished-conversion file in some "
                           "formats cannot be played properly."),
            platform::MessageIcon::Warning, platform::MessageButtons::YesNo);
        if (answer != platform::MessageAnswer::Yes) {
            m_batch.Resume();
            return;
        }
    }
    m_batch.Stop();
    // End reports still on their way are delivered while waiting.
    for (int step = 0; step < kExitWaitSteps && m_batch.Working(); ++step) {
        // Each turn delivers events for up to 10 ms and then sleeps 10 ms, so the wait ends after
        // about ten to twenty seconds even if the batch still works. Without the events, reports
        // sent to this thread would wait in its queue.
        QApplication::processEvents(QEventLoop::AllEvents, kExitWaitStepMs);
        QThread::msleep(kExitWaitStepMs);
    }
    m_batch.Finish();
    // Back from the tray before closing, so the main window is on the screen again when the exit
    // is announced.
    m_tray->RestoreApplication();
    close();
    // Sent last, when the batch is finished and this window has been asked to close.
    emit ApplicationExitRequested();
}

bool TOutPut_form::eventFilter(QObject* watched, QEvent* event) {
    // The VBR explanation comes as soon as the pointer rests on the box, not after the
    // style's usual wait.
    if (watched == m_vbr && event->type() == QEvent::Enter) {
        // The timer belongs to the box and dies with it. By the time it fires the pointer may have
        // moved on, so its place is checked again before the tip is shown for five seconds.
        QTimer::singleShot(kHintShowMs, m_vbr, [this] {
            if (m_vbr->underMouse())
                QToolTip::showText(QCursor::pos(), m_vbr->toolTip(), m_vbr, {}, kHintHideMs);
        });
    }
    // The event is passed on in any case, so the box still reacts to the pointer in its usual way.
    return QDialog::eventFilter(watched, event);
}

void TOutPut_form::reject() {
    // Escape and the title bar's close button go through the same question.
    close();
}

// Does not call QDialog::closeEvent, which would call reject; that leads back to close.
void TOutPut_form::closeEvent(QCloseEvent* event) {
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

bool TOutPut_form::FormCloseQuery() {
    // A batch that was stopped or has failed has nothing left to lose, so the window closes
    // without a question.
    if (m_batch.StoppedOrFailed) return true;
    if (m_batch.Working()) {
        const platform::MessageAnswer answer = m_dialogs.ShowMessage(
            this, kWarning,
            QStringLiteral("Are you sure to stop converting?\nUnfinished-conversion file in some "
                           "formats cannot be played properly."),
            platform::MessageIcon::Warning, platform::MessageButtons::YesNo);
        // Any answer but Yes keeps the window open and the batch running.
        if (answer != platform::MessageAnswer::Yes) return false;
    }
    // Reached with an idle batch too, so Stop is called whether or not work was going on.
    m_batch.Stop();
    return true;
}

void TOutPut_form::FormClose() {
    // Opens the guard of FormActivate; if it stayed set, the next showing would still have the
    // gauges and texts of this one.
    m_outputWindowActive = false;
}
