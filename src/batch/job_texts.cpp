/*
 * Turns a probe's numbers into list texts, with media's formatters doing clock times and file
 * sizes.
 */
#include "batch/job_texts.h"

#include "media/info_text.h"

namespace {

// "hh:mm:ss" of "hh:mm:ss.cc".
constexpr int kClockLength = 8;
// 00:00:00.04 holds every duration that rounds to four hundredths.
constexpr int64_t kOneFrameFromUs = 35000;
// Exclusive: 44999 still rounds to four hundredths, 45000 to five.
constexpr int64_t kOneFrameToUs = 45000;

}  // namespace

QString DurationText(int64_t durationUs) {
    if (durationUs < 0) return QStringLiteral("N/A");
    return media::FormatClockTime(durationUs).left(kClockLength);
}

QString FileSizeText(int64_t bytes) {
    return media::FormatFileSize(bytes).toUpper();
}

QString VideoBitrateText(int64_t bitsPerSecond) {
    // The division cuts: 1999 gives "1", and a known rate of 999 gives "0", not the empty text.
    return bitsPerSecond > 0 ? QString::number(bitsPerSecond / 1000) : QString();
}

QString AudioBitrateText(int64_t bitsPerSecond) {
    if (bitsPerSecond <= 0) return QStringLiteral("128");
    // 'g' drops trailing zeros: 128000 gives "128".
    return QString::number(static_cast<double>(bitsPerSecond) / 1000.0, 'g', 15);
}

bool ReadsAsOneFrame(int64_t durationUs) {
    return durationUs >= kOneFrameFromUs && durationUs < kOneFrameToUs;
}
