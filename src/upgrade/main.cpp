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
    // The main program that started this one is still ending; its files are replaced and it
    // is started again only once it has gone.
    upgrade::UpgradeRun run(QDir::currentPath(), shell, dialogs,
                            upgrade::UpgradeRun::kDefaultRetryLimitMs,
                            upgrade::UpgradeRun::MainProgramExitWait());
    const upgrade::UpgradeOutcome outcome = run.Run();
    const bool ok =
        outcome == upgrade::UpgradeOutcome::Done || outcome == upgrade::UpgradeOutcome::NoList;
    return ok ? 0 : 1;
}
