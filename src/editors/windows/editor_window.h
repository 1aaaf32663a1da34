#pragma once

#include <QDialog>
#include <QImage>
#include <QTimer>
#include <cstdint>
#include <optional>

#include "editors/model/editor_state.h"
#include "editors/model/key_selection.h"
#include "editors/model/keyed_layer.h"
#include "editors/model/timeline_mouse.h"
#include "editors/windows/editor_job.h"
#include "layers/preview_renderers.h"
#include "layers/text_fields.h"

class QComboBox;
class QLabel;
class QScrollArea;
class QSpinBox;

namespace dialogs {
class ImageButton;
}
namespace layers {
class LayerList;
}
namespace media {
class Decoder;
}
namespace platform {
class Dialogs;
}

namespace editors {

class PreviewView;
class TimelineView;

// What the text, image and shape editors share: the preview of one frame with the layers
// drawn on it, playback and the seek slider, the timeline with the selected layer's keys, the
// key buttons and the opacity and rotation knobs. The editor of a kind derives from it and
// adds its own controls through the hooks; the layer list lives in a derived class too.
//
// Every service is borrowed and must outlive the window: the layers, the shared state, the
// main window's decoder and its preview frame, and the message boxes.
class EditorWindow : public QDialog {
    Q_OBJECT
public:
    struct Services {
        layers::LayerList& Layers;
        EditorState& State;
        media::Decoder& Decoder;
        QImage& PreviewFrame;  // EditorPreviewFrame
        platform::Dialogs& Dialogs;
    };

    static constexpr int kSpeedPeriodsMs[] = {33, 40, 42, 66, 125, 250};
    static constexpr int kStartPeriodMs = 30;
    static constexpr int kPlayRefreshMs = 600;
    static constexpr int kOpenErrorMs = 500;

    // `kind` is the TLayer kind this editor edits.
    EditorWindow(int32_t kind, const Services& services, QWidget* parent = nullptr);
    ~EditorWindow() override;

    // The job the next activation opens.
    void SetJob(const EditorJob& job) { m_job = job; }
    const EditorJob& Job() const { return m_job; }
    int32_t Kind() const { return m_kind; }

    // Runs on every activation of the window; tests and the main window may call it too.
    void Activate();
    // Closing: stops playback; the layers keep every change.
    void done(int result) override;
    // Draws the layers onto the frame decoded last and shows it.
    void RenderPreview();
    // Seeks to `time` µs (the step the timeline, the seek slider and the keys share) and shows
    // the frame found there; the timeline position is left to the caller.
    void SeekAndShow(int64_t time);
    // Sizes the timeline, refreshes the key selection and the key buttons, and repaints.
    void PaintTimeline();

    // Fills every control from the layer at `index`, as the preview shows it, when it is of
    // this editor's kind; Updating is set meanwhile. The layer list calls it for its focused
    // row.
    void FillControlsFromLayer(int index);

    // The selected layer when it is of this editor's kind, whatever Updating says.
    std::optional<KeyedLayer> SelectedLayer() const;
    // The selected layer when an editing handler may change it.
    std::optional<KeyedLayer> EditableLayer() const;

    PreviewView* Preview() const { return m_preview; }
    // What the preview's last draw computed for each layer: its bounds and sizes.
    const layers::PreviewRenderers& PreviewDrawing() const { return m_renderers; }
    TimelineView* Timeline() const { return m_timeline; }
    QScrollArea* TimelineScroll() const { return m_scroll; }
    bool Playing() const { return m_playTimer.isActive(); }
    int PlayPeriodMs() const { return m_playTimer.interval(); }

protected:
    // The last step of a kind's constructor: every control it placed goes on a page that
    // scrolls when the window is made smaller than it, on a small screen at a large scale.
    void PutOnPage();
    // Hooks for what each editor adds.
    // Puts the editor's own knobs and value labels at their rest places on activation.
    virtual void ResetKindControls() {}
    // Shows a layer as the preview shows it (`key` -1) or one of its keys in the editor's own
    // controls; Updating is set meanwhile.
    virtual void FillKindControls(const KeyedLayer& layer, int key);
    // Shows X and Y in the position boxes; Updating is set meanwhile.
    virtual void ShowPosition(double x, double y);
    // Rebuilds the layer list's rows on activation. Without a list the topmost layer is the
    // selected one.
    virtual void RebuildLayerRows();
    // A timeline press beside the keys: reload the controls from the selected layer's live
    // settings (the layer list does this by redrawing its focused row).
    virtual void ReloadFromLayer();
    // Closing: the shape editor clears its selection marks here.
    virtual void Closed() {}

    // The text editor neither paints its timeline nor renders its preview while the program
    // closes.
    void SetQuietWhileClosing(bool quiet) { m_quietWhileClosing = quiet; }
    bool Quiet() const { return m_quietWhileClosing && m_services.State.Closing; }

    // Stops the play timer for a modal window; whether it ran, for ResumePlayTimer.
    bool StopPlayTimer();
    void ResumePlayTimer();

    // Fills the shared controls and the editor's own from the live settings or a key.
    void FillControls(const KeyedLayer& layer, int key);
    // Moves the timeline's scroll position so that the cursor stays in view.
    void ScrollFollow();
    const Services& Shared() const { return m_services; }

    bool event(QEvent* event) override;

private:
    void BuildControls();
    void BuildPlayControls();
    void BuildTimeline();
    void BuildKeyButtons();
    void BuildKnobs();
    void ConnectControls();

    // Playback.
    void PlayClicked();
    void PauseClicked();
    void StopClicked();
    // Sets the preview speed to the entry nearest the clip's frame rate.
    void ChooseSpeedOfTheClip(int rateNum, int rateDen);
    void SpeedChosen(int index);
    void PlayTick();
    void ShowPlayButton(bool play);
    void OpenErrorFired();

    // Seeks the decoder to `time` µs, stepping back from the end when nothing decodes there;
    // pauses playback until the mouse is released. The time of the frame found.
    int64_t SeekFrame(int64_t time);

    // Seek slider.
    void SeekKnobDown(QPoint pos);
    void SeekKnobMove(QPoint pos);
    // The knob at `left` (kept on its track), the preview and the timeline at its time.
    void SeekKnobTo(int32_t left);
    void SeekKnobUp();
    void PlaceSeekKnob(int32_t left);
    // Cursor, timeline position, slider and time text for a decoded frame time.
    void FollowFrameTime(int64_t frameTime);

    // Timeline.
    void TimelinePressed(QPoint pos, Qt::MouseButton button, bool shift);
    void TimelineMoved(QPoint pos);
    void TimelineReleased();
    void ShowCursorShape();
    void SwitchScale();
    int32_t TimelineWidthNow() const;

    // Keys.
    void AddKeyClicked();
    void DeleteKeyClicked();
    void StepKey(int step);
    void ApplyKeyButtons(const KeyButtons& buttons);

    // Knobs.
    void ValueKnobDown(QPoint pos, dialogs::ImageButton* knob);
    void OpacityKnobMove(QPoint pos);
    void RotateKnobMove(QPoint pos);
    // The knob's place is the layer's new opacity or rotation.
    void OpacityKnobPlaced();
    void RotateKnobPlaced();
    // A value typed in the opacity box (percent) or the rotation box (degrees of the dial).
    void OpacityTyped(int percent);
    void RotationTyped(int dial);
    // Arrow, page, Home and End keys on a value knob.
    void StepValueKnob(dialogs::ImageButton* knob, int steps);
    void RotateXChanged();
    // Moves a value knob with the pointer; false when no drag is under way or no layer to change.
    bool DragValueKnob(dialogs::ImageButton* knob, QPoint pos);

    void SetTimeText(QLabel* label, int64_t time);
    void LetMessagesRun();

    const int32_t m_kind;
    Services m_services;
    EditorJob m_job;
    // The fields of the opened job that the preview's text layers fill.
    layers::FieldContext m_fields;
    // The preview draws copies of the layers, so drawing changes nothing the user edits.
    layers::PreviewRenderers m_renderers;
    TimelineMouse m_mouse;
    bool m_quietWhileClosing = false;

    QTimer m_playTimer;    // PLAY_Timer
    QTimer m_playRefresh;  // Timer1
    QTimer m_openError;    // Timer2

    PreviewView* m_preview = nullptr;
    dialogs::ImageButton* m_seekKnob = nullptr;
    QLabel* m_seekFill = nullptr;
    dialogs::ImageButton* m_play = nullptr;
    dialogs::ImageButton* m_pause = nullptr;
    dialogs::ImageButton* m_stop = nullptr;
    QComboBox* m_speed = nullptr;
    QLabel* m_timeLabel = nullptr;
    QLabel* m_durationLabel = nullptr;
    dialogs::ImageButton* m_minButton = nullptr;
    dialogs::ImageButton* m_secButton = nullptr;
    QScrollArea* m_scroll = nullptr;
    TimelineView* m_timeline = nullptr;
    dialogs::ImageButton* m_addKey = nullptr;
    dialogs::ImageButton* m_deleteKey = nullptr;
    dialogs::ImageButton* m_previousKey = nullptr;
    dialogs::ImageButton* m_nextKey = nullptr;
    dialogs::ImageButton* m_opacityKnob = nullptr;
    QSpinBox* m_opacityLabel = nullptr;  // the value box, percent
    dialogs::ImageButton* m_rotateKnob = nullptr;
    QSpinBox* m_rotateLabel = nullptr;  // the value box, degrees of the dial
    QSpinBox* m_rotateX = nullptr;
};

}  // namespace editors
