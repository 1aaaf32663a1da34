/*
 * Takes paths apart and finds output names that are still free. The builder joins a base name and
 * an extension through FreeOutputName, whose test compares ComparablePath forms within a batch.
 */
#include "output/output_name.h"

#include <QDir>
#include <QFileInfo>

namespace output {

QString WithoutExtension(const QString& path) {
    // A dot in a folder name does not count: "/v1.2/clip" stays whole.
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    return dot > path.lastIndexOf(QLatin1Char('/')) ? path.left(dot) : path;
}

QString BareName(const QString& path) {
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    return WithoutExtension(name);
}

QString WithTrailingSeparator(const QString& folder) {
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

QString FreeOutputName(const QString& base, const QString& ext,
                       const std::function<bool(const QString&)>& taken) {
    QString name = base + QStringLiteral("_(new)") + ext;
    // Ends only when `taken` answers false.
    for (int n = 1; taken(name); ++n) {
        name = base + QStringLiteral("_(new_%1)").arg(n) + ext;
    }
    return name;
}

bool ExistsOnDisk(const QString& path) {
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

QString ComparablePath(const QString& path) {
    const QFileInfo info(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    // Empty when the folder does not exist; the cleaned absolute path then serves. The file's own
    // name is never resolved.
    const QString folder = QFileInfo(info.path()).canonicalFilePath();
    return folder.isEmpty() ? info.filePath() : folder + QLatin1Char('/') + info.fileName();
}

}  // namespace output
