/*
 * Builds the dialog once in the constructor and refills it on each ShowOutcomes call. That call
 * also clears the note, so SetNote has to come after it. The folder and log buttons only emit
 * signals and leave the work to the receiver, while Close ends the dialog through reject.
 */
#include "app/end_summary_window.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int kStartWidth = 620;
constexpr int kStartHeight = 320;

// An output "/out/a.mp4" with the detail "late" reads "/out/a.mp4 (late)"; with one part empty the
// other stands alone, without brackets.
QString WhatBecameOfIt(const JobOutcome& outcome) {
    if (outcome.output.isEmpty()) return outcome.detail;
    if (outcome.detail.isEmpty()) return outcome.output;
    return outcome.output + QStringLiteral(" (") + outcome.detail + QLatin1Char(')');
}

}  // namespace

EndSummaryWindow::EndSummaryWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("EndSummary"));
    setWindowTitle(QStringLiteral("Tessalon"));
    setModal(false);
    resize(kStartWidth, kStartHeight);

    auto* layout = new QVBoxLayout(this);
    m_heading = new QLabel(QStringLiteral("Watermarking process has finished!"), this);
    QFont bold = m_heading->font();
    bold.setBold(true);
    m_heading->setFont(bold);
    m_counts = new QLabel(this);
    m_counts->setObjectName(QStringLiteral("Counts"));

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("Outcomes"));
    m_list->setHeaderLabels(
        {QStringLiteral("Video"), QStringLiteral("Result"), QStringLiteral("Output or reason")});
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->header()->setStretchLastSection(true);

    m_note = new QLabel(this);
    m_note->setObjectName(QStringLiteral("Note"));
    m_note->setWordWrap(true);
    // Hidden, the note takes no room in the layout until SetNote gives it text.
    m_note->hide();

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* folder =
        buttons->addButton(QStringLiteral("Open Folder"), QDialogButtonBox::ActionRole);
    folder->setObjectName(QStringLiteral("OpenFolder"));
    QPushButton* log = buttons->addButton(QStringLiteral("Open Log"), QDialogButtonBox::ActionRole);
    log->setObjectName(QStringLiteral("OpenLog"));
    QPushButton* close = buttons->addButton(QDialogButtonBox::Close);
    close->setObjectName(QStringLiteral("Close"));
    close->setDefault(true);
    connect(folder, &QPushButton::clicked, this, &EndSummaryWindow::OpenFolderRequested);
    connect(log, &QPushButton::clicked, this, &EndSummaryWindow::OpenLogRequested);
    // The standard Close button has the reject role, so a click on it arrives here as rejected.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    layout->addWidget(m_heading);
    layout->addWidget(m_counts);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_note);
    layout->addWidget(buttons);
}

void EndSummaryWindow::ShowOutcomes(const QList<JobOutcome>& outcomes) {
    m_counts->setText(OutcomeCounts(outcomes));
    m_list->clear();
    for (const JobOutcome& outcome : outcomes) {
        // The tree given as parent owns the row, and clear deletes it on the next call.
        auto* row =
            new QTreeWidgetItem(m_list, {QFileInfo(outcome.input).fileName(),
                                         ResultText(outcome.result), WhatBecameOfIt(outcome)});
        // The first column shows just the file name, so the tooltip tells apart equal names from
        // different folders.
        row->setToolTip(0, outcome.input);
        row->setToolTip(2, WhatBecameOfIt(outcome));
    }
    // Sized after the rows are in, since the widths come from their contents; the last column
    // stretches over what is left.
    m_list->resizeColumnToContents(0);
    m_list->resizeColumnToContents(1);
    SetNote(QString());
}

void EndSummaryWindow::SetNote(const QString& note) {
    m_note->setText(note);
    m_note->setVisible(!note.isEmpty());
}

QString EndSummaryWindow::Counts() const {
    return m_counts->text();
}

QString EndSummaryWindow::Note() const {
    return m_note->text();
}
