#include <unistd.h>

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>

#include "platform/program_folder.h"
#include "platform/single_instance.h"

namespace platform {

namespace {
// A path can not be longer than this; anything longer is not a hand-over.
constexpr qint64 kMaxMessageBytes = 8192;
constexpr char kAnswer[] = "ok\n";
}  // namespace

SingleInstance::SingleInstance(QString key, QObject* parent)
    : QObject(parent), m_key(std::move(key)) {}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::RuntimeFolder() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir(runtime).exists()) return runtime;
    return QDir::tempPath();
}

QString SingleInstance::SocketPath() const {
    return RuntimeFolder() + QStringLiteral("/%1-%2.socket").arg(m_key).arg(getuid());
}

QString SingleInstance::LockPath(const QString& key) {
    return RuntimeFolder() + QStringLiteral("/%1-%2.lock").arg(key).arg(getuid());
}

bool SingleInstance::TryBecomeFirst() {
    m_lock = std::make_unique<QLockFile>(LockPath(m_key));
    m_lock->setStaleLockTime(0);  // a lock is stale only when its process is gone
    if (!m_lock->tryLock(0)) {
        m_lock.reset();
        return false;
    }
    // A socket left behind by a copy that crashed would block listen().
    QLocalServer::removeServer(SocketPath());
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::OnNewConnection);
    // Without the socket this copy still runs; later starts then just end.
    m_server->listen(SocketPath());
    return true;
}

void SingleInstance::OnNewConnection() {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine()) {
                if (socket->bytesAvailable() > kMaxMessageBytes) socket->abort();
                return;
            }
            const QString path = QString::fromUtf8(socket->readLine(kMaxMessageBytes)).trimmed();
            // The answer tells the later start that this copy is alive and took the message.
            socket->write(kAnswer);
            socket->disconnectFromServer();
            if (path == ExecutablePath())
                emit RaiseRequested();
            else
                emit HandOverIgnored(path);
        });
    }
}

bool SingleInstance::HandOverToRunningCopy(int timeoutMs) const {
    QLocalSocket socket;
    socket.connectToServer(SocketPath());
    if (!socket.waitForConnected(timeoutMs)) return false;
    socket.write(ExecutablePath().toUtf8() + '\n');
    if (!socket.waitForBytesWritten(timeoutMs)) return false;
    // A copy that hangs accepts the connection (the system does that) but never answers.
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(timeoutMs)) return false;
    }
    return socket.readLine() == kAnswer;
}

}  // namespace platform
