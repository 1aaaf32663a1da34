/*
 * Turns what the user typed for the destination and the menu into clean absolute folders ending in
 * '/', or reports that it can not be used. Only text is examined; no folder is looked up or made.
 */
#include "setup/wizard/install_paths.h"

#include <QDir>

namespace setup {

QString WebPage() {
    return QStringLiteral(TESSALON_WEB_HOST "/Tessalon/index.html");
}

std::optional<QString> InstallFolder(const QString& destination) {
    if (!QDir::isAbsolutePath(destination)) return std::nullopt;
    QString folder = QDir::cleanPath(destination);
    // ".." above the root is the root itself; the uninstaller accepts no ".." part.
    while (folder == QLatin1String("/..") || folder.startsWith(QLatin1String("/../")))
        folder.remove(0, 3);
    // "/.." loses its three characters above and is empty here, so it becomes "/" and the result
    // is "/Tessalon/".
    if (folder.isEmpty()) folder = QStringLiteral("/");
    if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    return folder + QStringLiteral("Tessalon/");
}

MenuFolderChoice MenuFolder(const QString& menuRoot, const QString& name) {
    using Kind = MenuFolderChoice::Kind;
    // Only an empty name means no menu entries. A name of slashes alone passes here, is stripped
    // to nothing and ends as Invalid.
    if (name.isEmpty()) return {Kind::None, QString()};
    QString relative = name;
    while (relative.startsWith(QLatin1Char('/')) || relative.startsWith(QLatin1Char('\\')))
        relative.remove(0, 1);
    // Checked before cleanPath(), which would turn "a/../b" into "b" and hide the "..".
    for (const QString& part : relative.split(QLatin1Char('/'))) {
        if (part == QLatin1String(".") || part == QLatin1String("..")) return {Kind::Invalid, {}};
    }
    relative = QDir::cleanPath(relative);
    const QString root = QDir::cleanPath(menuRoot);
    const QString folder = QDir::cleanPath(root + QLatin1Char('/') + relative);
    // The uninstaller walks up from this folder to the menu root; it must lie strictly below.
    if (relative.isEmpty() || relative == QLatin1String(".") ||
        !folder.startsWith(root + QLatin1Char('/')) || folder.size() <= root.size() + 1)
        return {Kind::Invalid, QString()};
    // With the root "/menu", the name "//Tools/Tessalon" gives "/menu/Tools/Tessalon/".
    return {Kind::Folder, folder + QLatin1Char('/')};
}

QString MenuNameInside(const QString& existingFolder) {
    return existingFolder + QStringLiteral("/Tessalon");
}

}  // namespace setup
