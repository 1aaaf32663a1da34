#pragma once

#include <QByteArray>
#include <QFile>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <chrono>
#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

namespace update {

// The three fetches of the update over Qt Network, one at a time, never blocking: learning a
// size (the Content-Length of a response, which is then closed), a body into memory and a body
// into a file, both read in blocks of 1024 bytes. A request that receives nothing for the
// timeout is given up. Only allowed addresses are fetched, redirects included.
class HttpFetcher : public QObject {
    Q_OBJECT
public:
    enum class Status {
        Ok,
        // No connection, an HTTP error, or no "Content-Length" when a size was asked for.
        NoAnswer,
        TimedOut,
        // The address, or a redirect, is not an allowed one.
        Refused,
        Cancelled,
        // The target file could not be created or written; `error` says why.
        FileError,
        // The file's length is not the size it was fetched for.
        Incomplete,
    };
    struct Result {
        Status status = Status::NoAnswer;
        qint64 size = -1;
        QByteArray body;
        QString error;
    };
    using Done = std::function<void(const Result&)>;
    // The bytes received so far, after each block.
    using Progress = std::function<void(qint64 received)>;

    // `agent` is the program's own file name, sent as the user agent.
    HttpFetcher(std::chrono::milliseconds timeout, QString agent, QObject* parent = nullptr);
    ~HttpFetcher() override;

    // Result::size: the announced length.
    void FetchSize(const QUrl& address, Done done);
    // Result::body: the bytes received, at most `maxBytes`.
    void FetchToMemory(const QUrl& address, qint64 maxBytes, Done done);
    // Creates or overwrites `path` with the body; Ok when the file ends up `size` bytes long.
    void FetchToFile(const QUrl& address, const QString& path, qint64 size, Progress progress,
                     Done done);
    // Stops the request in progress; its Done gets Cancelled.
    void Cancel();
    bool Busy() const { return m_reply != nullptr; }
    // Applies from the next request on.
    void SetTimeout(std::chrono::milliseconds timeout) { m_idle.setInterval(timeout); }

private:
    enum class Kind { Size, Memory, File };
    void Start(Kind kind, const QUrl& address, Done done);
    void OnMetaData();
    void OnReadyRead();
    void OnFinished();
    // Ends the request early because it has what it needs.
    void StopEarly();
    // Hands the result over from the event loop, never from inside the reply's signals.
    void Deliver(Result result);

    QNetworkAccessManager* m_manager;
    QString m_agent;
    QTimer m_idle;

    QNetworkReply* m_reply = nullptr;
    Kind m_kind = Kind::Size;
    Done m_done;
    Progress m_progress;
    Result m_result;
    qint64 m_limit = 0;
    QFile m_file;
    bool m_timedOut = false;
    bool m_cancelled = false;
    bool m_refused = false;
    bool m_stoppedEarly = false;
    bool m_fileFailed = false;
};

}  // namespace update
