/*
 * Runs a settings change and turns its write exception into an error message and a false result.
 */
#include "app/setting_write.h"

#include <QString>

#include "platform/dialogs.h"
#include "settings/settings_file.h"

bool WriteSettingOrSay(platform::Dialogs& dialogs, QWidget* parent,
                       const std::function<void()>& write) {
    // Only SettingsWriteError is handled here; any other exception from `write` passes on to the
    // caller.
    try {
        write();
        return true;
    } catch (const settings::SettingsWriteError& error) {
        dialogs.ShowMessage(parent, QStringLiteral("Tessalon"),
                            QString::fromStdString(error.what()), platform::MessageIcon::Error,
                            platform::MessageButtons::Ok);
        return false;
    }
}
