#pragma once

#include "effect_window/effect_scales.h"
#include "effects/effect_settings.h"

namespace effect_window {

// What the effect window edits: the live settings, the effect the slider is on, and the copy
// of the settings taken when the window was shown, which Cancel puts back.
class EffectValues {
public:
    explicit EffectValues(effects::TEffectSettings& settings) : m_settings(settings) {}

    // On showing: Brightness chosen and the settings backed up.
    void Begin();
    void RestoreBackup() { m_settings = m_backup; }
    const effects::TEffectSettings& Backup() const { return m_backup; }

    EffectKind Chosen() const { return m_chosen; }
    void Choose(EffectKind kind) { m_chosen = kind; }
    // The chosen effect's button is the one shown disabled.
    bool ButtonEnabled(EffectKind kind) const { return kind != m_chosen; }

    int32_t ChosenValue() const { return ValueOf(m_settings, m_chosen); }
    int32_t ChosenThumb() const { return ThumbOfValue(m_chosen, ChosenValue()); }
    // Sets the chosen effect from a thumb place; true when its value changed.
    bool SetChosenFromThumb(int32_t left);
    void ResetChosen() { ValueOf(m_settings, m_chosen) = 0; }
    void ResetAll() { m_settings = {}; }

    bool MirroredHorizontally() const { return m_settings.MirrorHorizontal != 0; }
    bool MirroredVertically() const { return m_settings.MirrorVertical != 0; }
    void SetMirrorHorizontal(bool on) { m_settings.MirrorHorizontal = on ? 1 : 0; }
    void SetMirrorVertical(bool on) { m_settings.MirrorVertical = on ? 1 : 0; }

    const effects::TEffectSettings& Settings() const { return m_settings; }

private:
    effects::TEffectSettings& m_settings;
    effects::TEffectSettings m_backup;
    EffectKind m_chosen = EffectKind::Brightness;
};

}  // namespace effect_window
