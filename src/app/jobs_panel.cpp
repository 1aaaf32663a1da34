/*
 * Owns the jobs and keeps the painted list, its scroll bar and the selection in step with them.
 * Files and folders both run through AddCandidates, which probes each new name, appends what the
 * prober accepts and reports the rest. A change made to the jobs here is followed by RepaintList,
 * because the view holds only a reference to them, and the signal goes out after that, so
 * receivers find the panel up to date.
 */
#include "app/jobs_panel.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QScrollBar>

#include "app/job_list_view.h"
#include "app/main_controls.h"
#include "app/video_file_filters.h"
#include "dialogs/image_button.h"
#include "platform/dialogs.h"

namespace {

constexpr int kRowHeight = JobListView::kRowHeight;
constexpr int kListHeight = 408;

// The places of the main window, in the panel's own pixels.
constexpr QPoint InPanel(int left, int top) {
    // A window position of (1, 81) becomes (1, 59), as the panel starts 22 pixels down.
    return {left - JobsPanel::kArea.left(), top - JobsPanel::kArea.top()};
}
constexpr QRect InPanel(int left, int top, int width, int height) {
    return {InPanel(left, top), QSize(width, height)};
}

// Shows the busy cursor for the lifetime of the guard.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

JobsPanel::JobsPanel(Services services, const QImage& windowBackground, QWidget* parent)
    : QWidget(parent), m_services(services) {
    setObjectName(QStringLiteral("JobsPanel"));
    setGeometry(kArea);

    m_listView = new JobListView(m_jobs, windowBackground, this);
    m_listView->setObjectName(QStringLiteral("PaintBox1"));
    m_listView->setGeometry(InPanel(1, 81, 434, kListHeight));
    // The list is where the keyboard starts.
    m_listView->setFocusPolicy(Qt::StrongFocus);
    connect(m_listView, &JobListView::RowPressed, this, &JobsPanel::SelectJob);
    connect(m_listView, &JobListView::MoreReleased, this, &JobsPanel::InformationRequested);

    // Created after the list, which it overlaps at the right edge, so that it is stacked above it.
    m_listScroll = new QScrollBar(Qt::Vertical, this);
    m_listScroll->setObjectName(QStringLiteral("ScrollBox1"));
    m_listScroll->setGeometry(InPanel(417, 83, 17, kListHeight));
    // Qt scrolls three single steps per wheel notch: 30 pixels, as the window's wheel does.
    m_listScroll->setSingleStep(10);
    m_listScroll->setPageStep(kListHeight);
    m_listScroll->hide();
    connect(m_listScroll, &QScrollBar::valueChanged, this,
            [this](int value) { m_listView->SetScrollOffset(value); });

    m_addButton = MakeMainButton(this, "ADD_Button", InPanel(36, 30));
    m_deleteButton = MakeMainButton(this, "DELETE_Button", InPanel(100, 30));
    for (dialogs::ImageButton* button : {m_addButton, m_deleteButton}) button->TakeKeyboardFocus();
    connect(m_addButton, &dialogs::ImageButton::clicked, this, [this] { AddFiles(); });
    connect(m_deleteButton, &dialogs::ImageButton::clicked, this, [this] { RemoveSelectedJob(); });
}

QList<QWidget*> JobsPanel::TabChain() const {
    return {m_listView, m_addButton, m_deleteButton};
}

void JobsPanel::SetRemoveEnabled(bool on) {
    m_deleteButton->setEnabled(on);
}

void JobsPanel::SetClosing() {
    m_closing = true;
    m_listView->SetClosing(true);
}

void JobsPanel::FocusList() {
    m_listView->setFocus();
}

void JobsPanel::UpdateScrollRange() {
    // The list scrolls only when its rows are taller than the visible area.
    const int rowsHeight = m_jobs.Count() * kRowHeight;
    const int virtualHeight = rowsHeight < kListHeight ? kListHeight : rowsHeight;
    // Five jobs need 405 pixels, so the range is 0 and the bar hides; six need 486 and scroll by
    // up to 78. A shorter range also pulls the bar's value back after a removal.
    m_listScroll->setRange(0, virtualHeight - kListHeight);
    m_listScroll->setVisible(rowsHeight >= kListHeight);
}

int JobsPanel::ScrollPosition() const {
    return m_listScroll->value();
}

void JobsPanel::ScrollBy(int pixels) {
    m_listScroll->setValue(m_listScroll->value() + pixels);
    RepaintList();
}

void JobsPanel::RepaintList() {
    // The range goes first, since it may clamp the value read next.
    UpdateScrollRange();
    m_listView->SetScrollOffset(m_listScroll->value());
    m_listView->SetClosing(m_closing);
    // Painted at once rather than queued, so that a new row shows while AddCandidates is still
    // probing the next files.
    m_listView->repaint();
}

void JobsPanel::ProbeAndAdd(const QStringList& names) {
    AddCandidates(names, [](const QString&) { return true; });
}

void JobsPanel::AddCandidates(const QStringList& names,
                              const std::function<bool(const QString&)>& worthProbing) {
    AddResult result;
    {
        // The block ends before the messages, so they appear with the normal cursor.
        BusyCursor busy;
        for (const QString& name : names) {
            // Keeps the window responding between probes. Handlers run here may change the jobs,
            // so the duplicate check comes after it; that check also catches a name given twice in
            // one run.
            QCoreApplication::processEvents();
            if (m_jobs.Contains(name)) {
                result.duplicates.Add(name);
                continue;
            }
            std::unique_ptr<TList_item> item;
            // A name that is not worth probing leaves the item null and is reported like one the
            // prober turned down.
            if (worthProbing(name)) item = m_services.prober.Probe(name);
            if (!item) {
                const QString reason = m_services.prober.LastRefusal();
                result.unrecognised.Add(reason.isEmpty() ? name : name + " (" + reason + ")");
                continue;
            }
            m_jobs.Append(std::move(item));
            RepaintList();
        }
    }
    if (const QString text = UnrecognisedMessage(result.unrecognised); !text.isEmpty())
        m_services.dialogs.Tip(this, text);
    if (const QString text = DuplicateMessage(result.duplicates); !text.isEmpty())
        m_services.dialogs.Tip(this, text);
    // Even a run that added nothing ends with the last job selected.
    if (m_jobs.IsEmpty()) return;
    m_jobs.Select(m_jobs.Count() - 1);
    RepaintList();
    // Sent even when every name was a duplicate, so it is no proof of a new row.
    emit JobsAdded();
}

void JobsPanel::AddFiles() {
    QCoreApplication::processEvents();
    platform::OpenFilesRequest request;
    request.filters = VideoFileFilters();
    request.selectedFilter = DefaultVideoFileFilter();
    const QStringList names = m_services.dialogs.ChooseOpenFiles(this, request);
    // Going on with no names would still select the last job and emit JobsAdded.
    if (names.isEmpty()) return;
    ProbeAndAdd(names);
}

void JobsPanel::AddFolder() {
    const QString filterText = VideoFileFilters().join(QLatin1Char('|')).toLower();
    QCoreApplication::processEvents();
    const QString chosen =
        m_services.dialogs.ChooseFolder(this, QStringLiteral("Please Select Folder..."), QString());
    if (chosen.isEmpty()) return;
    // Files of the folder itself, no subfolders, no names beginning with a dot.
    const QDir folder(chosen);
    QStringList names;
    // Sorted by name, which sets the order of the jobs; entryList gives bare names, so the folder
    // is put in front.
    for (const QString& entry : folder.entryList(QDir::Files | QDir::System, QDir::Name))
        if (!entry.startsWith(QLatin1Char('.'))) names.append(folder.filePath(entry));
    AddCandidates(names, [&filterText](const QString& name) {
        const QString fileName = QFileInfo(name).fileName();
        // "Clip.MP4" is looked up as ".mp4" in the lowered filter text.
        const int dot = fileName.lastIndexOf(QLatin1Char('.'));
        // A file without an extension is never a known video type.
        return dot >= 0 && filterText.contains(fileName.mid(dot).toLower());
    });
}

void JobsPanel::RemoveSelectedJob() {
    // When nothing was removed there is no repaint and no signal.
    if (!m_jobs.RemoveSelected()) return;
    RepaintList();
    emit JobRemoved();
}

void JobsPanel::ClearJobs() {
    m_jobs.Clear();
    RepaintList();
    emit Cleared();
}

void JobsPanel::SelectJob(int index) {
    if (index < 0 || index >= m_jobs.Count()) return;
    // Comes before the check for the same row, so a press on the selected row also moves the
    // keyboard to the bar.
    if (m_listScroll->isVisible() && m_listScroll->isEnabled()) m_listScroll->setFocus();
    // Without this, pressing the selected row again would emit JobSelected.
    if (index == m_jobs.SelectedJob()) return;
    m_jobs.Select(index);
    RepaintList();
    emit JobSelected();
}
