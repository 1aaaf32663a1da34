#pragma once

#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;
class QLockFile;

namespace platform {

// Keeps one copy of a program per user. The first copy holds a lock and listens on a local
// socket; a later start sends its executable path there and ends. The first copy asks its
// window to come forward only when that path is its own, so another program that happens
// to use the same name is never taken for it.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(QString key = QStringLiteral("Tessalon_Software"),
                            QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when no other copy runs; this copy then owns the lock and listens.
    bool TryBecomeFirst();

    // Sends this executable's path to the running copy and waits for its answer. False when
    // no copy answered within the time (while it is still starting, or when it hangs).
    bool HandOverToRunningCopy(int timeoutMs = 2000) const;

    // Folder that holds the lock and the socket: the per-user runtime folder.
    static QString RuntimeFolder();
    // The lock file the first copy of the program with `key` holds while it runs.
    static QString LockPath(const QString& key = QStringLiteral("Tessalon_Software"));

signals:
    // A later start of this same executable wants the running copy in front.
    void RaiseRequested();
    // A later start from another executable was ignored.
    void HandOverIgnored(const QString& executablePath);

private:
    void OnNewConnection();
    QString SocketPath() const;

    QString m_key;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer* m_server = nullptr;
};

}  // namespace platform
