#pragma once

#include <QImage>
#include <QList>
#include <QRect>
#include <QWidget>
#include <cstdint>
#include <memory>

#include "app/main_commands.h"
#include "app/preview_hook.h"
#include "app/preview_job.h"
#include "layers/layer_list.h"
#include "player/player.h"

class PlayerDisplay;
class QAction;
class QLabel;
class QMenu;
class StillFrameLoader;

namespace dialogs {
class ImageButton;
}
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

// The main window's preview: the player (FFPlayer) and the display it plays into, the
// transport buttons, the seek and volume bars, the sound toggle, the effect button and the
// snapshot of the shown picture with its menu. It is told which job is selected and which
// commands are on; it reports what the player changed of them and when the effect window
// is wanted, and knows nothing of the rest of the window.
class PreviewPanel : public QWidget {
    Q_OBJECT
public:
    struct Services {
        platform::Dialogs& dialogs;
        platform::Shell& shell;
        platform::Clock& clock;
        settings::OptionsModel& options;
    };

    // Where the panel sits in the main window: right of the job list, below the menu bar,
    // down to the transport row.
    static constexpr QRect kArea{436, 47, 401, 359};

    // The player draws `layers` on every picture; they must outlive the panel.
    PreviewPanel(Services services, layers::LayerList& layers, QWidget* parent = nullptr);
    ~PreviewPanel() override;

    media::Player& Player() { return *m_player; }
    // The effects the preview draws after the layers; set before anything plays.
    void SetFrameEffects(effects::FrameEffects* frameEffects);
    // The opened file's duration, the seek bar's scale.
    int64_t PlayerDuration() const { return m_playerDuration; }
    // Where the last step of a seek drag asked the player to go.
    int64_t LastSeekTarget() const { return m_lastSeekTarget; }
    const PreviewJob& Job() const { return m_job; }
    // The panel's controls in the order the keyboard visits them.
    QList<QWidget*> TabChain() const;

    // The selected job, which Play opens and a stopped preview shows.
    void SetJob(const PreviewJob& job);
    // Shows the player's share of `commands`: Play, Pause, Stop, the snapshot, the effect
    // button and the display.
    void SetCommands(const MainCommands& commands);
    // Stops the player, waiting for its threads, and shows the still.
    void StopPlayer();
    // A stopped preview shows the selected video's first picture with the layers drawn on it.
    void ShowStill();
    // Stops the player for good as the window closes.
    void StopForClose();

signals:
    // A state report of the player moved its share of the commands.
    void CommandsChanged(const MainCommands& commands);
    // The effect button: the effect window is wanted.
    void EffectsRequested();

private:
    void BuildControls();
    void BuildPlayer();
    void BuildSnapMenu();
    QAction* AddItem(QMenu* menu, const char* name, const QString& caption);
    // The picture buttons in the order the keyboard visits them.
    QList<dialogs::ImageButton*> KeyboardButtons() const;

    void PlayButtonClick();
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
    bool SomethingOpen() const;
    std::shared_ptr<const layers::FieldContext> FieldsNow() const;
    void StillDecoded(const QString& fileName, const QImage& frame);
    void DrawStill();

    // Snapshots.
    void TakeSnapshot();
    QString SnapshotFolder() const;
    void SelectSnapshotFolder();
    void SetSnapFormat(const QString& format);
    void ShowSnapFormat(bool jpeg);

    Services m_services;
    layers::LayerList& m_layers;
    PreviewJob m_job;
    MainCommands m_commands;

    PlayerDisplay* m_display = nullptr;
    QLabel* m_seekFill = nullptr;                // JD_WIDTH
    QLabel* m_timeReadout = nullptr;             // "00:00:05 / 00:00:30" of the preview
    QLabel* m_volumeFill = nullptr;              // AUDIO_WIDTH
    dialogs::ImageButton* m_seekKnob = nullptr;  // JD_Button
    dialogs::ImageButton* m_play = nullptr;
    dialogs::ImageButton* m_pause = nullptr;
    dialogs::ImageButton* m_stop = nullptr;
    dialogs::ImageButton* m_snap = nullptr;
    dialogs::ImageButton* m_snapArrow = nullptr;  // snot_button
    dialogs::ImageButton* m_effect = nullptr;
    dialogs::ImageButton* m_sound = nullptr;
    dialogs::ImageButton* m_mute = nullptr;
    dialogs::ImageButton* m_volumeKnob = nullptr;  // AUDIO_JD
    QMenu* m_snapMenu = nullptr;
    QAction* m_jpegItem = nullptr;
    QAction* m_bmpItem = nullptr;

    // Made after the layer list is known and gone after the player: the player's threads draw
    // through it and stop before it goes.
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
