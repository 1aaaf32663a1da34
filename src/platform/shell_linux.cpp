/*
 * Passes each request to another program through QDesktopServices, the session bus or a detached
 * process. True means the request was accepted, not that the user has seen a result.
 */
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>

#include "platform/shell.h"

namespace platform {

bool DesktopShell::OpenUrl(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

bool DesktopShell::OpenPath(const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool DesktopShell::ShowFileSelected(const QString& filePath) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"),
        QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    call << QStringList{QUrl::fromLocalFile(filePath).toString()} << QString();
    // Blocks the caller for up to three seconds; a timeout arrives as an error message, so it
    // leads to the same fallback as a missing service.
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 3000);
    if (reply.type() == QDBusMessage::ReplyMessage) return true;
    // No file manager on the bus: open the folder instead.
    return OpenPath(QFileInfo(filePath).absolutePath());
}

bool DesktopShell::StartProgram(const QString& program, const QString& workingFolder) {
    return QProcess::startDetached(program, {}, workingFolder);
}

}  // namespace platform
