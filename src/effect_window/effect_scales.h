#pragma once

#include <QString>
#include <array>
#include <cstdint>

#include "effects/effect_settings.h"

namespace effect_window {

// The nine effects the effect slider edits, numbered as their buttons are tagged.
enum class EffectKind : int {
    Brightness = 0,
    Contrast,
    Saturation,
    Mosaic,
    Blur,
    Sharpen,
    Emboss,
    Noise,
    OldFilm,
};
inline constexpr int kEffectCount = 9;

inline constexpr std::array kAllEffects = {
    EffectKind::Brightness, EffectKind::Contrast, EffectKind::Saturation,
    EffectKind::Mosaic,     EffectKind::Blur,     EffectKind::Sharpen,
    EffectKind::Emboss,     EffectKind::Noise,    EffectKind::OldFilm,
};

// EJD_BUTTON's left edge travels from 108 to 524; the signed effects have their zero at 316.
inline constexpr int32_t kEffectThumbLow = 108;
inline constexpr int32_t kEffectThumbHigh = 524;
inline constexpr int32_t kSignedZeroThumb = 316;

// The name shown on the effect's button.
QString EffectName(EffectKind kind);

// The thumb place of a value of 0.
int32_t ZeroThumb(EffectKind kind);
// The effect's value at thumb left `left` (108 .. 524), rounded to nearest, ties to even.
int32_t ValueOfThumb(EffectKind kind, int32_t left);
// The thumb left that shows `value`.
int32_t ThumbOfValue(EffectKind kind, int32_t value);

// The field of the settings that `kind` edits.
int32_t& ValueOf(effects::TEffectSettings& settings, EffectKind kind);
int32_t ValueOf(const effects::TEffectSettings& settings, EffectKind kind);

}  // namespace effect_window
