/*
 * Runs a modal preview in which a decoded frame is shown beside the same frame after the effects.
 * Showing the window calls Activate, which resets the controls, backs up the settings and opens
 * the selected job's video. Each decoded picture is copied into m_frame, and RenderEffects hands
 * it to the pipeline, which returns its picture through the preview target into m_result. The
 * controls edit the pipeline's own settings directly, so a change is live at once and Cancel has
 * to copy the backup back. Leaving through done stops every timer, because the same window object
 * is shown again later.
 */
#include "effect_window/effect_window.h"

#include <QLabel>
#include <QShowEvent>

#include "dialogs/button_artwork.h"
#include "dialogs/image_button.h"
#include "dialogs/slider_artwork.h"
#include "effect_window/effect_window_artwork.h"
#include "effect_window/effect_window_layout.h"
#include "effect_window/frame_view.h"
#include "effect_window/seek_arithmetic.h"
#include "effects/frame_effects.h"
#include "media/decoder.h"
#include "platform/dialogs.h"

namespace effect_window {
namespace {

// While the player's hook holds the pipeline, a render waits this long and tries again.
constexpr int kRenderRetryMs = 5;

dialogs::ImageButton* MakePlateButton(QWidget* parent, const char* name, const QString& caption,
                                      const QRect& place, double pointSize = 8) {
    return dialogs::MakeImageButton(
        parent, name, PlateButtonStrip(place.size(), caption, pointSize), place.topLeft());
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QRect& place, Qt::Alignment align) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    QFont font = label->font();
    font.setPointSize(9);
    label->setFont(font);
    label->setAlignment(align);
    label->setGeometry(place);
    return label;
}

}  // namespace

// m_values holds a reference to the pipeline's EffectSettings, not a copy. The controls are built
// before they are connected, and before the preview target is set, because both use the widget
// pointers.
Teffect_form::Teffect_form(effects::FrameEffects& effects, media::Decoder& decoder,
                           platform::Dialogs& dialogs, SelectedJobSource selectedJob,
                           QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_effects(effects),
      m_decoder(decoder),
      m_dialogs(dialogs),
      m_selectedJob(std::move(selectedJob)),
      m_values(effects.EffectSettings) {
    setObjectName(QStringLiteral("Teffect_form"));
    setWindowTitle(QStringLiteral("Effect"));
    setFixedSize(layout::kClientWidth, layout::kClientHeight);
    m_playTimer.setObjectName(QStringLiteral("PLAY_Timer"));
    m_playTimer.setInterval(kPlayPeriodMs);
    m_openError.setObjectName(QStringLiteral("Timer2"));
    // The error and retry timers fire once per start, while the play timer repeats until it is
    // stopped.
    m_openError.setSingleShot(true);
    m_openError.setInterval(kOpenErrorMs);
    m_renderRetry.setSingleShot(true);
    m_renderRetry.setInterval(kRenderRetryMs);
    BuildControls();
    ConnectControls();
    // Pictures the pipeline sends to its preview target arrive here. The right-hand view reads
    // m_result through the pointer given in BuildControls, so storing the picture and asking for a
    // repaint is enough.
    m_effects.SetPreviewTarget([this](const QImage& result) {
        m_result = result;
        m_effect->update();
    });
}

Teffect_form::~Teffect_form() {
    // The target captures this window and the pipeline outlives it, so it must be taken away
    // before the members go.
    m_effects.SetPreviewTarget(nullptr);
}

void Teffect_form::BuildControls() {
    // Made first, so that it lies beneath the sibling controls created after it.
    auto* back = new QLabel(this);
    back->setObjectName(QStringLiteral("EffectBack"));
    back->setPixmap(QPixmap::fromImage(EffectWindowBackground()));
    back->setGeometry(rect());

    m_original = new FrameView(this);
    m_original->setObjectName(QStringLiteral("Image32"));
    m_original->setGeometry(layout::kOriginalView);
    // The view gets the address of the member, not a picture: later code assigns to m_frame and
    // calls update, without setting the frame again.
    m_original->SetFrame(&m_frame);
    m_effect = new FrameView(this);
    m_effect->setObjectName(QStringLiteral("Image"));
    m_effect->setGeometry(layout::kEffectView);
    m_effect->SetFrame(&m_result);

    BuildPlayControls();
    BuildEffectControls();
    BuildDialogButtons();
}

void Teffect_form::BuildPlayControls() {
    const dialogs::PlayControls controls = dialogs::MakePlayControls(
        this, {kSeekFillLeft, layout::kSeekTop, layout::kThumbSize, kSeekThumbRest,
               layout::kPlayButtonSize, layout::kPlace_Play, layout::kPlace_Stop});
    m_seekFill = controls.seekFill;
    m_seekThumb = controls.seekKnob;
    m_play = controls.play;
    m_pause = controls.pause;
    m_stop = controls.stop;
}

void Teffect_form::BuildEffectControls() {
    QStringList names;
    for (EffectKind kind : kAllEffects) names << EffectName(kind);
    // One size is worked out from all the names before any button is made, so the longest name
    // decides it for the whole row.
    const double pointSize = FittedPointSize(names, layout::kEffectButtonSize.width());
    for (EffectKind kind : kAllEffects) {
        // The tag is both the index in m_effectButtons and the number of steps from the row's left
        // edge: Mosaic, tag 3, stands three steps along.
        const int tag = static_cast<int>(kind);
        const QByteArray name = QByteArrayLiteral("EffectButton") + QByteArray::number(tag);
        const QRect place(layout::kEffectRowLeft + tag * layout::kEffectButtonStep,
                          layout::kEffectRowTop, layout::kEffectButtonSize.width(),
                          layout::kEffectButtonSize.height());
        m_effectButtons[tag] =
            MakePlateButton(this, name.constData(), EffectName(kind), place, pointSize);
        m_effectButtons[tag]->setProperty("Tag", tag);
    }
    const QSize markSize(layout::kEffectButtonSize.width(), layout::kChosenMarkHeight);
    m_chosenMark = new QLabel(this);
    m_chosenMark->setObjectName(QStringLiteral("ChosenMark"));
    m_chosenMark->setPixmap(QPixmap::fromImage(ChosenMark(markSize)));
    m_chosenMark->resize(markSize);

    m_effectName =
        MakeLabel(this, "EffectName", layout::kEffectNameLabel, Qt::AlignRight | Qt::AlignVCenter);
    // The left edge given here is only a start, as ShowChosenEffect moves the thumb to the chosen
    // value. The top stays, because later moves reuse the thumb's own y.
    m_effectThumb =
        dialogs::MakeGlyphButton(this, "EJD_BUTTON", dialogs::ButtonGlyph::Knob, layout::kThumbSize,
                                 {kSignedZeroThumb, layout::kEffectSliderTop});
    m_valueLabel =
        MakeLabel(this, "Label1", layout::kValueLabel, Qt::AlignRight | Qt::AlignVCenter);
    m_reset = MakePlateButton(this, "RESET_BUTTON", QStringLiteral("Reset"), layout::kResetButton);

    // Each toggle is two buttons on the same place, one picturing off and one on. ShowToggles has
    // to run after all four exist, so that one of each pair is hidden.
    const auto toggle = [this](const char* name, ToggleAxis axis, const char* caption, bool on,
                               const QRect& place) {
        return dialogs::MakeImageButton(this, name,
                                        ToggleStrip(place.size(), axis, QLatin1String(caption), on),
                                        place.topLeft());
    };
    m_mirrorOff =
        toggle("Image_sp1", ToggleAxis::Horizontal, "Mirror", false, layout::kMirrorToggle);
    m_mirrorOn = toggle("Image_sp2", ToggleAxis::Horizontal, "Mirror", true, layout::kMirrorToggle);
    m_flipOff = toggle("Image_cz1", ToggleAxis::Vertical, "Flip", false, layout::kFlipToggle);
    m_flipOn = toggle("Image_cz2", ToggleAxis::Vertical, "Flip", true, layout::kFlipToggle);
    ShowToggles();
}

void Teffect_form::BuildDialogButtons() {
    m_resetAll = MakePlateButton(this, "RESETALL_BUTTON", QStringLiteral("Reset All"),
                                 layout::kResetAllButton);
    m_ok = MakePlateButton(this, "OK_BUTTON", QStringLiteral("OK"), layout::kOkButton);
    m_cancel =
        MakePlateButton(this, "CANCEL_BUTTON", QStringLiteral("Cancel"), layout::kCancelButton);
}

void Teffect_form::ConnectControls() {
    using dialogs::ImageButton;
    connect(m_play, &ImageButton::clicked, this, &Teffect_form::PlayClicked);
    connect(m_pause, &ImageButton::clicked, this, &Teffect_form::PauseClicked);
    connect(m_stop, &ImageButton::clicked, this, &Teffect_form::StopClicked);
    connect(&m_playTimer, &QTimer::timeout, this, &Teffect_form::PlayTick);
    connect(&m_openError, &QTimer::timeout, this, &Teffect_form::OpenErrorFired);
    connect(&m_renderRetry, &QTimer::timeout, this, &Teffect_form::RenderEffects);

    // Both thumbs share the press and release handling; their moves are connected apart, since one
    // seeks in the clip and the other changes a value.
    for (ImageButton* thumb : {m_seekThumb, m_effectThumb}) {
        connect(thumb, &ImageButton::mouseDown, this,
                [this, thumb](Qt::MouseButton, QPoint pos) { BeginDrag(thumb, pos); });
        connect(thumb, &ImageButton::mouseUp, this, [this] { EndDrag(); });
    }
    connect(m_seekThumb, &ImageButton::mouseMove, this,
            [this](Qt::MouseButtons, QPoint pos) { SeekThumbMove(pos); });
    connect(m_effectThumb, &ImageButton::mouseMove, this,
            [this](Qt::MouseButtons, QPoint pos) { EffectThumbMove(pos); });
    // The keys move the thumbs a pixel of their tracks at a time.
    m_seekThumb->TakeKeyboardAsKnob();
    // The step is added to the thumb's present place without a range check; SeekThumbTo keeps it
    // on the track.
    connect(m_seekThumb, &ImageButton::stepKeyPressed, this,
            [this](int steps) { SeekThumbTo(m_seekThumb->x() + steps); });
    m_effectThumb->TakeKeyboardAsKnob();
    connect(m_effectThumb, &ImageButton::stepKeyPressed, this,
            [this](int steps) { EffectThumbTo(m_effectThumb->x() + steps); });

    for (EffectKind kind : kAllEffects) {
        connect(m_effectButtons[static_cast<int>(kind)], &ImageButton::clicked, this,
                [this, kind] { EffectChosen(kind); });
    }
    connect(m_reset, &ImageButton::clicked, this, &Teffect_form::ResetClicked);
    connect(m_resetAll, &ImageButton::clicked, this, &Teffect_form::ResetAllClicked);
    // The visible button pictures the present state, so a click asks for the opposite: the off
    // picture turns the mirror on.
    connect(m_mirrorOff, &ImageButton::clicked, this, [this] { MirrorClicked(true); });
    connect(m_mirrorOn, &ImageButton::clicked, this, [this] { MirrorClicked(false); });
    connect(m_flipOff, &ImageButton::clicked, this, [this] { FlipClicked(true); });
    connect(m_flipOn, &ImageButton::clicked, this, [this] { FlipClicked(false); });

    connect(m_ok, &ImageButton::clicked, this, &QDialog::accept);
    // The edits are already in the live settings, so OK has nothing to store, while Cancel must
    // restore the backup before the dialog closes.
    connect(m_cancel, &ImageButton::clicked, this, [this] {
        m_values.RestoreBackup();
        reject();
    });
}

void Teffect_form::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A window coming back from the task bar is not a new showing.
    if (!event->spontaneous()) Activate();
}

// Playback and drag state are cleared before the decoder is given another file, so no tick from an
// earlier showing can run on. Begin must come before ShowChosenEffect, which reads the effect that
// Begin chooses.
void Teffect_form::Activate() {
    m_effects.Film.Rewind();
    m_playTimer.stop();
    m_dragging = false;
    m_resumePlay = false;
    PlaceSeekThumb(kSeekThumbRest);
    m_values.Begin();
    ShowChosenEffect();
    ShowToggles();
    ShowPlayButton(true);

    // Without a source the job is a default one, with no file name and a duration of -1.
    const EffectJob job = m_selectedJob ? m_selectedJob() : EffectJob{};
    m_duration = job.Duration;
    bool opened = m_decoder.Open(job.FileName);
    if (opened) {
        m_decoder.SetOutputDepth(32);
        // The file counts as opened only when its first picture can be decoded too; Decode is not
        // tried after a failed Seek.
        opened = m_decoder.Seek(0) && m_decoder.Decode();
    }
    // The pictures are emptied so that nothing of the previous job stays on show, and a null
    // m_frame makes RenderEffects return at once. This runs inside showEvent; the message follows
    // from the timer 500 ms later.
    if (!opened) {
        m_decoder.Close();
        m_frame = QImage();
        m_result = QImage();
        m_original->update();
        m_effect->update();
        m_openError.start();
        return;
    }
    ShowDecodedFrame();
}

void Teffect_form::RewindPreview() {
    m_effects.Film.Rewind();
}

void Teffect_form::OpenErrorFired() {
    m_dialogs.Tip(this, QStringLiteral("Open File Error!"));
    // Closing a visible QDialog goes through reject and so reaches done, which stops the timers.
    close();
}

void Teffect_form::done(int result) {
    // A window already closed has no video left to complain about.
    m_openError.stop();
    m_playTimer.stop();
    // A retry still pending would otherwise render for a window that is already hidden.
    m_renderRetry.stop();
    m_dragging = false;
    m_resumePlay = false;
    QDialog::done(result);
}

void Teffect_form::ShowDecodedFrame() {
    // When no picture can be copied, neither view is asked to repaint and no effects run.
    if (!m_decoder.CopyFrame(m_frame)) return;
    m_original->update();
    RenderEffects();
}

// Called for each new frame, for each changed value and by the retry timer. It takes the frame and
// the settings as they are at that moment, so a late retry renders the newest values, not those of
// the call that was put off.
void Teffect_form::RenderEffects() {
    if (m_frame.isNull()) return;
    // The player's hook is inside the pipeline: its work pictures are not ours to share.
    if (m_effects.EffectsBusy.load()) {
        // Starting a running timer only restarts it, so several requests made while the pipeline
        // is busy end in one retry.
        m_renderRetry.start();
        return;
    }
    // This call does the work a pending retry was waiting for, so the retry is dropped.
    m_renderRetry.stop();
    m_effects.ApplyFrameEffects(m_frame, false);
}

}  // namespace effect_window
