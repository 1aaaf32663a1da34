#pragma once

#include <QString>

namespace project {

// Messages show at most this much of a value from the file, so a huge one can not flood them.
inline constexpr qsizetype kLongestShownValue = 80;

// `text` as a message shows it: its first kLongestShownValue characters, then "..." when it
// is longer.
QString Shown(const QString& text);

// The first `most` UTF-16 units of `text`, then "..." when it is longer; a character of two
// units is kept or left out whole.
QString CutAt(const QString& text, qsizetype most);

// Shown(text) in double quotes.
QString Quoted(const QString& text);

}  // namespace project
