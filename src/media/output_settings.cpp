/*
 * Completes an output's settings from its target preset, touching only values that are still
 * unset: first those independent of the television norm, then those that need it.
 */
#include "media/output_settings.h"

namespace media {

namespace {

template <typename T, typename U>
void Default(std::optional<T>& value, const U& fallback) {
    // Tests whether a value is present, not what it is, so an explicit zero is kept.
    if (!value) value = fallback;
}

}  // namespace

void ApplyTargetDefaults(OutputSettings& settings) {
    if (!settings.target) return;
    const TargetPreset& preset = *settings.target;

    Default(settings.muxer, preset.muxer);
    Default(settings.videoCodec, preset.videoCodec);
    Default(settings.audioCodec, preset.audioCodec);
    // Storing an empty name would make the option count as set.
    if (!preset.pixelFormat.isEmpty()) Default(settings.pixelFormat, preset.pixelFormat);
    Default(settings.videoBitRate, preset.videoBitRate);
    Default(settings.maxRate, preset.maxRate);
    Default(settings.minRate, preset.minRate);
    Default(settings.bufferSize, preset.bufferSize);
    Default(settings.audioBitRate, preset.audioBitRate);
    Default(settings.sampleRate, preset.sampleRate);
    if (preset.channels) Default(settings.audioChannels, *preset.channels);
    Default(settings.packetSize, preset.packetSize);
    Default(settings.muxRate, preset.muxRate);
    if (preset.muxPreloadUs) Default(settings.muxPreloadUs, *preset.muxPreloadUs);

    // Filling these too early would mark them as set, and the call made after the norm is known
    // could not replace them.
    if (preset.norm == TelevisionNorm::kUnknown) return;
    Default(settings.frameSize, preset.frameSize);
    Default(settings.frameRate, preset.frameRate);
    Default(settings.gopSize, preset.gopSize);
}

}  // namespace media
