#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace upgrade {

// The list file the main program leaves behind after a download.
inline constexpr char kUpdateListName[] = "Update.dat";

// Update.dat as written: the program to start at the end, then the downloaded files.
struct UpdateList {
    QString program;
    QStringList downloads;
};

// Reads the UTF-8 text of Update.dat, lines ending in "\r\n" or "\n". Nothing when the text
// is not UTF-8 or has no first line.
std::optional<UpdateList> ParseUpdateList(const QByteArray& bytes);

}  // namespace upgrade
