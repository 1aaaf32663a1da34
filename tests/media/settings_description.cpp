/*
 * Turns output settings and target presets into one line of space-separated text. Each Describe
 * overload collects its parts in a list, in the order of its statements, and joins them at the
 * end. Optional settings go through the Add helpers, which skip unset values, so a part's absence
 * means the value was not set. Changing a key or the order changes the text that callers compare.
 */
#include "settings_description.h"

#include <QStringList>

namespace settings_description {

namespace {

// Fifteen significant digits without trailing zeros: 2.0 gives 2, and 4.0/3 gives
// 1.33333333333333.
QString Number(double value) {
    return QString::number(value, 'g', 15);
}

// Kept as a fraction so that 15000/1001 stays exact instead of becoming a rounded decimal.
QString RateText(media::Rational rate) {
    return QStringLiteral("%1/%2").arg(rate.num).arg(rate.den);
}

QString SizeText(media::FrameSize size) {
    return QStringLiteral("%1x%2").arg(size.width).arg(size.height);
}

// Tests whether a value is present, not whether it is non-zero, so a value set to 0 still appears
// as key=0.
template <typename T, typename Show>
void Add(QStringList& parts, const char* key, const std::optional<T>& value, Show show) {
    if (value) parts << QLatin1String(key) + QLatin1Char('=') + show(*value);
}

template <typename T>
void Add(QStringList& parts, const char* key, const std::optional<T>& value) {
    // The branch must be chosen at compile time, since QString::number does not accept a QString.
    // Both branches hand over to the overload above.
    if constexpr (std::is_same_v<T, QString>) {
        Add(parts, key, value, [](const QString& text) { return text; });
    } else {
        Add(parts, key, value, [](T number) { return QString::number(number); });
    }
}

}  // namespace

QString Describe(const media::OutputSettings& s) {
    QStringList parts;
    Add(parts, "vb", s.videoBitRate);
    Add(parts, "ab", s.audioBitRate);
    Add(parts, "ac", s.audioChannels);
    Add(parts, "ar", s.sampleRate);
    Add(parts, "r", s.frameRate, RateText);
    Add(parts, "vcodec", s.videoCodec);
    Add(parts, "acodec", s.audioCodec);
    // Padded with zeros to eight hex digits, so a tag of 0x1f reads 0x0000001f.
    Add(parts, "vtag", s.videoCodecTag,
        [](uint32_t tag) { return QStringLiteral("0x%1").arg(tag, 8, 16, QLatin1Char('0')); });
    Add(parts, "vstrict", s.videoStrictness);
    Add(parts, "astrict", s.audioStrictness);
    Add(parts, "q", s.fixedQuality, Number);
    // Shows both the text and the number, so text 16:9 with value 16.0/9 reads
    // 16:9(1.77777777777778).
    Add(parts, "aspect", s.aspect, [](const media::DisplayAspect& aspect) {
        return aspect.text + QLatin1Char('(') + Number(aspect.value) + QLatin1Char(')');
    });
    // Quotes mark where the graph begins and ends, as it may itself contain the spaces that
    // separate parts.
    Add(parts, "vf", s.videoFilters,
        [](const QString& graph) { return QLatin1Char('"') + graph + QLatin1Char('"'); });
    Add(parts, "threads", s.threads);
    if (s.noSubtitles) parts << QStringLiteral("sn");
    Add(parts, "vol", s.volume);
    Add(parts, "target", s.target, media::TargetName);
    Add(parts, "size", s.frameSize, SizeText);
    Add(parts, "g", s.gopSize);
    Add(parts, "maxrate", s.maxRate);
    Add(parts, "minrate", s.minRate);
    Add(parts, "bufsize", s.bufferSize);
    Add(parts, "pix", s.pixelFormat);
    Add(parts, "muxer", s.muxer);
    Add(parts, "packet", s.packetSize);
    Add(parts, "muxrate", s.muxRate);
    Add(parts, "preload", s.muxPreloadUs);
    return parts.join(QLatin1Char(' '));
}

QString Describe(const media::TargetPreset& p) {
    QStringList parts{media::TargetName(p), QStringLiteral("muxer=") + p.muxer,
                      p.videoCodec + QLatin1Char('/') + p.audioCodec};
    if (!p.pixelFormat.isEmpty()) parts << QStringLiteral("pix=") + p.pixelFormat;
    // Each arg call fills the lowest-numbered marker left, so the calls must follow the order of
    // the markers.
    parts << QStringLiteral("vb=%1 max=%2 min=%3 buf=%4")
                 .arg(p.videoBitRate)
                 .arg(p.maxRate)
                 .arg(p.minRate)
                 .arg(p.bufferSize);
    parts << QStringLiteral("ab=%1 ar=%2").arg(p.audioBitRate).arg(p.sampleRate);
    if (p.channels) parts << QStringLiteral("ac=%1").arg(*p.channels);
    parts << QStringLiteral("packet=%1 muxrate=%2").arg(p.packetSize).arg(p.muxRate);
    if (p.muxPreloadUs) parts << QStringLiteral("preload=%1").arg(*p.muxPreloadUs);
    // Size, rate and group length appear only for a preset with a known norm, such as size=720x576
    // r=25/1 g=15; otherwise the line ends before them.
    if (p.norm != media::TelevisionNorm::kUnknown) {
        parts << QStringLiteral("size=") + SizeText(p.frameSize)
              << QStringLiteral("r=") + RateText(p.frameRate)
              << QStringLiteral("g=%1").arg(p.gopSize);
    }
    return parts.join(QLatin1Char(' '));
}

}  // namespace settings_description
