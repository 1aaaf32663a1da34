#include "batch/shorten_path.h"

namespace {

constexpr QChar kSeparator = QLatin1Char('/');
constexpr QChar kDot = QLatin1Char('.');

bool IsDotAt(const QString& s, qsizetype index) {
    return index >= 0 && index < s.size() && s.at(index) == kDot;
}

}  // namespace

QString ShortenPath(QString s, int limit) {
    while (s.size() > limit) {
        // Drop the marker the previous round left, so the next folder joins the fold.
        const qsizetype marker = s.indexOf(QStringLiteral("/.."));
        if (marker > 2) s.remove(marker, 3);

        // From the end: the separator before the file name, then the one before its folder.
        int state = 0;
        qsizetype last = -1;
        qsizetype prev = -1;
        for (qsizetype i = s.size() - 1; i >= 0 && state < 2; --i) {
            if (s.at(i) != kSeparator) continue;
            if (state == 0 && !IsDotAt(s, i - 1)) {
                last = i;
                state = 1;
            } else if (state == 1 && !IsDotAt(s, i + 1)) {
                prev = i;
                state = 2;
            }
        }
        if (state != 2) break;
        s.remove(prev + 1, last - prev - 1);
        s.insert(prev + 1, QStringLiteral(".."));
    }
    if (s.size() > limit) s = s.left(limit) + QStringLiteral("..");
    return s;
}
