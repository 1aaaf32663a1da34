#include <QApplication>
#include <QDir>

#include "platform/dialogs.h"
#include "platform/shell.h"
#include "upgrade/upgrade_run.h"

// The update applier: started by the main program in its own folder after a download.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Upgrade"));
    platform::DesktopShell shell;
    platform::QtDialogs dialogs;
    upgrade::UpgradeRun run(QDir::currentPath(), shell, dialogs);
    const upgrade::UpgradeOutcome outcome = run.Run();
    const bool ok =
        outcome == upgrade::UpgradeOutcome::Done || outcome == upgrade::UpgradeOutcome::NoList;
    return ok ? 0 : 1;
}
