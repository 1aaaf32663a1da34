#include "upgrade/shown_line.h"

namespace upgrade {

QString ShownLine(const QString& line) {
    if (line.size() <= kLongestShownLine) return line;
    qsizetype end = kLongestShownLine;
    if (line.at(end - 1).isHighSurrogate()) --end;
    return line.left(end) + QStringLiteral("...");
}

}  // namespace upgrade
