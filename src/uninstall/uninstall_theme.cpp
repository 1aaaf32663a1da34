/*
 * Gives the application the shared program theme and adds the rules for the uninstaller's status
 * window, which find their widgets by the object names the window sets.
 */
#include "uninstall/uninstall_theme.h"

#include <QApplication>

#include "dialogs/program_theme.h"

namespace uninstall {

void ApplyUninstallTheme(QApplication& app) {
    ApplyTheme(app);
    // setStyleSheet() replaces the whole sheet, so the current one is put in front; coming later,
    // the added rules win over equally specific ones.
    app.setStyleSheet(
        app.styleSheet() +
        QStringLiteral("QFrame#Band { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
                       " stop:0 #353d4a, stop:1 #272d37); border-bottom: 1px solid #485261; }"
                       "QLabel#StatusNote, QLabel#StatusAction { color: #e9edf2; }"
                       "QFrame#Rule { color: #485261; }"
                       "QProgressBar { background: #12161c; border: 1px solid #485261;"
                       " border-radius: 3px; color: #e9edf2; text-align: center; }"
                       "QProgressBar::chunk { background: qlineargradient(x1:0, y1:0, x2:0,"
                       " y2:1, stop:0 #f6a85e, stop:1 #e07b39); border-radius: 2px; }"));
}

}  // namespace uninstall
