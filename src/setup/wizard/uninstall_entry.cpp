/*
 * Registers an installation under one registry key as eight string values, trying each of them and
 * reporting whether all were stored.
 */
#include "setup/wizard/uninstall_entry.h"

#include <utility>

#include "platform/registry.h"
#include "setup/wizard/install_paths.h"

namespace setup {

bool WriteUninstallEntry(platform::Registry& registry, const QString& installFolder) {
    const QString key = QString::fromLatin1(kUninstallKey);
    // Names are joined straight onto the folder, so "C:/T/" gives "C:/T/Pictor"; the quotes keep
    // an uninstall command whole when its path has spaces.
    const std::pair<const char*, QString> values[] = {
        {"DisplayName", QStringLiteral("Tessalon")},
        {"UninstallString", QLatin1Char('"') + installFolder + QStringLiteral("purge00000\"")},
        {"DisplayIcon", installFolder + QStringLiteral("Pictor")},
        {"InstallLocation", installFolder},
        {"Publisher", QString::fromLatin1(kPublisher)},
        {"URLInfoAbout", WebPage()},
        {"HelpLink", WebPage()},
        {"URLUpdateInfo", WebPage()},
    };
    bool written = true;
    // SetValue stands before `&& written`, so one failure does not stop the later values from
    // being tried.
    for (const auto& [name, value] : values)
        written = registry.SetValue(key, QString::fromLatin1(name), value) && written;
    return written;
}

}  // namespace setup
