#pragma once

#include <QString>

namespace project {

// Messages show at most this much of a value from the file, so a huge one can not flood them.
inline constexpr qsizetype kLongestShownValue = 80;

// `text` as a message shows it: its first kLongestShownValue characters, then "..." when it
// is longer.
QString Shown(const QString& text);

// Shown(text) in double quotes.
QString Quoted(const QString& text);

}  // namespace project
