#pragma once

#include <QDialog>
#include <QImage>
#include <QTimer>
#include <array>
#include <cstdint>

#include "effect_window/effect_job.h"
#include "effect_window/effect_scales.h"
#include "effect_window/effect_values.h"

class QLabel;

namespace dialogs {
class ImageButton;
}
namespace effects {
class FrameEffects;
}
namespace media {
class Decoder;
}
namespace platform {
class Dialogs;
}

namespace effect_window {

class FrameView;

// The "Effect" window: the whole-frame effect values, set while the selected job's video plays
// side by side, untouched on the left and through the effects on the right. Made once at start
// and shown modally by the main window; each showing backs the values up for Cancel.
//
// Every service is borrowed and must outlive the window: the effect pipeline (whose preview
// target the window takes over), the main window's decoder, the message boxes, and the source
// of the selected job.
class Teffect_form : public QDialog {
    Q_OBJECT
public:
    static constexpr int kPlayPeriodMs = 30;
    static constexpr int kOpenErrorMs = 500;

    Teffect_form(effects::FrameEffects& effects, media::Decoder& decoder,
                 platform::Dialogs& dialogs, SelectedJobSource selectedJob,
                 QWidget* parent = nullptr);
    ~Teffect_form() override;

    // Runs each time the window is shown: resets the controls, backs the values up and opens
    // the selected job's video.
    void Activate();
    // A batch is about to start: the old-film clip goes back to its start, so the batch's film
    // runs from the clip's first frame whatever the preview showed.
    void RewindPreview();
    // Closing by any way stops playback; Cancel has put the backup back before.
    void done(int result) override;

    // Runs the effects again on the frame on show; the right-hand view follows.
    void RenderEffects();

    const QImage& OriginalFrame() const { return m_frame; }
    const QImage& EffectFrame() const { return m_result; }
    EffectKind ChosenEffect() const { return m_values.Chosen(); }
    bool Playing() const { return m_playTimer.isActive(); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    void BuildPlayControls();
    void BuildEffectControls();
    void BuildDialogButtons();
    void ConnectControls();

    // Playback.
    void PlayClicked();
    void PauseClicked();
    void StopClicked();
    void PlayTick();
    void ShowPlayButton(bool play);
    void OpenErrorFired();
    // Pauses playback for a drag; the release resumes it.
    void BeginDrag(QWidget* thumb, QPoint pos);
    void EndDrag();

    // Seek slider.
    void SeekThumbMove(QPoint pos);
    // The thumb at `left` (kept on its track) and the clip at its time.
    void SeekThumbTo(int32_t left);
    void PlaceSeekThumb(int32_t left);
    void SeekFrame(int64_t time);

    // Effect controls.
    void EffectChosen(EffectKind kind);
    void EffectThumbMove(QPoint pos);
    // The thumb at `left` (kept on its track) and the chosen effect at its value.
    void EffectThumbTo(int32_t left);
    void ResetClicked();
    void ResetAllClicked();
    void MirrorClicked(bool on);
    void FlipClicked(bool on);
    void ShowChosenEffect();
    void ShowToggles();
    // The scratch lines follow the old-film level; they are made across the preview frame.
    void FollowOldFilmLevel();

    // Copies the decoder's current picture, shows it on the left and its effects on the right.
    void ShowDecodedFrame();

    effects::FrameEffects& m_effects;
    media::Decoder& m_decoder;
    platform::Dialogs& m_dialogs;
    SelectedJobSource m_selectedJob;
    EffectValues m_values;
    int64_t m_duration = -1;

    // The decoded frame (left) and its effect result (right).
    QImage m_frame;
    QImage m_result;

    bool m_dragging = false;
    bool m_resumePlay = false;
    int m_lastMouseX = 0;

    QTimer m_playTimer;    // PLAY_Timer
    QTimer m_openError;    // Timer2
    QTimer m_renderRetry;  // the pipeline was busy elsewhere: render once it is free

    FrameView* m_original = nullptr;  // Image32
    FrameView* m_effect = nullptr;    // Image
    dialogs::ImageButton* m_seekThumb = nullptr;
    QLabel* m_seekFill = nullptr;
    dialogs::ImageButton* m_play = nullptr;
    dialogs::ImageButton* m_pause = nullptr;
    dialogs::ImageButton* m_stop = nullptr;
    std::array<dialogs::ImageButton*, kEffectCount> m_effectButtons{};
    QLabel* m_chosenMark = nullptr;
    QLabel* m_effectName = nullptr;
    dialogs::ImageButton* m_effectThumb = nullptr;
    QLabel* m_valueLabel = nullptr;
    dialogs::ImageButton* m_reset = nullptr;
    dialogs::ImageButton* m_resetAll = nullptr;
    dialogs::ImageButton* m_mirrorOff = nullptr;
    dialogs::ImageButton* m_mirrorOn = nullptr;
    dialogs::ImageButton* m_flipOff = nullptr;
    dialogs::ImageButton* m_flipOn = nullptr;
    dialogs::ImageButton* m_ok = nullptr;
    dialogs::ImageButton* m_cancel = nullptr;
};

}  // namespace effect_window
