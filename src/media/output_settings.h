#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "media/rational.h"
#include "media/target_presets.h"

namespace media {

// The display aspect ratio as written ("16:9", "1.25") and its value.
struct DisplayAspect {
    QString text;
    double value = 0.0;

    friend bool operator==(const DisplayAspect&, const DisplayAspect&) = default;
};

// What an output asks of the encoder, as plain values: the encoder plans from these, and the
// option text (option_text.h) is their printed form, each value beside the option that prints
// it. A value that is not set leaves the choice to the encoder (usually: keep the input's). Bit
// rates and buffer sizes are in bits per second and bits, sample rates in Hz.
struct OutputSettings {
    // Each printed by one option.
    std::optional<int64_t> videoBitRate;    // -b:v
    std::optional<int64_t> audioBitRate;    // -b:a
    std::optional<int> audioChannels;       // -ac
    std::optional<int> sampleRate;          // -ar
    std::optional<Rational> frameRate;      // -r
    std::optional<QString> videoCodec;      // -c:v, an encoder name
    std::optional<QString> audioCodec;      // -c:a, an encoder name
    std::optional<uint32_t> videoCodecTag;  // -tag:v, a fourcc with its first letter lowest
    std::optional<int> videoStrictness;     // -vstrict, libavcodec's level: 2 very .. -2
    std::optional<int> audioStrictness;     // -astrict, experimental
    std::optional<double> fixedQuality;     // -qscale: a fixed quantiser instead of a bit rate
    std::optional<DisplayAspect> aspect;    // -aspect
    std::optional<QString> videoFilters;    // -vf, a filter graph
    std::optional<int> threads;             // -threads, 0 lets the codec choose
    bool noSubtitles = false;               // -sn
    std::optional<int> volume;              // -vol, 256 keeps the loudness
    std::optional<TargetPreset> target;     // -target

    std::optional<int64_t> maxRate;     // -maxrate
    std::optional<int64_t> minRate;     // -minrate
    std::optional<int64_t> bufferSize;  // -bufsize

    // Set only by a target; no option prints them.
    std::optional<FrameSize> frameSize;
    std::optional<int> gopSize;
    std::optional<QString> pixelFormat;
    std::optional<QString> muxer;
    std::optional<int> packetSize;
    std::optional<int64_t> muxRate;
    std::optional<int64_t> muxPreloadUs;

    friend bool operator==(const OutputSettings&, const OutputSettings&) = default;
};

// Fills every value that is still unset from `settings.target`, so a value given in the option
// text wins over the target's wherever it stands in the text. The norm-dependent values are
// filled only once the target has a norm: after ResolveTargetNorm, call this again. Calling it
// twice changes nothing more. Does nothing without a target.
void ApplyTargetDefaults(OutputSettings& settings);

}  // namespace media
