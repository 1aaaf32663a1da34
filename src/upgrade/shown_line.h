#pragma once

#include <QString>

namespace upgrade {

// Messages show at most this much of a line from the list, so a huge one can not flood them.
inline constexpr qsizetype kLongestShownLine = 80;

// `line` as a message shows it: its first kLongestShownLine characters, then "..." when it is
// longer; a character of two units is kept or left out whole.
QString ShownLine(const QString& line);

}  // namespace upgrade
