#include "update/update_list.h"

#include <QSaveFile>

namespace update {

bool WriteUpdateList(const QString& programFolder, const QString& mainProgram,
                     const QStringList& downloadedFiles) {
    QByteArray text;
    for (const QString& line : QStringList{mainProgram} + downloadedFiles)
        text += line.toUtf8() + "\r\n";
    // Written whole or not at all, so the applier never reads half a list.
    QSaveFile file(programFolder + QLatin1String(kUpdateListName));
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit();
}

}  // namespace update
