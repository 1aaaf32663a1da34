#include "setup/wizard/setup_program.h"

#include <QApplication>

#include "dialogs/window_placement.h"
#include "platform/dialogs.h"
#include "platform/shell.h"
#include "setup/wizard/setup_wizard.h"

namespace setup {

int RunSetupWizard(QApplication& app, const Payload& payload) {
    platform::QtDialogs dialogs;
    platform::DesktopShell shell;
    SetupWizard wizard(payload, SystemServices(dialogs, shell));
    // The wizard decides when the program ends: Finish hides it before the launch, and a
    // confirmed Cancel during the installation lets the run finish first.
    const bool quitOnClose = app.quitOnLastWindowClosed();
    app.setQuitOnLastWindowClosed(false);
    QObject::connect(&wizard, &SetupWizard::exitRequested, &app, &QApplication::exit,
                     Qt::QueuedConnection);
    dialogs::CentreOnScreen(wizard);
    wizard.show();
    const int code = app.exec();
    app.setQuitOnLastWindowClosed(quitOnClose);
    return code;
}

}  // namespace setup
