#pragma once

#include <QDialog>
#include <QString>
#include <array>
#include <functional>
#include <memory>

#include "app/batch_end_actions.h"
#include "batch/batch_record.h"
#include "batch/resume_record.h"
#include "output/build_output_options.h"
#include "output/output_lists.h"
#include "settings/setup_ini.h"

class BatchRun;
class BatchTray;
class JobList;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QRadioButton;
class QTimer;
struct BatchProgressView;

namespace dialogs {
class ImageButton;
}
namespace output {
class OutputProfileModel;
}
namespace platform {
class Dialogs;
}
namespace settings {
class OptionsModel;
}

// "Output Process": the destination and the output choices of a batch, and its run, pause,
// stop, progress and clock. The main window shows it modally; it closes itself when the
// batch has ended. The window shows the choice model and drives the batch, and shows and does
// what the batch reports: its refusals and failures in message boxes, the completion sound and
// the after-done action. The batch itself and the choices live outside it and outlast every
// showing.
class TOutPut_form : public QDialog {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 444;
    static constexpr int kClientHeight = 598;

    TOutPut_form(BatchRun& batch, output::OutputProfileModel& choices, const JobList& jobs,
                 platform::Dialogs& dialogs, BatchEndServices endServices,
                 const settings::OptionsModel& options, QWidget* parent = nullptr);
    ~TOutPut_form() override;

    QComboBox* List(output::OutputList list) const { return m_lists[static_cast<int>(list)]; }
    BatchTray& Tray() const { return *m_tray; }
    // The last batch's after-done action asked the file manager to show the destination and
    // none answered.
    bool DestinationNotShown() const { return m_endActions.DestinationNotShown(); }
    // The VBR explanation that VBR_CHECK shows as its hint.
    static QString VbrHint();

    // How a batch learns which project it runs: the bytes of the watermark file the job is,
    // empty when it is none. With them each batch keeps the record of runs that
    // pictor-cli --resume reads; `notes` gets what the record says of itself.
    void KeepRunRecords(std::function<QByteArray()> projectBytes,
                        std::function<void(const QString&)> notes);

    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // The tray's "Exit" has stopped the batch and closed this window: the program ends.
    void ApplicationExitRequested();
    // After-done "Exit" and "Exit and Open Destination Folder": the main window closes in 1 s.
    void ExitRequested();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void BuildLists();
    void ConnectBatch();
    void ConnectTray();
    void FormCreate();
    void FormActivate();
    bool FormCloseQuery();
    void FormClose();

    // Every list shows the model's entries, selection and enabled state again.
    void ReadChoices();
    void ChooseInList(output::OutputList list, int index);
    void LockSettings(bool locked);
    void UpdateFolderControls();
    void SetGauge(QProgressBar* gauge, int percent);
    void ShowProgress(const BatchProgressView& view);
    void ShowClock(const QString& elapsed, const QString& remaining);
    void KeepClockRowApart();
    void ShowRunning(bool running);
    // PrepareBatch's question when there is nothing to draw: true on Ok.
    bool AskConvertOnly();
    void ShowJobFailure(const QString& message);
    void BatchEnded(const EndOfBatch& end);
    void BringForward();

    void RunClicked();
    void StartRecord(output::Destination destination, const QString& folder);
    void PauseClicked();
    void StopClicked();
    void BackClicked();
    void OpenFolderClicked();
    void FinishTimer();
    void TrayPause();
    void TrayExit();

    BatchRun& m_batch;
    output::OutputProfileModel& m_choices;
    const JobList& m_jobs;
    platform::Dialogs& m_dialogs;
    BatchEndActions m_endActions;
    settings::SetupIni m_ini;
    bool m_outputWindowActive = false;
    std::function<QByteArray()> m_projectBytes;
    std::function<void(const QString&)> m_recordNotes;
    std::unique_ptr<FinishedJobs> m_record;
    std::unique_ptr<BatchRecord> m_recordKeeper;

    QRadioButton* m_radioOriginal = nullptr;  // RadioButton1
    QRadioButton* m_radioFolder = nullptr;    // RadioButton2
    QLineEdit* m_edit1 = nullptr;
    dialogs::ImageButton* m_openFolder = nullptr;
    std::array<QComboBox*, output::kOutputListCount> m_lists{};
    QCheckBox* m_vbr = nullptr;
    QCheckBox* m_textCheck = nullptr;
    QLabel* m_label20 = nullptr;
    std::array<QLabel*, 5> m_clockRow{};  // Label15 .. Label19
    QLabel* m_label16 = nullptr;
    QLabel* m_label19 = nullptr;
    QProgressBar* m_gauge = nullptr;
    QProgressBar* m_mainGauge = nullptr;
    dialogs::ImageButton* m_back = nullptr;
    dialogs::ImageButton* m_run = nullptr;
    dialogs::ImageButton* m_pause = nullptr;
    dialogs::ImageButton* m_stop = nullptr;  // PicButton2
    QTimer* m_timer1 = nullptr;
    QTimer* m_timer2 = nullptr;
    BatchTray* m_tray = nullptr;
};
