#include "project/shown_text.h"

namespace project {

QString CutAt(const QString& text, qsizetype most) {
    if (text.size() <= most || most <= 0) return text;
    qsizetype length = most;
    // Never split a character that takes two UTF-16 units.
    if (text.at(length - 1).isHighSurrogate()) --length;
    return text.left(length) + QStringLiteral("...");
}

QString Shown(const QString& text) {
    return CutAt(text, kLongestShownValue);
}

QString Quoted(const QString& text) {
    return QLatin1Char('"') + Shown(text) + QLatin1Char('"');
}

}  // namespace project
