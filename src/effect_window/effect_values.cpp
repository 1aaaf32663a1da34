/*
 * Backs up the settings when editing begins, then turns thumb places into values, reporting false
 * when the rounded value stays the same.
 */
#include "effect_window/effect_values.h"

namespace effect_window {

void EffectValues::Begin() {
    m_chosen = EffectKind::Brightness;
    m_backup = m_settings;
}

bool EffectValues::SetChosenFromThumb(int32_t left) {
    int32_t& value = ValueOf(m_settings, m_chosen);
    const int32_t next = ValueOfThumb(m_chosen, left);
    if (next == value) return false;
    value = next;
    return true;
}

}  // namespace effect_window
