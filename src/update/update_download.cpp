#include "update/update_download.h"

#include <QFile>

#include "update/signature.h"
#include "update/update_paths.h"

namespace update {

namespace {

// A signature file is 64 bytes; one more shows a file that is too long.
constexpr qint64 kSignatureReadLimit = kSignatureBytes + 1;

}  // namespace

UpdateDownload::UpdateDownload(HttpFetcher& fetcher, QString programFolder, QObject* parent)
    : QObject(parent), m_fetcher(fetcher), m_programFolder(std::move(programFolder)) {}

void UpdateDownload::Start(const QStringList& downloadList, const QStringList& folderList,
                           const QByteArray& publicKey) {
    m_publicKey = publicKey;
    m_addresses.clear();
    m_targets.clear();
    m_downloaded.clear();
    m_errorText.clear();
    m_current = -1;
    m_running = true;
    m_cancelled = false;
    for (qsizetype i = 0; i < downloadList.size(); ++i) {
        const auto target =
            DownloadTarget(m_programFolder, downloadList.at(i), folderList.value(i));
        if (!target) {
            // Reported from the event loop like every other end.
            QMetaObject::invokeMethod(
                this, [this] { End(Outcome::DownloadError); }, Qt::QueuedConnection);
            return;
        }
        m_addresses.append(downloadList.at(i));
        m_targets.append(*target);
    }
    NextFile();
}

void UpdateDownload::Cancel() {
    if (!m_running) return;
    m_cancelled = true;
    m_fetcher.Cancel();
}

void UpdateDownload::NextFile() {
    ++m_current;
    if (m_current >= m_addresses.size()) {
        End(Outcome::Finished);
        return;
    }
    m_fetcher.FetchSize(QUrl(m_addresses.at(m_current)),
                        [this](const HttpFetcher::Result& result) { SizeLearned(result); });
}

void UpdateDownload::SizeLearned(const HttpFetcher::Result& result) {
    if (m_cancelled) return End(Outcome::Cancelled);
    if (result.status == HttpFetcher::Status::Refused) return End(Outcome::DownloadError);
    if (result.status != HttpFetcher::Status::Ok) return End(Outcome::NoConnection);
    m_size = result.size;
    emit FileStarted(m_current + 1, static_cast<int>(m_addresses.size()), m_size);
    m_fetcher.FetchToFile(
        QUrl(m_addresses.at(m_current)), m_targets.at(m_current), m_size,
        [this](qint64 received) { emit BlockReceived(received); },
        [this](const HttpFetcher::Result& fetched) { BodyFetched(fetched); });
}

void UpdateDownload::BodyFetched(const HttpFetcher::Result& result) {
    switch (result.status) {
        case HttpFetcher::Status::Ok:
            break;
        case HttpFetcher::Status::Cancelled:
            m_downloaded.append(m_targets.at(m_current));
            return End(Outcome::Cancelled);
        case HttpFetcher::Status::TimedOut:
            return End(Outcome::NoConnection);
        case HttpFetcher::Status::FileError:
            m_errorText = result.error;
            return End(Outcome::FileError);
        default:
            return End(Outcome::DownloadError);
    }
    if (m_cancelled) {
        m_downloaded.append(m_targets.at(m_current));
        return End(Outcome::Cancelled);
    }
    m_fetcher.FetchToMemory(
        QUrl(m_addresses.at(m_current) + QStringLiteral(".sig")), kSignatureReadLimit,
        [this](const HttpFetcher::Result& signature) { SignatureFetched(signature); });
}

void UpdateDownload::SignatureFetched(const HttpFetcher::Result& result) {
    const QString target = m_targets.at(m_current);
    bool verified = false;
    if (result.status == HttpFetcher::Status::Ok) {
        QFile file(target);
        verified = file.open(QIODevice::ReadOnly) &&
                   VerifyDetached(file.readAll(), result.body, m_publicKey);
    }
    if (!verified) {
        // Nothing unverified may stay where the applier could pick it up.
        QFile::remove(target);
        if (result.status == HttpFetcher::Status::Cancelled) return End(Outcome::Cancelled);
        return End(result.status == HttpFetcher::Status::TimedOut ? Outcome::NoConnection
                                                                  : Outcome::DownloadError);
    }
    m_downloaded.append(target);
    if (m_cancelled) return End(Outcome::Cancelled);
    NextFile();
}

void UpdateDownload::End(Outcome outcome) {
    if (!m_running) return;
    m_running = false;
    emit Ended(outcome);
}

}  // namespace update
