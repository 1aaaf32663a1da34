#pragma once

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <memory>
#include <optional>

class QThread;
class QTcpServer;
class QTcpSocket;

// A small HTTP/1.1 server on 127.0.0.1 for tests: answers GET requests from a table of
// replies by path, each on a connection of its own that it closes after the reply. It can
// leave out the Content-Length, announce more than it sends, send only part of a body and then
// hold the connection open, send the body a little at a time, or never answer at all. Like a web
// server's default set-up, it can compress an answer whenever the request allows it, sending it
// gzip-encoded without a Content-Length.
//
// By default it runs in the creating thread's event loop (the test must let events run); with
// Thread::Own it serves from a thread of its own, for tests that block their thread. Replies
// may be set and requests read from any thread.
class LocalHttpServer {
public:
    struct Reply {
        Reply() = default;
        Reply(QByteArray body, int status = 200) : body(std::move(body)), status(status) {}

        QByteArray body;
        int status = 200;
        // Further header lines, each ending in "\r\n", such as a redirect's "Location: ...".
        QByteArray headers;
        // Send a Content-Length header.
        bool announceLength = true;
        // The Content-Length sent; the body's own length when not set.
        std::optional<qint64> announcedLength;
        // Send the Content-Length only in the first answer on this path: a server whose file
        // has grown since its size was asked for.
        bool announceOnlyFirst = false;
        // Send only this many bytes of the body.
        std::optional<qint64> sentBytes;
        // Keep the connection open after sending instead of closing it.
        bool holdOpen = false;
        // Read the request and never answer.
        bool silent = false;
        // Send the body `trickleBytes` at a time, one piece every `trickleMs` milliseconds,
        // after the head: a server that is slow but never quite silent.
        std::optional<int> trickleMs;
        qint64 trickleBytes = 1;
    };

    // Compress every answer whose request allows gzip.
    void SetCompressing(bool compressing);

    enum class Thread { Caller, Own };

    explicit LocalHttpServer(Thread thread = Thread::Caller);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    quint16 Port() const { return m_port; }
    // "http://127.0.0.1:<port>" followed by `path`.
    QString Address(const QString& path = QString()) const;

    void Set(const QString& path, Reply reply);
    void Set(const QString& path, const QByteArray& body) { Set(path, Reply{body}); }
    // Unknown paths are answered with 404.
    void Remove(const QString& path);

    // The paths requested so far, in order.
    QStringList Requests() const;
    // The paths of the requests so far that allowed a compressed answer.
    QStringList CompressibleRequests() const;

private:
    class Engine;
    friend class Engine;
    std::optional<Reply> ReplyFor(const QString& path) const;
    bool Compressing() const;
    void Record(const QString& path, bool compressible);

    mutable QMutex m_mutex;
    QHash<QString, Reply> m_replies;
    QStringList m_requests;
    QStringList m_compressible;
    bool m_compressing = false;
    quint16 m_port = 0;
    std::unique_ptr<QThread> m_thread;
    Engine* m_engine = nullptr;
};
