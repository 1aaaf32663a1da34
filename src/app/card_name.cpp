/*
 * Shortens a path to a pixel width by giving up the folder first, and elides the file name only
 * when the name fills the width by itself.
 */
#include "app/card_name.h"

#include <QFileInfo>

QString CardName(const QString& path, const QFontMetrics& metrics, int width) {
    if (metrics.horizontalAdvance(path) <= width) return path;
    const QString name = QFileInfo(path).fileName();
    const QString folder = path.left(path.size() - name.size());
    const int nameWidth = metrics.horizontalAdvance(name);
    if (nameWidth >= width || folder.isEmpty())
        return metrics.elidedText(name, Qt::ElideMiddle, width);
    // A width of 280 with a 200-pixel name leaves the folder 80.
    const QString shownFolder = metrics.elidedText(folder, Qt::ElideMiddle, width - nameWidth);
    // Too little room left for any of the folder: the name alone.
    if (shownFolder.size() <= 1) return name;
    return shownFolder + name;
}
