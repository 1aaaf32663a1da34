#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>

#include "app/main_commands.h"
#include "batch/job_list.h"
#include "editors/model/editor_state.h"
#include "layers/layer_list.h"

class BatchRun;
class EndSummaryWindow;
class JobsPanel;
class PreviewPanel;
class QAction;
class QActionGroup;
class QMenu;
class QMenuBar;
class QTimer;
class TOutPut_form;
class TemplateController;

namespace dialogs {
class ImageButton;
class TForm_log;
}  // namespace dialogs
namespace platform {
class Clock;
class Dialogs;
class Shell;
}  // namespace platform
namespace effects {
class FrameEffects;
}
namespace settings {
class OptionsModel;
}

// What the main window needs from the outside, so tests can stand in for each part.
struct MainServices {
    platform::Dialogs& dialogs;
    platform::Shell& shell;
    platform::Clock& clock;
    JobProber& prober;
    settings::OptionsModel& options;
    // The program folder, ending with '/'.
    QString programFolder;
};

// The main window: the jobs panel and the preview panel side by side, the buttons that open
// the other windows and the main menu. It owns the layer list and the editors' preview
// frame. It calls into its panels and connects their signals; the panels know nothing of it
// nor of each other.
class MainTray;

class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(MainServices services, QWidget* parent = nullptr);
    ~TForm1() override;

    // The minimise-to-tray control behind the menu bar's corner button.
    MainTray& Tray() const { return *m_mainTray; }

    // False when the required files were missing; the window then must not be shown.
    bool RequiredFilesFound() const { return m_requiredFilesFound; }
    bool Closing() const { return m_closing; }

    // The job list with its view, and the preview player with its controls.
    JobsPanel& JobsPane() { return *m_jobsPanel; }
    PreviewPanel& PreviewPane() { return *m_previewPanel; }

    JobList& Jobs();
    layers::LayerList& Layers() { return m_layers; }
    QImage& EditorPreviewFrame() { return m_editorPreviewFrame; }
    // What the editors share while one of them is open: the scale and the selection.
    editors::EditorState& EditorState() { return m_editorState; }
    const MainCommands& Commands() const { return m_commands; }

    // The jobs panel's commands, as the menu and a drop run them.
    void ProbeAndAdd(const QStringList& names);
    void AddFiles();
    void AddFolder();
    void RemoveSelectedJob();
    void ClearJobs();
    void SelectJob(int index);

    // Restores and raises the window when a second start of the program asks for it.
    void BringToFront();

    // Windows of later building steps; each is shown modally and centred once set.
    void SetEditorWindow(int kind, QWidget* editor);
    void SetModalWindow(const char* commandName, QWidget* window);
    // The batch, the window that runs it and the log it reports failures to.
    void SetBatchWindows(BatchRun& batch, TOutPut_form& outputWindow, dialogs::TForm_log& log);
    // What File > "Open Watermark...", "Save Watermark As..." and "Recent Watermarks" run.
    void SetTemplates(TemplateController* templates) { m_templates = templates; }
    // RUN_Button and "Start Watermarking": prepares the batch, shows the output window modally
    // and afterwards puts the failures on top of the log and shows the end summary.
    void RunBatch();
    // View > "Log" and the summary's "Open Log".
    void ShowLog();
    // The end summary window; none before the first batch has ended.
    EndSummaryWindow* EndSummary() const { return m_endSummary; }
    // Runs the update check in the form that only speaks when an update is found.
    std::function<void()> quietUpdateCheck;
    // Runs the update check that reports every outcome (Help, "Check Update").
    std::function<void()> manualUpdateCheck;
    // The output file the batch wrote last; the destination button shows it selected.
    QString lastOutputFile;

    // The effects the preview draws after the layers; set before anything plays.
    void SetFrameEffects(effects::FrameEffects* frameEffects);

    // Ends the program's event loop when this window closes, whatever other top-level
    // windows (the log window) are still open.
    void EndProgramOnClose();

signals:
    // The preview player must stop (editors open, the job selection changes).
    void StopPlayerRequested();
    // A batch is about to run.
    void BatchStarting();
    // The window has closed: File > Close, the title bar, an after-done exit or the tray's Exit.
    void Closed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void BuildControls();
    void ConnectPanels();
    void BuildMenu();
    void BuildTrayButton();
    void BuildAfterDoneMenu(QMenu* tools);
    void BuildRecentMenu(QMenu* recent);
    void OpenTemplate(const QString& path);
    dialogs::ImageButton* Button(const char* name);
    QAction* AddItem(QMenu* menu, const char* name, const QString& caption,
                     std::function<void()> handler);
    // Shows `commands` on the window's buttons and menu items and on the preview's controls.
    void SetCommands(const MainCommands& commands);
    // Tells the preview which job the list has selected now.
    void ShowSelectedJob();
    void OpenEditor(int kind);
    void ShowCentredModal(const char* commandName);
    void ShowEndSummary();
    QString FolderNotShownNote() const;

    MainServices m_services;
    bool m_requiredFilesFound = false;
    bool m_closing = false;
    bool m_firstShow = true;
    int m_wheelRemainder = 0;

    layers::LayerList m_layers;
    QImage m_editorPreviewFrame;
    editors::EditorState m_editorState;
    MainCommands m_commands;

    JobsPanel* m_jobsPanel = nullptr;
    // Declared after the layer list: its player's threads draw the layers, and it goes first.
    std::unique_ptr<PreviewPanel> m_previewPanel;
    QMenuBar* m_menuBar = nullptr;
    MainTray* m_mainTray = nullptr;
    std::map<QString, dialogs::ImageButton*> m_buttons;
    std::map<QString, QAction*> m_items;
    QActionGroup* m_afterDoneGroup = nullptr;
    std::map<int, QPointer<QWidget>> m_editors;
    std::map<QString, QPointer<QWidget>> m_modalWindows;
    BatchRun* m_batch = nullptr;
    QPointer<TOutPut_form> m_outputWindow;
    QPointer<dialogs::TForm_log> m_logWindow;
    EndSummaryWindow* m_endSummary = nullptr;
    TemplateController* m_templates = nullptr;
    QTimer* m_timerClose = nullptr;  // Timer_close
};
