#pragma once

#include <QImage>
#include <QList>
#include <QRect>
#include <QStringList>
#include <QWidget>
#include <functional>

#include "batch/job_list.h"

class JobListView;
class QScrollBar;

namespace dialogs {
class ImageButton;
}
namespace platform {
class Dialogs;
}

// The main window's job list: the painted rows with their scroll bar, the add and remove
// buttons, the probe that turns files into jobs, and the list of jobs with the selected one.
// It reports what changed through its signals and knows nothing of the rest of the window.
class JobsPanel : public QWidget {
    Q_OBJECT
public:
    struct Services {
        platform::Dialogs& dialogs;
        JobProber& prober;
    };

    // Where the panel sits in the main window: the strip below the menu bar, left of the
    // preview.
    static constexpr QRect kArea{0, 22, 436, 470};

    // `windowBackground` is the main window's whole background; the list paints its strip.
    JobsPanel(Services services, const QImage& windowBackground, QWidget* parent = nullptr);

    JobList& Jobs() { return m_jobs; }
    const JobList& Jobs() const { return m_jobs; }

    // Checks, probes and appends the named files, then selects the last job.
    void ProbeAndAdd(const QStringList& names);
    // Asks for video files, then for a folder whose videos to add.
    void AddFiles();
    void AddFolder();
    void RemoveSelectedJob();
    void ClearJobs();
    void SelectJob(int index);

    // The position of the list's scroll bar.
    int ScrollPosition() const;
    // Scrolls the list by `pixels` (down when positive), as far as it goes.
    void ScrollBy(int pixels);

    void SetRemoveEnabled(bool on);
    // Once the window closes the list paints nothing more.
    void SetClosing();
    void FocusList();
    // The panel's controls in the order the keyboard visits them.
    QList<QWidget*> TabChain() const;

signals:
    // An add run ended with jobs in the list, the last one selected.
    void JobsAdded();
    // The selected job went; the selection moved to a neighbour, if one is left.
    void JobRemoved();
    void Cleared();
    // A press on a row selected another job.
    void JobSelected();
    // The "More..." link of a row: the selected job's information is wanted.
    void InformationRequested();

private:
    // Adds the names that are not in the list yet and that `worthProbing` lets through to
    // the probe; reports the rest and selects the last job.
    void AddCandidates(const QStringList& names,
                       const std::function<bool(const QString&)>& worthProbing);
    void UpdateScrollRange();
    void RepaintList();

    Services m_services;
    JobList m_jobs;
    bool m_closing = false;
    JobListView* m_listView = nullptr;   // PaintBox1
    QScrollBar* m_listScroll = nullptr;  // ScrollBox1
    dialogs::ImageButton* m_addButton = nullptr;
    dialogs::ImageButton* m_deleteButton = nullptr;
};
