/*
 * Formats sizes, times and rates with integer splitting or two-decimal rounding; the duration line
 * reuses the clock-time formatter, and nothing is remembered between calls.
 */
#include "media/info_text.h"

#include <cmath>
#include <cstdlib>

namespace media {

QString FormatFileSize(int64_t bytes) {
    constexpr int64_t kKilo = int64_t{1} << 10;
    constexpr int64_t kMega = int64_t{1} << 20;
    constexpr int64_t kGiga = int64_t{1} << 30;
    const double value = static_cast<double>(bytes);
    // The comparisons are strict: exactly 1024 bytes reads "1024 Byte", and 1025 reads "1.00 KB".
    if (bytes > kGiga) return QString::asprintf("%.2f GB", value / kGiga);
    if (bytes > kMega) return QString::asprintf("%.2f MB", value / kMega);
    if (bytes > kKilo) return QString::asprintf("%.2f KB", value / kKilo);
    return QString::asprintf("%lld Byte", static_cast<long long>(bytes));
}

QString FormatClockTime(int64_t microseconds) {
    if (microseconds < 0) return QStringLiteral("N/A");
    // Half a hundredth is added before cutting, so 3.456 s reads 03.46 as in ffmpeg's header.
    const int64_t rounded = microseconds + 5000;
    // Splitting the already rounded time lets a carry reach the larger units: 59.996 s gives
    // 00:01:00.00. Hours do not wrap at 24.
    const int64_t totalSeconds = rounded / 1000000;
    const int64_t hundredths = rounded % 1000000 / 10000;
    return QString::asprintf(
        "%02lld:%02lld:%02lld.%02lld", static_cast<long long>(totalSeconds / 3600),
        static_cast<long long>(totalSeconds / 60 % 60), static_cast<long long>(totalSeconds % 60),
        static_cast<long long>(hundredths));
}

QString FormatDurationLine(int64_t durationUs, std::optional<int64_t> startUs, int64_t bitRate) {
    QString line = QStringLiteral("Duration: ") + FormatClockTime(durationUs);
    if (startUs) {
        // The sign is written apart from the number because whole seconds lose it between -1 s and
        // 0: -500000 gives "-0.500000".
        const int64_t magnitude = std::llabs(*startUs);
        line += QString::asprintf(", start: %s%lld.%06lld", *startUs < 0 ? "-" : "",
                                  static_cast<long long>(magnitude / 1000000),
                                  static_cast<long long>(magnitude % 1000000));
    }
    line += QStringLiteral(", bitrate: ");
    if (bitRate > 0) {
        // Cut, not rounded: 1999 gives "1 kb/s".
        line += QString::number(bitRate / 1000) + QStringLiteral(" kb/s");
    } else {
        line += QStringLiteral("N/A");
    }
    return line;
}

QString FormatFrameRate(int64_t num, int64_t den) {
    if (num <= 0 || den <= 0) return {};
    // The terms need not be reduced: 50/2 gives "25 fps", while 30000/1001 gives "29.97 fps".
    if (num % den == 0) return QString::number(num / den) + QStringLiteral(" fps");
    return QString::asprintf("%.2f fps", static_cast<double>(num) / static_cast<double>(den));
}

}  // namespace media
