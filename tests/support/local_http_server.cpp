/*
 * Serves canned HTTP replies on the loopback address and remembers which paths were asked for. An
 * Engine object owns the listening socket, gathers each request up to its blank line, records the
 * path, looks up the reply and writes it at once or piece by piece from a timer. The reply table,
 * request lists and compression switch sit behind one mutex, as Engine may run in another thread
 * than the test. With a thread of its own, Engine is started and deleted inside that thread while
 * the caller waits.
 */
#include "support/local_http_server.h"

#include <QHostAddress>
#include <QMutexLocker>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <stdexcept>

namespace {

// Bitwise CRC-32 as the gzip trailer needs it. Subtracting the low bit from zero gives a mask of
// all ones or all zeros, so the polynomial is applied only when the bit shifted out is set.
quint32 Crc32(const QByteArray& bytes) {
    quint32 crc = 0xffffffffu;
    for (const char byte : bytes) {
        crc ^= static_cast<quint8>(byte);
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void AppendLittleEndian(QByteArray& out, quint32 value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xff);
}

// A gzip stream of `body` in stored (uncompressed) deflate blocks: a valid encoding that any
// client that asked for gzip can read.
QByteArray Gzip(const QByteArray& body) {
    QByteArray out = QByteArray::fromHex("1f8b0800000000000003");
    // The largest length a stored block's 16-bit field can hold. A body of 70000 bytes becomes a
    // block of 65535 and a last one of 4465.
    constexpr qsizetype kBlock = 65535;
    qsizetype offset = 0;
    // Runs at least once, so an empty body still gets the final block that a deflate stream must
    // end with.
    do {
        const qsizetype size = qMin(kBlock, body.size() - offset);
        const bool last = offset + size >= body.size();
        out += static_cast<char>(last ? 1 : 0);
        AppendLittleEndian(out, static_cast<quint32>(size), 2);
        // The length is repeated with its bits inverted, which decoders check: size 5 is written
        // as 05 00 fa ff.
        AppendLittleEndian(out, static_cast<quint32>(~size & 0xffff), 2);
        out += body.mid(offset, size);
        offset += size;
    } while (offset < body.size());
    AppendLittleEndian(out, Crc32(body), 4);
    AppendLittleEndian(out, static_cast<quint32>(body.size()), 4);
    return out;
}

// Whether the request's Accept-Encoding lets the answer come gzip-encoded.
bool AllowsGzip(const QByteArray& request) {
    // "Accept-Encoding: br, gzip;q=0.5" allows gzip, while "gzip;q=0" alone does not. Without such
    // a header the answer stays plain.
    for (const QByteArray& line : request.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (!trimmed.toLower().startsWith("accept-encoding:")) continue;
        for (const QByteArray& coding : trimmed.mid(16).split(',')) {
            const QList<QByteArray> parts = coding.trimmed().split(';');
            const QByteArray name = parts.first().trimmed().toLower();
            const bool refused = parts.size() > 1 && parts.at(1).trimmed() == "q=0";
            if ((name == "gzip" || name == "*") && !refused) return true;
        }
    }
    return false;
}

}  // namespace

// Lives in the serving thread: accepts connections and answers each request once.
class LocalHttpServer::Engine : public QObject {
public:
    explicit Engine(LocalHttpServer& owner) : m_owner(owner) {}

    // Returns the port the system picked, or 0 on failure. The socket is created here and not in
    // the constructor, so that it belongs to the thread that serves.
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
            // A request may arrive in several pieces. Once it is answered the buffer holds just
            // the blank line, so anything sent later on this connection is ignored.
            if (request->endsWith("\r\n\r\n")) return;
            *request += socket->readAll();
            if (!request->contains("\r\n\r\n")) return;
            const QList<QByteArray> words = request->left(request->indexOf("\r\n")).split(' ');
            const QString path = words.size() >= 2 ? QString::fromLatin1(words.at(1)) : QString();
            const bool gzip = AllowsGzip(request->left(request->indexOf("\r\n\r\n")));
            *request = "\r\n\r\n";
            Answer(socket, path, gzip);
        });
    }

    void Answer(QTcpSocket* socket, const QString& path, bool gzipAllowed) {
        // Must be asked before Record adds this path, or no request would ever count as the first.
        const bool first = !m_owner.Requests().contains(path);
        // Recorded before anything is written, so a client that has its answer already finds its
        // path in Requests(), and silent paths are listed too.
        m_owner.Record(path, gzipAllowed);
        const auto reply = m_owner.ReplyFor(path);
        if (reply && reply->silent) return;
        Reply answer = reply.value_or(Reply{QByteArray("not found"), 404});
        if (answer.announceOnlyFirst && !first) answer.announceLength = false;
        // The length and cut-off settings count bytes of the plain body, so they are dropped once
        // it is compressed. Trickling and holdOpen still apply.
        if (gzipAllowed && m_owner.Compressing()) {
            answer.body = Gzip(answer.body);
            answer.headers += "Content-Encoding: gzip\r\n";
            answer.announceLength = false;
            answer.announcedLength.reset();
            answer.sentBytes.reset();
        }
        QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) +
                          (answer.status == 200 ? " OK" : " Error") + "\r\nConnection: close\r\n";
        if (answer.announceLength) {
            head += "Content-Length: " +
                    QByteArray::number(answer.announcedLength.value_or(answer.body.size())) +
                    "\r\n";
        }
        socket->write(head + answer.headers + "\r\n");
        const QByteArray body =
            answer.sentBytes ? answer.body.left(*answer.sentBytes) : answer.body;
        if (answer.trickleMs) {
            // A piece of at least one byte keeps the timer moving towards the end of the body.
            Trickle(socket, body, *answer.trickleMs, qMax<qint64>(1, answer.trickleBytes),
                    answer.holdOpen);
            return;
        }
        socket->write(body);
        // Closes only after the pending bytes have been written.
        if (!answer.holdOpen) socket->disconnectFromHost();
    }

    // Writes `body` a piece at a time from a timer that lives and dies with the socket.
    static void Trickle(QTcpSocket* socket, const QByteArray& body, int intervalMs,
                        qint64 pieceBytes, bool holdOpen) {
        auto* timer = new QTimer(socket);
        auto sent = std::make_shared<qint64>(0);
        QObject::connect(timer, &QTimer::timeout, socket,
                         [socket, timer, body, pieceBytes, holdOpen, sent] {
                             // With 5 bytes in pieces of 2, the count goes 2, 4, 6 and the third
                             // tick ends the reply. An empty body ends on the first tick.
                             if (*sent < body.size()) {
                                 socket->write(body.mid(*sent, pieceBytes));
                                 *sent += pieceBytes;
                             }
                             if (*sent < body.size()) return;
                             timer->stop();
                             if (!holdOpen) socket->disconnectFromHost();
                         });
        timer->start(intervalMs);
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
        // Blocks until Listen has run in the new thread, so m_port is set before the constructor
        // goes on.
        QMetaObject::invokeMethod(
            engine.get(), [this, raw = engine.get()] { m_port = raw->Listen(); },
            Qt::BlockingQueuedConnection);
    } else {
        m_port = engine->Listen();
    }
    // A throwing constructor never reaches the destructor, so the engine is deleted in its own
    // thread and the thread stopped here; destroying a running QThread aborts the program.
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

// The engine goes first, while its thread's event loop can still run the deletion. Destroying the
// server from the serving thread itself would deadlock.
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

// The path is filled in last, so percent signs in it, as in "/a%20b", are left alone.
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

// Hands out a copy, so a later Set or Remove cannot change a reply that is being sent.
std::optional<LocalHttpServer::Reply> LocalHttpServer::ReplyFor(const QString& path) const {
    QMutexLocker lock(&m_mutex);
    const auto found = m_replies.constFind(path);
    if (found == m_replies.cend()) return std::nullopt;
    return *found;
}

void LocalHttpServer::SetCompressing(bool compressing) {
    QMutexLocker lock(&m_mutex);
    m_compressing = compressing;
}

bool LocalHttpServer::Compressing() const {
    QMutexLocker lock(&m_mutex);
    return m_compressing;
}

QStringList LocalHttpServer::CompressibleRequests() const {
    QMutexLocker lock(&m_mutex);
    return m_compressible;
}

// A path is listed as compressible whenever the request allowed gzip, even while compression is
// off.
void LocalHttpServer::Record(const QString& path, bool compressible) {
    QMutexLocker lock(&m_mutex);
    m_requests.append(path);
    if (compressible) m_compressible.append(path);
}
