/*
 * Turns picture paths into the form a project file stores and back, comparing cleaned absolute
 * paths as text and asking the file system only where text can not decide.
 */
#include "project/picture_paths.h"

#include <QDir>
#include <QFileInfo>

namespace project {

namespace {

// `path` relative to `folder` when it lies below it; empty otherwise. Both are absolute and
// clean.
QString RelativeBelow(const QString& path, const QString& folder) {
    // The closing slash makes the match end at a folder name: `/a/logo` must not claim
    // `/a/logos/x.png`. The root folder already ends in one, and a second would match nothing.
    const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    if (!path.startsWith(prefix) || path.size() == prefix.size()) return {};
    return path.mid(prefix.size());
}

}  // namespace

QString PictureForFile(const QString& picture, const QString& projectFolder) {
    if (picture.isEmpty() || projectFolder.isEmpty()) return picture;
    const QFileInfo pictureInfo(picture);
    const QString absolute = QDir::cleanPath(pictureInfo.absoluteFilePath());
    const QString folder = QDir::cleanPath(QDir(projectFolder).absolutePath());
    QString relative = RelativeBelow(absolute, folder);
    // A folder reached through a link is still the same folder.
    if (relative.isEmpty()) {
        // Only the folder is resolved, so a picture that is itself a link keeps its own name.
        // canonicalPath is empty for a folder that does not exist, and then the absolute path is
        // kept.
        const QString realPictureFolder = pictureInfo.absoluteDir().canonicalPath();
        const QString realFolder = QDir(folder).canonicalPath();
        if (!realPictureFolder.isEmpty() && !realFolder.isEmpty())
            relative = RelativeBelow(realPictureFolder + QLatin1Char('/') + pictureInfo.fileName(),
                                     realFolder);
    }
    return relative.isEmpty() ? absolute : relative;
}

QString PictureFromFile(const QString& written, const QString& projectFolder) {
    if (written.isEmpty() || projectFolder.isEmpty() || QDir::isAbsolutePath(written))
        return written;
    // cleanPath folds `..` parts, so `../x.png` read for `/a/b` becomes `/a/x.png`.
    const QString beside = QDir::cleanPath(QDir(projectFolder).absoluteFilePath(written));
    if (QFileInfo::exists(beside)) return beside;
    if (QFileInfo::exists(written)) return QDir::cleanPath(QFileInfo(written).absoluteFilePath());
    return beside;
}

}  // namespace project
