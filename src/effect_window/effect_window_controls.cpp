// The effect buttons, the effect slider, the resets and the mirror toggles: each change of a
// value runs the effects again on the frame on show. The decoded frame is kept rather than
// decoded again for every value, which gives the same pixels without a decode per step.

#include <QLabel>
#include <algorithm>

#include "dialogs/image_button.h"
#include "effect_window/effect_window.h"
#include "effect_window/effect_window_layout.h"
#include "effect_window/seek_arithmetic.h"
#include "effect_window/thumb_drag.h"
#include "effects/frame_effects.h"

namespace effect_window {

void Teffect_form::EffectChosen(EffectKind kind) {
    m_values.Choose(kind);
    // Choosing moves the slider to another effect but changes no setting, so nothing is rendered.
    ShowChosenEffect();
}

// Takes everything it shows from m_values, so callers must change the values first.
void Teffect_form::ShowChosenEffect() {
    for (EffectKind kind : kAllEffects) {
        dialogs::ImageButton* button = m_effectButtons[static_cast<int>(kind)];
        button->setEnabled(m_values.ButtonEnabled(kind));
        button->SetChosen(kind == m_values.Chosen());
    }
    const dialogs::ImageButton* chosen = m_effectButtons[static_cast<int>(m_values.Chosen())];
    m_chosenMark->move(chosen->x(), layout::kChosenMarkTop);
    m_effectName->setText(EffectName(m_values.Chosen()));
    m_effectThumb->move(m_values.ChosenThumb(), m_effectThumb->y());
    m_valueLabel->setText(QString::number(m_values.ChosenValue()));
}

void Teffect_form::EffectThumbMove(QPoint pos) {
    if (!m_dragging) return;
    // Screen coordinates are used because the thumb moves under the pointer, which would shift
    // positions measured from the thumb itself.
    const int32_t screenX = m_effectThumb->mapToGlobal(pos).x();
    const int32_t left = DraggedThumbLeft(m_effectThumb->x(), screenX, m_lastMouseX,
                                          kEffectThumbLow, kEffectThumbHigh);
    m_lastMouseX = screenX;
    EffectThumbTo(left);
}

void Teffect_form::EffectThumbTo(int32_t left) {
    // Key steps can arrive from beyond the track: one step right of 524 asks for 525 and is put
    // back to 524.
    left = std::clamp(left, kEffectThumbLow, kEffectThumbHigh);
    m_effectThumb->move(left, m_effectThumb->y());
    // The thumb has moved already, but a place that gives the same value needs no new label and no
    // render.
    if (!m_values.SetChosenFromThumb(left)) return;
    m_valueLabel->setText(QString::number(m_values.ChosenValue()));
    if (m_values.Chosen() == EffectKind::OldFilm) FollowOldFilmLevel();
    RenderEffects();
}

void Teffect_form::ResetClicked() {
    m_values.ResetChosen();
    // The old-film level is passed on before rendering, so the pipeline works with the scratch
    // lines for the new value.
    if (m_values.Chosen() == EffectKind::OldFilm) FollowOldFilmLevel();
    ShowChosenEffect();
    RenderEffects();
}

void Teffect_form::ResetAllClicked() {
    // This clears the whole settings structure, mirror and flip included, which is why the toggles
    // are refreshed as well as the slider.
    m_values.ResetAll();
    FollowOldFilmLevel();
    ShowChosenEffect();
    ShowToggles();
    RenderEffects();
}

void Teffect_form::MirrorClicked(bool on) {
    m_values.SetMirrorHorizontal(on);
    ShowToggles();
    RenderEffects();
}

void Teffect_form::FlipClicked(bool on) {
    m_values.SetMirrorVertical(on);
    ShowToggles();
    RenderEffects();
}

// Exactly one button of each pair is left visible, following the stored flags and not the click.
void Teffect_form::ShowToggles() {
    const bool mirrored = m_values.MirroredHorizontally();
    m_mirrorOff->setVisible(!mirrored);
    m_mirrorOn->setVisible(mirrored);
    const bool flipped = m_values.MirroredVertically();
    m_flipOff->setVisible(!flipped);
    m_flipOn->setVisible(flipped);
}

void Teffect_form::FollowOldFilmLevel() {
    // The width is that of the frame on show; with no picture loaded it is 0.
    m_effects.SetOldFilmLevel(m_values.Settings().OldFilm, m_frame.width());
}

}  // namespace effect_window
