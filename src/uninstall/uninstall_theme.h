#pragma once

class QApplication;

namespace uninstall {

// The product's dark look (the main program's colours) for the uninstaller's window and its
// message boxes.
void ApplyUninstallTheme(QApplication& app);

}  // namespace uninstall
