/*
 * Starts the uninstaller: builds the session from its services, the program's own folder and file
 * name and the user's folders, lets it ask and check, and enters the event loop only when the
 * removal may go on.
 */
#include <QApplication>
#include <QFileInfo>

#include "dialogs/window_placement.h"
#include "platform/dialogs.h"
#include "platform/program_folder.h"
#include "platform/registry.h"
#include "uninstall/running_program.h"
#include "uninstall/uninstall_session.h"
#include "uninstall/uninstall_texts.h"
#include "uninstall/uninstall_theme.h"
#include "uninstall/uninstall_window.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(uninstall::kCaption));
    uninstall::ApplyUninstallTheme(app);

    platform::QtDialogs dialogs;
    platform::Registry registry;
    const uninstall::LockHolderCheck lockHolder;
    const uninstall::ProcessTableCheck processTable;
    // This holds bare pointers and the session refers to it in turn, so all three checks are
    // declared before the session and outlive it.
    const uninstall::AnyRunningCheck running({&lockHolder, &processTable});
    uninstall::UninstallSession session({dialogs, registry, running}, platform::ProgramFolder(),
                                        QFileInfo(platform::ExecutablePath()).fileName(),
                                        uninstall::UserFolders::Current());

    uninstall::UninstallWindow window(session);
    if (!session.Start(nullptr)) return 0;
    dialogs::CentreOnScreen(window);
    window.show();
    return app.exec();
}
