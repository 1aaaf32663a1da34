#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>

#include "platform/power.h"

namespace platform {

QDBusMessage ShutdownMessage(bool restart) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"),
        restart ? QStringLiteral("Reboot") : QStringLiteral("PowerOff"));
    // Not interactive: the machine goes down now or not at all, nobody is asked.
    call << false;
    return call;
}

void LogindPower::SystemShutdown(bool restart) {
    // The answer is of no use to us and logind may take its time: fire and forget.
    QDBusConnection::systemBus().asyncCall(ShutdownMessage(restart));
}

}  // namespace platform
