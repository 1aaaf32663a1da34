#include "support/local_http_server.h"

#include <QHostAddress>
#include <QMutexLocker>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <stdexcept>

// Lives in the serving thread: accepts connections and answers each request once.
class LocalHttpServer::Engine : public QObject {
public:
    explicit Engine(LocalHttpServer& owner) : m_owner(owner) {}

    quint16 Listen() {
        m_server = new QTcpServer(this);
        if (!m_server->listen(QHostAddress::LocalHost, 0)) return 0;
        connect(m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server->nextPendingConnection()) Serve(socket);
        });
        return m_server->serverPort();
    }

private:
    void Serve(QTcpSocket* socket) {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        auto request = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, request] {
            if (request->endsWith("\r\n\r\n")) return;
            *request += socket->readAll();
            if (!request->contains("\r\n\r\n")) return;
            const QList<QByteArray> words = request->left(request->indexOf("\r\n")).split(' ');
            const QString path = words.size() >= 2 ? QString::fromLatin1(words.at(1)) : QString();
            *request = "\r\n\r\n";
            Answer(socket, path);
        });
    }

    void Answer(QTcpSocket* socket, const QString& path) {
        m_owner.Record(path);
        const auto reply = m_owner.ReplyFor(path);
        if (reply && reply->silent) return;
        const Reply answer = reply.value_or(Reply{QByteArray("not found"), 404});
        QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) +
                          (answer.status == 200 ? " OK" : " Error") + "\r\nConnection: close\r\n";
        if (answer.announceLength) {
            head += "Content-Length: " +
                    QByteArray::number(answer.announcedLength.value_or(answer.body.size())) +
                    "\r\n";
        }
        socket->write(head + answer.headers + "\r\n");
        socket->write(answer.sentBytes ? answer.body.left(*answer.sentBytes) : answer.body);
        if (!answer.holdOpen) socket->disconnectFromHost();
    }

    LocalHttpServer& m_owner;
    QTcpServer* m_server = nullptr;
};

LocalHttpServer::LocalHttpServer(Thread thread) {
    auto engine = std::make_unique<Engine>(*this);
    if (thread == Thread::Own) {
        m_thread = std::make_unique<QThread>();
        engine->moveToThread(m_thread.get());
        m_thread->start();
        QMetaObject::invokeMethod(
            engine.get(), [this, raw = engine.get()] { m_port = raw->Listen(); },
            Qt::BlockingQueuedConnection);
    } else {
        m_port = engine->Listen();
    }
    if (m_port == 0) {
        if (m_thread) {
            QMetaObject::invokeMethod(
                engine.get(), [&engine] { engine.reset(); }, Qt::BlockingQueuedConnection);
            m_thread->quit();
            m_thread->wait();
        }
        throw std::runtime_error("the local HTTP server could not listen");
    }
    m_engine = engine.release();
}

LocalHttpServer::~LocalHttpServer() {
    if (m_thread) {
        QMetaObject::invokeMethod(
            m_engine, [engine = m_engine] { delete engine; }, Qt::BlockingQueuedConnection);
        m_thread->quit();
        m_thread->wait();
    } else {
        delete m_engine;
    }
}

QString LocalHttpServer::Address(const QString& path) const {
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path);
}

void LocalHttpServer::Set(const QString& path, Reply reply) {
    QMutexLocker lock(&m_mutex);
    m_replies.insert(path, std::move(reply));
}

void LocalHttpServer::Remove(const QString& path) {
    QMutexLocker lock(&m_mutex);
    m_replies.remove(path);
}

QStringList LocalHttpServer::Requests() const {
    QMutexLocker lock(&m_mutex);
    return m_requests;
}

std::optional<LocalHttpServer::Reply> LocalHttpServer::ReplyFor(const QString& path) const {
    QMutexLocker lock(&m_mutex);
    const auto found = m_replies.constFind(path);
    if (found == m_replies.cend()) return std::nullopt;
    return *found;
}

void LocalHttpServer::Record(const QString& path) {
    QMutexLocker lock(&m_mutex);
    m_requests.append(path);
}
