/*
 * Turns category numbers into names and folder paths, and lists the files of such a folder.
 */
#include "library/library_categories.h"

#include <QDir>
#include <QFileInfo>

namespace library {
namespace {

constexpr const char* kNames[kCategoryCount] = {
    "Protection", "Business", "Love", "Festival", "Icon", "Feature",
    "Digital",    "Cute",     "Life", "Animated", "User",
};

}  // namespace

QString CategoryName(int category) {
    // An out-of-range number gives an empty name, which CategoryFolder would turn into a path
    // ending in "Example//".
    if (category < 0 || category >= kCategoryCount) return {};
    return QLatin1String(kNames[category]);
}

QString CategoryFolder(const QString& programFolder, int category) {
    QString folder = programFolder;
    if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    // "/opt/app" with category 2 gives "/opt/app/Example/Love/".
    return folder + QStringLiteral("Example/") + CategoryName(category) + QLatin1Char('/');
}

QStringList ListFolderFiles(const QString& folder) {
    const QDir dir(folder);
    // Broken links are entries too: they are listed, and reading them fails later.
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                          QDir::Name | QDir::IgnoreCase);
    QStringList files;
    for (const QFileInfo& entry : entries) {
        // isDir follows links, so a link to a folder is left out, while a link to a file is kept
        // under its own path.
        if (!entry.isDir()) files.append(entry.absoluteFilePath());
    }
    return files;
}

}  // namespace library
