/*
 * Cuts each line of a message on its own; a text within the limit holds no overlong line and
 * returns untouched.
 */
#include "cli/shortened_text.h"

#include <QStringList>

#include "project/shown_text.h"

QString WithShortLines(const QString& text) {
    if (text.size() <= kLongestMessageLine) return text;
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) line = project::CutAt(line, kLongestMessageLine);
    return lines.join(QLatin1Char('\n'));
}
