#include "project/shown_text.h"

namespace project {

QString Shown(const QString& text) {
    if (text.size() <= kLongestShownValue) return text;
    qsizetype length = kLongestShownValue;
    // Never split a character that takes two UTF-16 units.
    if (text.at(length - 1).isHighSurrogate()) --length;
    return text.left(length) + QStringLiteral("...");
}

QString Quoted(const QString& text) {
    return QLatin1Char('"') + Shown(text) + QLatin1Char('"');
}

}  // namespace project
