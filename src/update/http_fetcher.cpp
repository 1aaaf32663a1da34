#include "update/http_fetcher.h"

#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>

#include "update/update_paths.h"

namespace update {

namespace {

constexpr qint64 kBlockBytes = 1024;

// The system's proxy settings, except for this machine, which is always reached directly.
class SystemProxyFactory final : public QNetworkProxyFactory {
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override {
        const QUrl url = query.url();
        if (url.scheme() == QStringLiteral("http") && IsAllowedAddress(url))
            return {QNetworkProxy(QNetworkProxy::NoProxy)};
        return systemProxyForQuery(query);
    }
};

// Gives 0 while no status has arrived, because an unset attribute converts to 0; hence the tests
// for status > 0 below.
int StatusCode(const QNetworkReply& reply) {
    return reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

}  // namespace

HttpFetcher::HttpFetcher(std::chrono::milliseconds timeout, QString agent, QObject* parent)
    : QObject(parent), m_manager(new QNetworkAccessManager(this)), m_agent(std::move(agent)) {
    m_manager->setProxyFactory(new SystemProxyFactory);
    m_idle.setSingleShot(true);
    m_idle.setInterval(timeout);
    connect(&m_idle, &QTimer::timeout, this, [this] {
        if (!m_reply) return;
        m_timedOut = true;
        m_reply->abort();
    });
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, &HttpFetcher::GiveUpTooSlow);
    connect(&m_paceWindow, &QTimer::timeout, this, &HttpFetcher::CheckPace);
}

HttpFetcher::~HttpFetcher() {
    if (m_reply) {
        // Without the disconnect, abort() would call OnFinished on an object that is being
        // destroyed. The pending Done is dropped, not called.
        m_reply->disconnect(this);
        m_reply->abort();
    }
}

void HttpFetcher::FetchSize(const QUrl& address, Done done) {
    Start(Kind::Size, address, 0, std::move(done));
}

void HttpFetcher::FetchToMemory(const QUrl& address, qint64 maxBytes, Done done) {
    m_limit = maxBytes;
    Start(Kind::Memory, address, maxBytes, std::move(done));
}

void HttpFetcher::FetchToFile(const QUrl& address, QIODevice& file, qint64 size, Progress progress,
                              Done done) {
    m_limit = size;
    m_progress = std::move(progress);
    m_file = &file;
    m_written = 0;
    Start(Kind::File, address, size, std::move(done));
}

void HttpFetcher::Cancel() {
    // A request that has already finished is past cancelling: its queued Done still gets the
    // status it ended with.
    if (!m_reply) return;
    m_cancelled = true;
    m_reply->abort();
}

void HttpFetcher::CheckPace() {
    if (!m_reply) return;
    if (m_received - m_receivedAtWindowStart < BytesPerWindow(m_pace)) return GiveUpTooSlow();
    m_receivedAtWindowStart = m_received;
}

void HttpFetcher::GiveUpTooSlow() {
    if (!m_reply) return;
    m_tooSlow = true;
    m_reply->abort();
}

void HttpFetcher::Start(Kind kind, const QUrl& address, qint64 expectedBytes, Done done) {
    Q_ASSERT(!m_reply);
    m_kind = kind;
    m_done = std::move(done);
    m_result = Result{};
    m_timedOut = m_tooSlow = m_cancelled = m_refused = m_stoppedEarly = m_fileFailed = m_tooLong =
        false;
    m_received = m_receivedAtWindowStart = 0;
    m_address = address;
    if (!IsAllowedAddress(address)) {
        m_result.status = Status::Refused;
        Deliver(m_result);
        return;
    }

    QNetworkRequest request(address);
    request.setHeader(QNetworkRequest::UserAgentHeader, m_agent);
    // Qt would otherwise ask for a compressed answer, which comes without its length.
    request.setRawHeader("Accept-Encoding", "identity");
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    m_reply = m_manager->get(request);
    connect(m_reply, &QNetworkReply::redirected, this, [this](const QUrl& target) {
        if (IsAllowedRedirect(m_address, target)) {
            emit m_reply->redirectAllowed();
        } else {
            m_refused = true;
            m_reply->abort();
        }
    });
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &HttpFetcher::OnMetaData);
    connect(m_reply, &QNetworkReply::readyRead, this, &HttpFetcher::OnReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &HttpFetcher::OnFinished);
    connect(m_reply, &QNetworkReply::downloadProgress, this,
            [this](qint64 received, qint64) { m_received = received; });
    m_idle.start();
    m_deadline.start(DeadlineFor(m_pace, expectedBytes));
    if (m_pace.window.count() > 0) m_paceWindow.start(m_pace.window);
}

void HttpFetcher::OnMetaData() {
    m_idle.start();
    if (m_kind != Kind::Size) return;
    const int status = StatusCode(*m_reply);
    // A redirect's own headers say nothing about the body.
    if (status >= 300 && status < 400) return;
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    // A length counts only with a good status. A 404 leaves size at -1 and becomes HttpError; a
    // 200 without a length leaves -1 too and becomes NoAnswer.
    if (status > 0 && status < 400 && length.isValid()) m_result.size = length.toLongLong();
    // The headers are all a size request needs.
    StopEarly();
}

void HttpFetcher::OnReadyRead() {
    m_idle.start();
    if (m_kind == Kind::Size) return;
    // An error page is not the body that was asked for.
    if (StatusCode(*m_reply) >= 300) {
        m_reply->readAll();
        return;
    }
    // m_reply is tested on each round because the progress callback may call Cancel, whose abort()
    // can run OnFinished and clear it inside this loop.
    while (m_reply && !m_stoppedEarly && !m_cancelled && m_reply->bytesAvailable() > 0) {
        if (m_kind == Kind::Memory) {
            // With a limit of 65 and 100 bytes waiting, the first round reads 65; the second finds
            // wanted at 0 and stops the request.
            const qint64 wanted = qMin(kBlockBytes, m_limit - m_result.body.size());
            if (wanted <= 0) {
                StopEarly();
                return;
            }
            m_result.body += m_reply->read(wanted);
            continue;
        }
        const QByteArray block = m_reply->read(kBlockBytes);
        if (block.isEmpty()) return;
        // More than announced is not the file that was asked for; none of it is written.
        if (m_written + block.size() > m_limit) {
            m_tooLong = true;
            StopEarly();
            return;
        }
        if (m_file->write(block) != block.size()) {
            m_fileFailed = true;
            m_result.error = m_file->errorString();
            StopEarly();
            return;
        }
        m_written += block.size();
        if (m_progress) m_progress(m_written);
    }
}

void HttpFetcher::StopEarly() {
    m_stoppedEarly = true;
    if (m_reply && m_reply->isRunning()) m_reply->abort();
}

void HttpFetcher::OnFinished() {
    QNetworkReply* reply = m_reply;
    if (!reply) return;
    // Whatever arrived with the end still counts.
    if (!m_stoppedEarly && !m_cancelled && !m_timedOut && !m_tooSlow && !m_refused) OnReadyRead();
    m_idle.stop();
    m_deadline.stop();
    m_paceWindow.stop();
    m_reply = nullptr;
    reply->disconnect(this);
    reply->deleteLater();

    const int status = StatusCode(*reply);
    const QNetworkReply::NetworkError error = reply->error();
    // The server answered, but with an error.
    const bool httpError = status >= 400;
    // Only an orderly end (or a full buffer) completes a body in memory; a connection lost
    // midway is no answer.
    const bool ended =
        error == QNetworkReply::NoError || (m_stoppedEarly && m_kind == Kind::Memory);
    const bool answered = ended && status > 0 && status < 400;

    Result result = m_result;
    if (m_kind == Kind::File) {
        m_file = nullptr;
        m_progress = nullptr;
    }
    if (m_refused) {
        result.status = Status::Refused;
    } else if (m_cancelled) {
        result.status = Status::Cancelled;
    } else if (m_timedOut) {
        result.status = Status::TimedOut;
    } else if (m_tooSlow) {
        result.status = Status::TooSlow;
    } else if (m_fileFailed) {
        result.status = Status::FileError;
    } else if (m_kind == Kind::Size) {
        result.status = result.size >= 0 ? Status::Ok
                        : httpError      ? Status::HttpError
                                         : Status::NoAnswer;
    } else if (httpError) {
        result.status = Status::HttpError;
    } else if (m_kind == Kind::Memory) {
        result.status = answered ? Status::Ok : Status::NoAnswer;
    } else {
        // A short body shows in its length, however the connection ended.
        result.status = !m_tooLong && status > 0 && status < 400 && m_written == m_limit
                            ? Status::Ok
                            : Status::Incomplete;
    }
    Deliver(result);
}

void HttpFetcher::Deliver(Result result) {
    // Moved out first, since a new fetch stores its own m_done. The queued call is bound to this
    // object and is dropped if the fetcher is destroyed before it runs.
    Done done = std::move(m_done);
    m_done = nullptr;
    QMetaObject::invokeMethod(
        this, [done = std::move(done), result = std::move(result)] { done(result); },
        Qt::QueuedConnection);
}

}  // namespace update
