#include "media/settings_check.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>

#include "media/option_edit.h"
#include "media/option_expected.h"

namespace media {

namespace {

bool Refuse(const QString& value, const char* option, const char* expected, QString& error) {
    error = QStringLiteral("Invalid value \"%1\" for option %2: expected %3")
                .arg(value, QLatin1String(option), QLatin1String(expected));
    return false;
}

bool CheckBitRate(const std::optional<int64_t>& rate, int64_t least, const char* option,
                  const char* expected, QString& error) {
    if (!rate || (*rate >= least && *rate <= expected::kMaxBitRate)) return true;
    return Refuse(BitRateText(*rate), option, expected, error);
}

bool CheckWhole(const std::optional<int>& value, int64_t least, int64_t most, const char* option,
                const char* expected, QString& error) {
    if (!value || (*value >= least && *value <= most)) return true;
    return Refuse(QString::number(*value), option, expected, error);
}

bool CheckEncoderName(const std::optional<QString>& name, const char* option, const char* expected,
                      QString& error) {
    static const QRegularExpression kName(QStringLiteral("^[A-Za-z0-9_-]+$"));
    if (!name || kName.match(*name).hasMatch()) return true;
    return Refuse(*name, option, expected, error);
}

}  // namespace

bool CheckOutputSettings(const OutputSettings& s, QString& error) {
    namespace e = expected;
    constexpr int kAny = std::numeric_limits<int>::max();
    if (!CheckBitRate(s.videoBitRate, 1, "-b:v", e::kVideoBitRate, error) ||
        !CheckBitRate(s.audioBitRate, 1, "-b:a", e::kAudioBitRate, error) ||
        !CheckWhole(s.audioChannels, 1, e::kMaxChannels, "-ac", e::kChannels, error) ||
        !CheckWhole(s.sampleRate, 1, kAny, "-ar", e::kSampleRate, error)) {
        return false;
    }
    if (s.frameRate && (s.frameRate->num <= 0 || s.frameRate->den <= 0)) {
        return Refuse(QStringLiteral("%1/%2").arg(s.frameRate->num).arg(s.frameRate->den), "-r",
                      e::kFrameRate, error);
    }
    if (!CheckEncoderName(s.videoCodec, "-c:v", e::kVideoEncoder, error) ||
        !CheckEncoderName(s.audioCodec, "-c:a", e::kAudioEncoder, error) ||
        !CheckWhole(s.videoStrictness, -2, 2, "-vstrict", e::kStrictness, error) ||
        !CheckWhole(s.audioStrictness, -2, 2, "-astrict", e::kStrictness, error)) {
        return false;
    }
    if (s.fixedQuality && !(*s.fixedQuality >= 0 && *s.fixedQuality <= e::kMaxQuality))
        return Refuse(QString::number(*s.fixedQuality), "-qscale", e::kQuality, error);
    if (s.aspect && !(std::isfinite(s.aspect->value) && s.aspect->value > 0)) {
        const QString shown =
            s.aspect->text.isEmpty() ? QString::number(s.aspect->value) : s.aspect->text;
        return Refuse(shown, "-aspect", e::kAspect, error);
    }
    if (s.videoFilters && s.videoFilters->trimmed().isEmpty())
        return Refuse(*s.videoFilters, "-vf", e::kFilterGraph, error);
    return CheckWhole(s.threads, 0, e::kMaxThreads, "-threads", e::kThreads, error) &&
           CheckWhole(s.volume, 0, kAny, "-vol", e::kVolume, error) &&
           CheckBitRate(s.maxRate, 0, "-maxrate", e::kMaxRate, error) &&
           CheckBitRate(s.minRate, 0, "-minrate", e::kMinRate, error) &&
           CheckBitRate(s.bufferSize, 0, "-bufsize", e::kBufferSize, error);
}

}  // namespace media
