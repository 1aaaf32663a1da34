/*
 * Maps an effect's slider thumb to its value and back, and gives access to the matching settings
 * field. ScaleOf picks the zero place and the two factors by kind; the value functions apply them
 * and round without clamping, so the caller has to keep the thumb between 108 and 524. The
 * switches leave Old Film to the return after them, which also catches a kind outside the enum.
 */
#include "effect_window/effect_scales.h"

#include <cmath>

namespace effect_window {
namespace {

// Values per pixel of thumb travel and pixels per value:
// 208 pixels either side of 316 for -255..255, 416 pixels for the unsigned ranges.
struct Scale {
    int32_t zero;
    double valuePerPixel;
    double pixelPerValue;
};

Scale ScaleOf(EffectKind kind) {
    switch (kind) {
        case EffectKind::Brightness:
        case EffectKind::Contrast:
        case EffectKind::Saturation:
            // At the right end 208 pixels * 1.22596 give 255, and 255 * 0.81569 give the 208 back.
            return {kSignedZeroThumb, 1.2259615384615, 0.8156862745098};
        case EffectKind::Mosaic:
            return {kEffectThumbLow, 0.2403846153846, 4.15};
        case EffectKind::Noise:
            return {kEffectThumbLow, 0.6129807692308, 1.6274509803922};
        case EffectKind::Blur:
        case EffectKind::Sharpen:
        case EffectKind::Emboss:
        case EffectKind::OldFilm:
            break;
    }
    // The two factors are not exact inverses: thumb 524 reads as 416 * 0.02404 = 10, while 10 is
    // shown at 10 * 41.5 + 108 = 523.
    return {kEffectThumbLow, 0.0240384615385, 41.5};
}

int32_t Round(double value) {
    return static_cast<int32_t>(std::nearbyint(value));
}

}  // namespace

QString EffectName(EffectKind kind) {
    switch (kind) {
        case EffectKind::Brightness:
            return QStringLiteral("Brightness");
        case EffectKind::Contrast:
            return QStringLiteral("Contrast");
        case EffectKind::Saturation:
            return QStringLiteral("Saturation");
        case EffectKind::Mosaic:
            return QStringLiteral("Mosaic");
        case EffectKind::Blur:
            return QStringLiteral("Blur");
        case EffectKind::Sharpen:
            return QStringLiteral("Sharpen");
        case EffectKind::Emboss:
            return QStringLiteral("Emboss");
        case EffectKind::Noise:
            return QStringLiteral("Noise");
        case EffectKind::OldFilm:
            break;
    }
    return QStringLiteral("Old Film");
}

int32_t ZeroThumb(EffectKind kind) {
    return ScaleOf(kind).zero;
}

int32_t ValueOfThumb(EffectKind kind, int32_t left) {
    const Scale scale = ScaleOf(kind);
    return Round((left - scale.zero) * scale.valuePerPixel);
}

int32_t ThumbOfValue(EffectKind kind, int32_t value) {
    const Scale scale = ScaleOf(kind);
    // One step of Blur is 41.5 pixels and ties go to even, so 1 lands on 42 + 108 = 150 and 3 on
    // 124 + 108 = 232.
    return Round(value * scale.pixelPerValue) + scale.zero;
}

int32_t& ValueOf(effects::TEffectSettings& settings, EffectKind kind) {
    switch (kind) {
        case EffectKind::Brightness:
            return settings.Brightness;
        case EffectKind::Contrast:
            return settings.Contrast;
        case EffectKind::Saturation:
            return settings.Saturation;
        case EffectKind::Mosaic:
            return settings.Mosaic;
        case EffectKind::Blur:
            return settings.Blur;
        case EffectKind::Sharpen:
            return settings.Sharpen;
        case EffectKind::Emboss:
            return settings.Emboss;
        case EffectKind::Noise:
            return settings.Noise;
        case EffectKind::OldFilm:
            break;
    }
    return settings.OldFilm;
}

int32_t ValueOf(const effects::TEffectSettings& settings, EffectKind kind) {
    // The cast just reuses the switch above; the reference is read and dropped, so the const
    // settings stay unchanged.
    return ValueOf(const_cast<effects::TEffectSettings&>(settings), kind);
}

}  // namespace effect_window
