#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

namespace update {

// The text of "up.txt": a version line, release notes, an optional "<link>" line, then after
// "<download>" pairs of lines (file address, folder line) up to "<end>". Lines may end in a
// line feed, a carriage return and a line feed, or a carriage return alone; each is read as a
// line feed.
struct UpdateManifest {
    // The text before the first line feed.
    QString versionLine;
    // Whether "<download>" follows the version line; without it nothing is offered.
    bool hasDownloadMarker = false;
    // The release notes as shown: without the link line, ending with the notes' last character.
    QString notes;
    // Whether the notes end with a "<link>" line: the update is a web page, not a download.
    bool hasLink = false;
    // The address of the "<link>" line.
    QString link;
    // File addresses in manifest order and their folder lines.
    QStringList DownloadList;
    QStringList FolderList;
};

UpdateManifest ParseManifest(const QString& text);

// A version text read as a decimal number in `locale`'s format. Spaces before and after the
// number are allowed; anything else that is not a number (a carriage return included) counts
// as 1.0.
double ReadVersionNumber(const QString& text, const QLocale& locale = QLocale());

// Whether `offered` is a greater version than `own`, both read as above.
bool IsNewerVersion(const QString& offered, const QString& own, const QLocale& locale = QLocale());

}  // namespace update
