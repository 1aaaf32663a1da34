#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <chrono>
#include <functional>

#include "update/fetch_pace.h"

class QIODevice;
class QNetworkAccessManager;
class QNetworkReply;

namespace update {

// The three fetches of the update over Qt Network, one at a time, never blocking: learning a
// size (the Content-Length of a response, which is then closed), a body into memory and a body
// into a file, both read in blocks of 1024 bytes. A request that receives nothing for the
// timeout is given up, and so is one that falls below the pace's least rate or outlasts its
// deadline. Only allowed addresses are fetched; a redirect only to https or back to
// the same scheme, host and port. Every request asks for the body as it is ("identity"), since
// a compressed answer comes without its length.
class HttpFetcher : public QObject {
    Q_OBJECT
public:
    enum class Status {
        Ok,
        // No connection, a connection lost before the body was whole, or no "Content-Length"
        // when a size was asked for.
        NoAnswer,
        // The server answered with an HTTP error status (404 ...).
        HttpError,
        TimedOut,
        // The body came in slower than the pace allows, or not within the deadline.
        TooSlow,
        // The address, or a redirect, is not an allowed one.
        Refused,
        Cancelled,
        // The target file could not be written; `error` says why.
        FileError,
        // The file's body is not the size it was fetched for: it ended short, or more arrived.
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
    // Result::body: the bytes received, at most `maxBytes`; Ok only when the body ended
    // properly or filled `maxBytes`.
    void FetchToMemory(const QUrl& address, qint64 maxBytes, Done done);
    // Writes the body into `file` (open for writing; the caller keeps it and decides what
    // becomes of it); Ok when exactly `size` bytes arrived. Stops as soon as more arrive.
    void FetchToFile(const QUrl& address, QIODevice& file, qint64 size, Progress progress,
                     Done done);
    // Stops the request in progress; its Done gets Cancelled.
    void Cancel();
    bool Busy() const { return m_reply != nullptr; }
    // Both apply from the next request on.
    void SetTimeout(std::chrono::milliseconds timeout) { m_idle.setInterval(timeout); }
    void SetPace(const FetchPace& pace) { m_pace = pace; }

private:
    enum class Kind { Size, Memory, File };
    // `expectedBytes` sets the deadline.
    void Start(Kind kind, const QUrl& address, qint64 expectedBytes, Done done);
    // At the end of each pace window: gives up when the window brought too little.
    void CheckPace();
    // Gives the request up as too slow.
    void GiveUpTooSlow();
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
    FetchPace m_pace;
    QTimer m_paceWindow;
    QTimer m_deadline;

    QNetworkReply* m_reply = nullptr;
    QUrl m_address;
    Kind m_kind = Kind::Size;
    Done m_done;
    Progress m_progress;
    Result m_result;
    qint64 m_limit = 0;
    QIODevice* m_file = nullptr;
    qint64 m_written = 0;
    // Body bytes received in all, and when the current pace window began.
    qint64 m_received = 0;
    qint64 m_receivedAtWindowStart = 0;
    bool m_timedOut = false;
    bool m_tooSlow = false;
    bool m_cancelled = false;
    bool m_refused = false;
    bool m_stoppedEarly = false;
    bool m_fileFailed = false;
    bool m_tooLong = false;
};

}  // namespace update
