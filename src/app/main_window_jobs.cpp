// The main window's job commands: adding, selecting, removing and clearing jobs.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QScrollBar>

#include "app/main_window.h"
#include "app/video_file_filters.h"
#include "platform/dialogs.h"

namespace {

// Shows the busy cursor for the lifetime of the guard.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

// Files picked by hand skip the pre-check: the test passed on accepts each name, so a file reaches
// the prober unless it is already in the list.
void TForm1::ProbeAndAdd(const QStringList& names) {
    AddCandidates(names, [](const QString&) { return true; });
}

// Adds names one by one and collects the refused ones, so one bad file does not end the run; the
// tips come once, after the loop.
void TForm1::AddCandidates(const QStringList& names,
                           const std::function<bool(const QString&)>& worthProbing) {
    AddResult result;
    {
        // The inner block ends the guard before the tips below open; otherwise the busy cursor
        // would stay over them.
        BusyCursor busy;
        for (const QString& name : names) {
            // Lets the window repaint between two files. Handlers can run here, so the list is
            // asked afresh for each name.
            QCoreApplication::processEvents();
            // Checked before probing, and against jobs added moments ago: a name given twice in
            // one run is added once and reported once.
            if (m_jobs.Contains(name)) {
                result.duplicates.Add(name);
                continue;
            }
            std::unique_ptr<TList_item> item;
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
    // With three jobs this selects index 2. The selection comes before the repaint, which then
    // draws it, and before the stop signal, whose slot shows the still of the selected job.
    m_jobs.Select(m_jobs.Count() - 1);
    RepaintList();
    SetCommands(m_commands.AfterJobsAdded());
    emit StopPlayerRequested();
}

void TForm1::AddFiles() {
    QCoreApplication::processEvents();
    platform::OpenFilesRequest request;
    request.filters = VideoFileFilters();
    request.selectedFilter = DefaultVideoFileFilter();
    const QStringList names = m_services.dialogs.ChooseOpenFiles(this, request);
    if (names.isEmpty()) return;
    ProbeAndAdd(names);
}

void TForm1::AddFolder() {
    // One lower-case string of all filters, searched below for the lower-cased extension:
    // "Clip.MP4" is looked up as ".mp4".
    const QString filterText = VideoFileFilters().join(QLatin1Char('|')).toLower();
    QCoreApplication::processEvents();
    const QString chosen =
        m_services.dialogs.ChooseFolder(this, QStringLiteral("Please Select Folder..."), QString());
    if (chosen.isEmpty()) return;
    // Files of the folder itself, no subfolders, no names beginning with a dot.
    const QDir folder(chosen);
    QStringList names;
    for (const QString& entry : folder.entryList(QDir::Files | QDir::System, QDir::Name))
        if (!entry.startsWith(QLatin1Char('.'))) names.append(folder.filePath(entry));
    AddCandidates(names, [&filterText](const QString& name) {
        const QString fileName = QFileInfo(name).fileName();
        const int dot = fileName.lastIndexOf(QLatin1Char('.'));
        // A file without an extension is never a known video type.
        return dot >= 0 && filterText.contains(fileName.mid(dot).toLower());
    });
}

void TForm1::RemoveSelectedJob() {
    if (!m_jobs.RemoveSelected()) return;
    RepaintList();
    emit StopPlayerRequested();
    // Comes after the signal: StopPlayer runs inside the emit, and the commands for an empty list
    // then have the last word over it.
    if (m_jobs.IsEmpty()) SetCommands(m_commands.AfterLastJobRemoved());
}

void TForm1::ClearJobs() {
    m_jobs.Clear();
    RepaintList();
    emit StopPlayerRequested();
    SetCommands(m_commands.AfterClear());
}

void TForm1::SelectJob(int index) {
    // With an empty list this refuses every index, 0 included.
    if (index < 0 || index >= m_jobs.Count()) return;
    // Done before the next test, so choosing the job that is already selected still gives the list
    // the focus.
    if (m_listScroll->isVisible() && m_listScroll->isEnabled()) m_listScroll->setFocus();
    // Choosing the selected job again leaves a running preview alone.
    if (index == m_jobs.SelectedJob()) return;
    m_jobs.Select(index);
    SetCommands(m_commands.AfterJobSelected());
    emit StopPlayerRequested();
    RepaintList();
}
