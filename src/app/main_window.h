#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "app/main_commands.h"
#include "app/preview_hook.h"
#include "batch/job_list.h"
#include "editors/model/editor_state.h"
#include "layers/layer_list.h"
#include "player/player.h"

class BatchRun;
class EndSummaryWindow;
class JobListView;
class PlayerDisplay;
class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QMenuBar;
class QScrollBar;
class QTimer;
class StillFrameLoader;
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

// The main window: the job list, the preview area, the buttons that open the other windows
// and the main menu. It owns the job list, the layer list and the editors' preview frame.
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

    JobList& Jobs() { return m_jobs; }
    layers::LayerList& Layers() { return m_layers; }
    QImage& EditorPreviewFrame() { return m_editorPreviewFrame; }
    // What the editors share while one of them is open: the scale and the selection.
    editors::EditorState& EditorState() { return m_editorState; }
    const MainCommands& Commands() const { return m_commands; }

    // Checks, probes and appends the named files, then selects the last job.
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

    // The position of the job list's scroll bar.
    int ListScrollPosition() const;

    // The preview player (FFPlayer) that plays into Display.
    media::Player& FFPlayer() { return *m_player; }
    // The effects the preview draws after the layers; set before anything plays.
    void SetFrameEffects(effects::FrameEffects* frameEffects);
    // The opened file's duration, the seek bar's scale.
    int64_t PlayerDuration() const { return m_playerDuration; }
    // Where the last step of a seek drag asked the player to go.
    int64_t LastSeekTarget() const { return m_lastSeekTarget; }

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
    void BuildMenu();
    void BuildTrayButton();
    void BuildAfterDoneMenu(QMenu* tools);
    void BuildSnapMenu();
    void BuildRecentMenu(QMenu* recent);
    void OpenTemplate(const QString& path);
    dialogs::ImageButton* Button(const char* name);
    QAction* AddItem(QMenu* menu, const char* name, const QString& caption,
                     std::function<void()> handler);
    void SetCommands(const MainCommands& commands);
    // Adds the names that are not in the list yet and that `worthProbing` lets through to
    // the probe; reports the rest and selects the last job.
    void AddCandidates(const QStringList& names,
                       const std::function<bool(const QString&)>& worthProbing);
    void UpdateListScrollRange();
    void RepaintList();
    void OpenEditor(int kind);
    void ShowCentredModal(const char* commandName);
    void SetSnapFormat(const QString& format);
    void ShowEndSummary();
    QString FolderNotShownNote() const;
    bool WriteSetting(const std::function<void()>& write);

    // The preview player's controls and events.
    void BuildPlayer();
    void PlayButtonClick();
    void StopPlayer();
    void PlayerStateChanged(media::Player::State state);
    void PlayerPosition(qint64 timeUs);
    void ShowPreviewTime(int64_t timeUs);
    void PlaceSeekKnob(int left);
    void KnobDown(dialogs::ImageButton* knob, QPoint pos);
    void SeekKnobMove(QPoint pos);
    // Puts the seek knob at `left` (kept on its track) and the preview at its time.
    void SeekKnobTo(int left);
    void SeekKnobUp();
    void VolumeKnobMove(QPoint pos);
    void VolumeKnobTo(int left);
    void VolumeKnobUp();
    void PlaceVolumeKnob(int left);
    void SetSoundOn(bool on);
    // A stopped preview shows the selected video's first picture with the layers drawn on it.
    void ShowStill();
    void StillDecoded(const QString& fileName, const QImage& frame);
    void DrawStill();

    // Snapshots.
    void TakeSnapshot();
    QString SnapshotFolder() const;
    void SelectSnapshotFolder();

    MainServices m_services;
    bool m_requiredFilesFound = false;
    bool m_closing = false;
    bool m_firstShow = true;
    int m_wheelRemainder = 0;

    JobList m_jobs;
    layers::LayerList m_layers;
    QImage m_editorPreviewFrame;
    editors::EditorState m_editorState;
    MainCommands m_commands;

    JobListView* m_listView = nullptr;   // PaintBox1
    QScrollBar* m_listScroll = nullptr;  // ScrollBox1
    PlayerDisplay* m_display = nullptr;
    QLabel* m_seekFill = nullptr;     // JD_WIDTH
    QLabel* m_timeReadout = nullptr;  // "00:00:05 / 00:00:30" of the preview
    QLabel* m_volumeFill = nullptr;   // AUDIO_WIDTH
    QMenuBar* m_menuBar = nullptr;
    MainTray* m_mainTray = nullptr;
    QMenu* m_snapMenu = nullptr;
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

    // Declared after the layer list: the player's threads draw it and stop before it goes.
    PreviewHook m_previewHook{m_layers};
    std::unique_ptr<media::Player> m_player;
    StillFrameLoader* m_stillLoader = nullptr;
    QString m_stillFile;  // whose first picture m_stillFrame holds
    QImage m_stillFrame;  // as decoded, without the layers
    bool m_stillShown = false;
    int64_t m_playerDuration = 0;
    int64_t m_lastSeekTarget = 0;
    // A knob (seek or volume) is being dragged; position reports leave the seek knob alone.
    bool m_seekDragging = false;
    bool m_resumeAfterSeek = false;
    int m_lastCursorX = 0;
};
