#include "upgrade/update_list.h"

#include <QStringDecoder>

namespace upgrade {

std::optional<UpdateList> ParseUpdateList(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError()) return std::nullopt;

    QStringList lines = text.split(QLatin1Char('\n'));
    // The writer ends its last line too; that leaves one empty piece, which is no line.
    if (lines.size() > 1 && lines.last().isEmpty()) lines.removeLast();
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    }
    if (lines.isEmpty() || lines.first().isEmpty()) return std::nullopt;

    UpdateList list;
    list.program = lines.takeFirst();
    list.downloads = lines;
    return list;
}

}  // namespace upgrade
