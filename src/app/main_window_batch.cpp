// The main window's side of a batch: the output window, the log and the end summary.
#include <QFileInfo>
#include <QTimer>

#include "app/batch_tray.h"
#include "app/end_summary_window.h"
#include "app/main_window.h"
#include "app/output_window.h"
#include "app/preview_panel.h"
#include "batch/batch_run.h"
#include "batch/destination.h"
#include "dialogs/log_window.h"
#include "dialogs/window_placement.h"
#include "platform/shell.h"
#include "settings/options_model.h"

// Takes no ownership. The two windows are held by QPointer and read as null once destroyed, but
// the batch is a plain pointer and must outlive its use here. Call it once: a second call with the
// same objects would connect the signals twice.
void TForm1::SetBatchWindows(BatchRun& batch, TOutPut_form& outputWindow, dialogs::TForm_log& log) {
    m_batch = &batch;
    m_outputWindow = &outputWindow;
    m_logWindow = &log;
    connect(&batch, &BatchRun::LogCleared, &log, &dialogs::TForm_log::Clear);
    // Picks the start() without arguments, which keeps the one-second interval set in
    // FormCreate().
    connect(&outputWindow, &TOutPut_form::ExitRequested, m_timerClose, qOverload<>(&QTimer::start));
    // Queued: the tray's "Exit" runs inside the output window's modal loop, which has to
    // unwind before the main window goes.
    connect(&outputWindow, &TOutPut_form::ApplicationExitRequested, this, &QWidget::close,
            Qt::QueuedConnection);
    connect(&outputWindow.Tray(), &BatchTray::IconPressed, this, &QWidget::activateWindow);
}

void TForm1::RunBatch() {
    if (!m_batch || !m_outputWindow) return;
    // Comes before the stop signal, so a batch that cannot be prepared leaves the preview as it
    // was.
    if (!m_batch->PrepareBatch()) return;
    // The preview player stops here, and the effect window's film goes back to its start.
    emit StopPlayerRequested();
    emit BatchStarting();
    dialogs::CentreOnScreen(*m_outputWindow);
    // Blocks until the output window closes; the results below are read only after that.
    m_outputWindow->exec();
    m_previewPanel->ShowStill();
    lastOutputFile = m_batch->LastOutputFile;
    const QStringList summary = m_batch->FailureSummary();
    if (!summary.isEmpty() && m_logWindow) {
        m_logWindow->InsertLinesAtTop(summary);
        m_logWindow->ScrollToCaret();
    }
    // The log opens by itself only when there are failures and no summary is due. With neither,
    // nothing opens.
    if (m_batch->SummaryDue())
        ShowEndSummary();
    else if (!summary.isEmpty())
        ShowLog();
}

void TForm1::ShowLog() {
    if (!m_logWindow) return;
    m_logWindow->show();
    m_logWindow->raise();
    m_logWindow->activateWindow();
}

// Created on first use and then reused, so its signals are connected once. RunBatch() has already
// checked the batch pointer used here.
void TForm1::ShowEndSummary() {
    if (!m_endSummary) {
        m_endSummary = new EndSummaryWindow(this);
        connect(m_endSummary, &EndSummaryWindow::OpenFolderRequested, this, [this] {
            if (!OpenDestination(m_services.options.Ini(), lastOutputFile, m_services.shell))
                m_endSummary->SetNote(FolderNotShownNote());
        });
        connect(m_endSummary, &EndSummaryWindow::OpenLogRequested, this, &TForm1::ShowLog);
    }
    m_endSummary->ShowOutcomes(m_batch->Outcomes());
    if (m_outputWindow->DestinationNotShown()) m_endSummary->SetNote(FolderNotShownNote());
    // A summary that is still open keeps the place the user gave it.
    if (!m_endSummary->isVisible()) dialogs::CentreOnScreen(*m_endSummary);
    m_endSummary->show();
    m_endSummary->raise();
    m_endSummary->activateWindow();
}

QString TForm1::FolderNotShownNote() const {
    return QStringLiteral("No file manager could show the folder. The videos are in ") +
           DestinationFolder(m_services.options.Ini(), lastOutputFile);
}
