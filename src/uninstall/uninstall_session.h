#pragma once

#include <QString>
#include <QStringList>

#include "platform/dialogs.h"
#include "uninstall/removal.h"
#include "uninstall/removal_scope.h"

class QWidget;

namespace platform {
class Registry;
}

namespace uninstall {

class RunningProgramCheck;

struct SessionServices {
    platform::Dialogs& dialogs;
    platform::Registry& registry;
    const RunningProgramCheck& running;
};

// One run of the uninstaller without its window: the checks made when it starts and the
// removal the window's timer runs. Messages go to `parent` (may be null).
class UninstallSession {
public:
    // `installFolder` is the uninstaller's own folder, ending with '/'; `ownFileName` the
    // running executable's file name.
    UninstallSession(SessionServices services, QString installFolder, QString ownFileName,
                     UserFolders folders);

    // Asks first under the file name "Uninstall", refuses while the main program runs and
    // loads the log. False when the program must end now; nothing was removed then.
    bool Start(QWidget* parent);

    // Removes the installation and tells the user. False when the main program started in the
    // meantime; it was refused then and nothing was removed. Call after Start() succeeded.
    bool Remove(RemovalView& view, QWidget* parent);

    const QString& InstallFolder() const { return m_installFolder; }
    // The skipped lines of the last removal.
    const RemovalReport& Report() const { return m_report; }

private:
    bool RefuseWhileRunning(QWidget* parent);
    void Tell(QWidget* parent, const char* text, platform::MessageIcon icon);

    SessionServices m_services;
    QString m_installFolder;
    QString m_ownFileName;
    UserFolders m_folders;
    QStringList m_log;
    RemovalReport m_report;
};

}  // namespace uninstall
