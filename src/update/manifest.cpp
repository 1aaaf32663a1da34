#include "update/manifest.h"

namespace update {

namespace {

const QString kLinkMarker = QStringLiteral("<link>");
const QString kDownloadMarker = QStringLiteral("<download>");
const QString kEndMarker = QStringLiteral("<end>");

// Takes the text up to the next line feed (all of it when there is none) off the front of
// `text`, dropping the line feed.
QString TakeLine(QString& text) {
    const qsizetype feed = text.indexOf(QLatin1Char('\n'));
    if (feed < 0) {
        QString line = text;
        text.clear();
        return line;
    }
    QString line = text.left(feed);
    text.remove(0, feed + 1);
    return line;
}

}  // namespace

UpdateManifest ParseManifest(const QString& original) {
    // Whatever system the manifest was written on, its lines end in a line feed here.
    QString text = original;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    UpdateManifest manifest;
    const qsizetype feed = text.indexOf(QLatin1Char('\n'));
    manifest.versionLine = feed < 0 ? QString() : text.left(feed);
    const QString rest = feed < 0 ? QString() : text.mid(feed + 1);

    const qsizetype marker = rest.indexOf(kDownloadMarker);
    if (marker < 0) return manifest;
    manifest.hasDownloadMarker = true;

    const QString notes = rest.left(marker);
    const qsizetype link = notes.indexOf(kLinkMarker);
    if (link >= 0) {
        manifest.hasLink = true;
        // The link runs to the notes' last character, the line feed before "<download>".
        const qsizetype start = link + kLinkMarker.size();
        manifest.link = notes.mid(start, qMax<qsizetype>(0, notes.size() - 1 - start));
        manifest.notes = notes.left(link) + notes.right(1);
    } else {
        manifest.notes = notes;
    }

    // The list starts after the marker and its line feed.
    QString list = rest.mid(marker + kDownloadMarker.size() + 1);
    while (!list.isEmpty()) {
        const QString address = TakeLine(list);
        if (address == kEndMarker) break;
        manifest.DownloadList.append(address);
        manifest.FolderList.append(TakeLine(list));
    }
    return manifest;
}

double ReadVersionNumber(const QString& text, const QLocale& locale) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' ')) ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' ')) --last;
    const QString number = text.mid(first, last - first);
    // QLocale would also skip other white space, which the version line must not hold.
    for (const QChar ch : number) {
        if (ch.isSpace()) return 1.0;
    }
    QLocale reader = locale;
    reader.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = reader.toDouble(number, &ok);
    return ok ? value : 1.0;
}

bool IsNewerVersion(const QString& offered, const QString& own, const QLocale& locale) {
    return ReadVersionNumber(offered, locale) > ReadVersionNumber(own, locale);
}

}  // namespace update
