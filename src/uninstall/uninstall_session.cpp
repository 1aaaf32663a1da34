/*
 * Takes the uninstaller's decisions apart from its window. Start() asks when the file name calls
 * for it, refuses while the main program runs and keeps the log's lines; Remove() repeats the
 * running check, builds the removal scope, works through those lines and tells the user. Remove()
 * relies on the log that Start() stored, so Start() must have returned true before it.
 */
#include "uninstall/uninstall_session.h"

#include "platform/dialogs.h"
#include "platform/registry.h"
#include "uninstall/install_log.h"
#include "uninstall/running_program.h"
#include "uninstall/uninstall_texts.h"

namespace uninstall {

UninstallSession::UninstallSession(SessionServices services, QString installFolder,
                                   QString ownFileName, UserFolders folders)
    : m_services(services),
      m_installFolder(std::move(installFolder)),
      m_ownFileName(std::move(ownFileName)),
      m_folders(std::move(folders)) {}

void UninstallSession::Tell(QWidget* parent, const char* text, platform::MessageIcon icon) {
    // The text is decoded as UTF-8 because kRunning holds the three bytes of U+FF0C, which Latin-1
    // would turn into three wrong characters.
    m_services.dialogs.ShowMessage(parent, QString::fromLatin1(kMessageTitle),
                                   QString::fromUtf8(text), icon, platform::MessageButtons::Ok);
}

bool UninstallSession::RefuseWhileRunning(QWidget* parent) {
    if (!m_services.running.IsRunning(m_installFolder)) return false;
    Tell(parent, kRunning, platform::MessageIcon::Error);
    return true;
}

bool UninstallSession::Start(QWidget* parent) {
    // Case counts: only the copy named exactly "Uninstall" asks.
    if (m_ownFileName == QLatin1String(kAskingFileName)) {
        const platform::MessageAnswer answer = m_services.dialogs.ShowMessage(
            parent, QString::fromLatin1(kMessageTitle), QString::fromLatin1(kQuestion),
            platform::MessageIcon::Question, platform::MessageButtons::YesNo);
        // Any answer but Yes ends the run before the log is read.
        if (answer != platform::MessageAnswer::Yes) return false;
    }
    if (RefuseWhileRunning(parent)) return false;

    std::optional<QStringList> log =
        ReadInstallLog(m_installFolder + QString::fromLatin1(kLogFileName));
    // An unreadable file and a wrong first line both come back as nothing, so they share one
    // message and m_log stays empty.
    if (!log) {
        Tell(parent, kLogError, platform::MessageIcon::Error);
        return false;
    }
    m_log = std::move(*log);
    return true;
}

bool UninstallSession::Remove(RemovalView& view, QWidget* parent) {
    // The main program may have been started while the window waited.
    if (RefuseWhileRunning(parent)) return false;
    // The folders are read now so that symlinks are judged as they are at removal time.
    const RemovalScope scope(m_installFolder, m_folders);
    // The log goes in whole, heading line included, because RunRemoval starts at index 1 itself.
    m_report = RunRemoval(m_log, scope, m_services.registry, view);
    Tell(parent, kSucceeded, platform::MessageIcon::Question);
    return true;
}

}  // namespace uninstall
