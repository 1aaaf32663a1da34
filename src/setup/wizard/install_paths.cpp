#include "setup/wizard/install_paths.h"

namespace setup {

QString WebPage() {
    return QStringLiteral(TESSALON_WEB_HOST "/Tessalon/index.html");
}

QString InstallFolder(const QString& destination) {
    QString folder = destination;
    if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    return folder + QStringLiteral("Tessalon/");
}

std::optional<QString> MenuFolder(const QString& menuRoot, const QString& name) {
    QString relative = name;
    if (relative.startsWith(QLatin1Char('/')) || relative.startsWith(QLatin1Char('\\')))
        relative.remove(0, 1);
    // A bare separator would name the menu root itself; the uninstaller must never walk that.
    if (relative.isEmpty()) return std::nullopt;
    if (!relative.endsWith(QLatin1Char('/'))) relative += QLatin1Char('/');
    QString root = menuRoot;
    if (!root.endsWith(QLatin1Char('/'))) root += QLatin1Char('/');
    return root + relative;
}

QString MenuNameInside(const QString& existingFolder) {
    return existingFolder + QStringLiteral("/Tessalon");
}

}  // namespace setup
