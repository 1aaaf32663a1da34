#pragma once

#include <QString>

namespace platform {
class Registry;
}

namespace setup {

// The key of the list of installed programs that the uninstaller removes again.
inline constexpr char kUninstallKey[] =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tessalon";
inline constexpr char kPublisher[] = "Tessalon Software";

// Writes the uninstall entry of an installation in `installFolder` (ending in '/'), creating
// the key when missing and replacing its values. False when the registry could not be written.
bool WriteUninstallEntry(platform::Registry& registry, const QString& installFolder);

}  // namespace setup
