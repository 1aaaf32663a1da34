#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "media/rational.h"

namespace media {

// The television norm of a disc target. kFilm is NTSC's picture size at 24000/1001 fps.
enum class TelevisionNorm { kUnknown, kPal, kNtsc, kFilm };

// Everything "-target vcd" or "-target dvd" stands for, with the values the ffmpeg tool gives
// its targets of the same names. The norm-dependent values (picture size, frame rate, group of
// pictures) stay 0 while the norm is kUnknown; ResolveTargetNorm fills them in later.
// Bit rates and sizes of buffers are in bits per second and bits.
struct TargetPreset {
    QString disc;  // "vcd" or "dvd"
    TelevisionNorm norm = TelevisionNorm::kUnknown;

    QString muxer;
    QString videoCodec;
    QString audioCodec;
    QString pixelFormat;  // empty when the target leaves it to the codec

    int64_t videoBitRate = 0;
    int64_t maxRate = 0;
    int64_t minRate = 0;
    int64_t bufferSize = 0;
    int64_t audioBitRate = 0;
    int sampleRate = 0;
    std::optional<int> channels;  // the DVD target keeps the input's channel count

    int packetSize = 0;                   // bytes per pack of the muxer
    int64_t muxRate = 0;                  // bits per second of the multiplex
    std::optional<int64_t> muxPreloadUs;  // initial delay of the multiplex, microseconds

    FrameSize frameSize;
    Rational frameRate;
    int gopSize = 0;

    friend bool operator==(const TargetPreset&, const TargetPreset&) = default;
};

// The preset named by the text of "-target": "vcd" or "dvd", bare or with a "pal-", "ntsc-"
// or "film-" prefix. Nothing for any other name (svcd and dv are not offered).
std::optional<TargetPreset> TargetPresetNamed(const QString& name);

// The name the preset was found under, such as "pal-dvd" or "vcd".
QString TargetName(const TargetPreset& preset);

// Gives a preset without a norm the norm that the input's frame rate suggests, as the ffmpeg
// tool guesses it: 25 fps is PAL, 29.97 and 23.976 fps are NTSC, compared in thousandths of a
// frame per second. A preset that already has a norm is left as it is. False, with `error`
// saying why and the preset unchanged, for any other rate.
bool ResolveTargetNorm(TargetPreset& preset, Rational inputFrameRate, QString& error);

}  // namespace media
