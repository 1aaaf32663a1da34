/*
 * Turns the text of a "-target" option into encoder and muxer values in two steps: the prefix
 * picks the norm, and the rest of the name picks the disc. The disc's fixed values are filled in
 * first, then SetNorm lays picture size, frame rate and group of pictures over them. A bare name
 * leaves the norm open until ResolveTargetNorm settles it from the input's frame rate, through the
 * same SetNorm.
 */
#include "media/target_presets.h"

namespace media {

namespace {

struct NormPrefix {
    const char* prefix;
    TelevisionNorm norm;
};

// Read forwards to parse a name and backwards to build one, and the first match wins both times.
// So each norm has one row and no prefix begins another. kUnknown has no row, which is how "vcd"
// comes back as plain "vcd".
constexpr NormPrefix kNormPrefixes[] = {
    {"pal-", TelevisionNorm::kPal},
    {"ntsc-", TelevisionNorm::kNtsc},
    {"film-", TelevisionNorm::kFilm},
};

// The values a target has whatever the norm.
std::optional<TargetPreset> DiscPreset(const QString& disc) {
    TargetPreset preset;
    preset.disc = disc;
    if (disc == QLatin1String("vcd")) {
        preset.muxer = QStringLiteral("vcd");
        preset.videoCodec = QStringLiteral("mpeg1video");
        preset.audioCodec = QStringLiteral("mp2");
        // A constant 1150 kbit/s with a 40 KiB buffer, as a Video CD player expects.
        preset.videoBitRate = 1150000;
        preset.maxRate = 1150000;
        preset.minRate = 1150000;
        // In bits: 40 * 1024 * 8 = 327680.
        preset.bufferSize = 40 * 1024 * 8;
        preset.audioBitRate = 224000;
        preset.sampleRate = 44100;
        preset.channels = 2;
        // Mode 2 sectors carry 2324 bytes; 75 sectors of 2352 bytes a second.
        preset.packetSize = 2324;
        preset.muxRate = 2352 * 75 * 8;
        // The first packs hold padding, so the data starts at clock 36000 + 3 * 1200 of 90 kHz.
        preset.muxPreloadUs = int64_t{36000 + 3 * 1200} * 1000000 / 90000;
        // The preload comes to 39600 * 1000000 / 90000 = 440000 microseconds. The product on the
        // way does not fit 32 bits, hence the int64_t.
        return preset;
    }
    if (disc == QLatin1String("dvd")) {
        preset.muxer = QStringLiteral("dvd");
        preset.videoCodec = QStringLiteral("mpeg2video");
        preset.audioCodec = QStringLiteral("ac3");
        preset.pixelFormat = QStringLiteral("yuv420p");
        preset.videoBitRate = 6000000;
        preset.maxRate = 9000000;
        preset.minRate = 0;
        preset.bufferSize = 224 * 1024 * 8;
        preset.audioBitRate = 448000;
        preset.sampleRate = 48000;
        // A DVD sector holds 2048 bytes, one pack; the multiplex runs at 1260000 bytes a second.
        preset.packetSize = 2048;
        preset.muxRate = 1260000 * 8;
        return preset;
    }
    // "pal-svcd" has lost its prefix by now and ends here as "svcd".
    return std::nullopt;
}

// Needs preset.disc to be set already, since the picture width depends on it. kFilm counts as not
// PAL, so it takes the 240 or 480 line height and the longer group of pictures.
void SetNorm(TargetPreset& preset, TelevisionNorm norm) {
    preset.norm = norm;
    const bool pal = norm == TelevisionNorm::kPal;
    const bool vcd = preset.disc == QLatin1String("vcd");
    preset.frameSize = vcd ? FrameSize{352, pal ? 288 : 240} : FrameSize{720, pal ? 576 : 480};
    switch (norm) {
        case TelevisionNorm::kPal:
            preset.frameRate = {25, 1};
            break;
        case TelevisionNorm::kNtsc:
            preset.frameRate = {30000, 1001};
            break;
        case TelevisionNorm::kFilm:
            preset.frameRate = {24000, 1001};
            break;
        case TelevisionNorm::kUnknown:
            break;
    }
    // About 0.6 seconds either way: 15 / 25 for PAL and 18 / 29.97 for NTSC. Film at 23.976 fps
    // gets 0.75 seconds.
    preset.gopSize = pal ? 15 : 18;
}

QString RateText(Rational rate) {
    return QStringLiteral("%1/%2").arg(rate.num).arg(rate.den);
}

}  // namespace

// "pal-dvd" splits into kPal and "dvd". The comparison is case-sensitive, so "PAL-dvd" keeps its
// prefix and matches no disc.
std::optional<TargetPreset> TargetPresetNamed(const QString& name) {
    TelevisionNorm norm = TelevisionNorm::kUnknown;
    QString disc = name;
    for (const NormPrefix& entry : kNormPrefixes) {
        if (name.startsWith(QLatin1String(entry.prefix))) {
            norm = entry.norm;
            disc = name.mid(static_cast<qsizetype>(qstrlen(entry.prefix)));
            break;
        }
    }
    std::optional<TargetPreset> preset = DiscPreset(disc);
    if (preset && norm != TelevisionNorm::kUnknown) SetNorm(*preset, norm);
    return preset;
}

QString TargetName(const TargetPreset& preset) {
    for (const NormPrefix& entry : kNormPrefixes) {
        if (entry.norm == preset.norm) return QLatin1String(entry.prefix) + preset.disc;
    }
    return preset.disc;
}

bool ResolveTargetNorm(TargetPreset& preset, Rational inputFrameRate, QString& error) {
    if (preset.norm != TelevisionNorm::kUnknown) return true;
    if (inputFrameRate.num > 0 && inputFrameRate.den > 0) {
        // The division drops the fraction: 30000/1001 gives 29970 and 24000/1001 gives 23976. An
        // exact 24/1 or 30/1 gives 24000 or 30000 and matches no norm.
        const int64_t milliHertz = int64_t{inputFrameRate.num} * 1000 / inputFrameRate.den;
        if (milliHertz == 25000) {
            SetNorm(preset, TelevisionNorm::kPal);
            return true;
        }
        // Film-rate input gets kNtsc too, so its output runs at 30000/1001 fps; kFilm is reached
        // only through the "film-" prefix.
        if (milliHertz == 29970 || milliHertz == 23976) {
            SetNorm(preset, TelevisionNorm::kNtsc);
            return true;
        }
    }
    const QString rate = inputFrameRate.num > 0 && inputFrameRate.den > 0
                             ? RateText(inputFrameRate)
                             : QStringLiteral("unknown");
    error = QStringLiteral(
                "Could not tell PAL from NTSC for target %1 by the input frame rate (%2); "
                "name the norm as in pal-%1 or ntsc-%1")
                .arg(preset.disc, rate);
    return false;
}

}  // namespace media
