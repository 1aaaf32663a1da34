#include "upgrade/update_list.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace upgrade {

namespace {

std::optional<UpdateList> Refuse(QString* refusal, const QString& why) {
    if (refusal) *refusal = why;
    return std::nullopt;
}

}  // namespace

std::optional<UpdateList> ParseUpdateList(const QByteArray& bytes, QString* refusal) {
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError()) return Refuse(refusal, QStringLiteral("Update.dat is not UTF-8"));

    // Counted before the text is cut into lines. The writer ends its last line too.
    const qsizetype feeds = text.count(QLatin1Char('\n'));
    const qsizetype lineCount = text.endsWith(QLatin1Char('\n')) ? feeds : feeds + 1;
    if (lineCount > kMostListLines) {
        return Refuse(refusal,
                      QStringLiteral("Update.dat has more than %1 lines").arg(kMostListLines));
    }
    QStringList lines = text.split(QLatin1Char('\n'));
    // The ended last line leaves one empty piece, which is no line.
    if (lines.size() > 1 && lines.last().isEmpty()) lines.removeLast();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString& line = lines[i];
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        if (line.size() > kLongestListLine) {
            return Refuse(refusal, QStringLiteral("line %1 of Update.dat is longer than %2 "
                                                  "characters")
                                       .arg(i + 1)
                                       .arg(kLongestListLine));
        }
    }
    if (lines.isEmpty() || lines.first().isEmpty())
        return Refuse(refusal, QStringLiteral("Update.dat has no first line"));

    UpdateList list;
    list.program = lines.takeFirst();
    list.downloads = lines;
    return list;
}

std::optional<UpdateList> ReadUpdateList(const QString& path, QString* refusal) {
    const QFileInfo info(path);
    // Anything but a file (a pipe would never end) is no list.
    if (!info.isFile()) return Refuse(refusal, QStringLiteral("Update.dat is not a file"));
    const QString tooLong = QStringLiteral("Update.dat is longer than %1 bytes").arg(kLongestList);
    if (info.size() > kLongestList) return Refuse(refusal, tooLong);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Refuse(refusal, QStringLiteral("Update.dat can not be read"));
    // The file may have grown since its size was asked.
    const QByteArray bytes = file.read(kLongestList + 1);
    if (bytes.size() > kLongestList) return Refuse(refusal, tooLong);
    return ParseUpdateList(bytes, refusal);
}

}  // namespace upgrade
