#pragma once

#include <QString>

// Messages on the error stream echo names and values that may be of any length (a command-line
// word, a file name, a value from a project file): these keep a message a few lines long.

inline constexpr qsizetype kLongestMessageLine = 300;

// Each line of `text` cut to kLongestMessageLine characters, with "..." where one was cut.
QString WithShortLines(const QString& text);
