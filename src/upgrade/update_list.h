#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace upgrade {

// The list file the main program leaves behind after a download.
inline constexpr char kUpdateListName[] = "Update.dat";

// An update lists a few hundred files at most; a list past these limits is not one and is
// refused before it is read whole.
inline constexpr qint64 kLongestList = 1024 * 1024;
inline constexpr qsizetype kMostListLines = 10000;
inline constexpr qsizetype kLongestListLine = 4096;

// Update.dat as written: the program to start at the end, then the downloaded files.
struct UpdateList {
    QString program;
    QStringList downloads;
};

// Reads the UTF-8 text of Update.dat, lines ending in "\r\n" or "\n". Nothing when the text
// is not UTF-8, has no first line, or has more lines or a longer line than the limits;
// `refusal` (may be null) then says why.
std::optional<UpdateList> ParseUpdateList(const QByteArray& bytes, QString* refusal = nullptr);

// Reads the list file at `path`: nothing, with `refusal` saying why, when it is not a regular
// file, can not be read, is longer than kLongestList (found out without reading past it) or
// does not parse.
std::optional<UpdateList> ReadUpdateList(const QString& path, QString* refusal = nullptr);

}  // namespace upgrade
