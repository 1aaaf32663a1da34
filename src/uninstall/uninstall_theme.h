#pragma once

class QApplication;

namespace uninstall {

// The product's dark look with the styles of the uninstaller's status window.
void ApplyUninstallTheme(QApplication& app);

}  // namespace uninstall
