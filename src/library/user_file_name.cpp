/*
 * Finds a free numbered file name by counting up until no taken name matches.
 */
#include "library/user_file_name.h"

#include <QFileInfo>

namespace library {
namespace {

QString Numbered(int n, const QString& extension) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')) + extension;
}

}  // namespace

QString NextUserFileName(const QStringList& takenNames, int pictureCount,
                         const QString& pickedPath) {
    const QString name = QFileInfo(pickedPath).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot < 0 ? QString() : name.mid(dot);
    // With 3 pictures, 04.PNG taken and a .png file picked, 04.png counts as taken and the result
    // is 05.png.
    int n = pictureCount + 1;
    while (takenNames.contains(Numbered(n, extension), Qt::CaseInsensitive)) ++n;
    return Numbered(n, extension);
}

}  // namespace library
