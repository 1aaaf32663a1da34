#pragma once

#include <QDialog>
#include <QList>

#include "batch/job_outcome.h"

class QLabel;
class QPushButton;
class QTreeWidget;

// The end of a batch as the user meets it: how many videos finished, finished with warnings,
// failed or could not be read, each with its output or reason, and the ways on to the folder
// and the log. It does not block: the main window stays usable beside it.
class EndSummaryWindow : public QDialog {
    Q_OBJECT
public:
    explicit EndSummaryWindow(QWidget* parent = nullptr);

    // Shows `outcomes` in place of what was shown before.
    void ShowOutcomes(const QList<JobOutcome>& outcomes);
    // A line under the list, for what went wrong after the batch (empty hides it).
    void SetNote(const QString& note);

    QTreeWidget* List() const { return m_list; }
    QString Counts() const;
    QString Note() const;

signals:
    void OpenFolderRequested();
    void OpenLogRequested();

private:
    QLabel* m_heading = nullptr;
    QLabel* m_counts = nullptr;
    QTreeWidget* m_list = nullptr;
    QLabel* m_note = nullptr;
};
