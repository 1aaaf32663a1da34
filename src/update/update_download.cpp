/*
 * Works through the files of an update one at a time, as a chain of callbacks from the fetcher.
 * Start checks the whole list and fills four parallel lists that m_current indexes; NextFile then
 * asks for a size, SizeLearned fetches the body into a partial file, BodyFetched fetches the
 * signature, and SignatureFetched verifies, commits and returns to NextFile. A step that fails or
 * sees the cancel flag leaves the chain through End, which cleans up and emits the outcome.
 */
#include "update/update_download.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <cerrno>
#include <cstring>

#include "update/signature.h"
#include "update/update_list.h"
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
    m_folders.clear();
    m_names.clear();
    m_downloaded.clear();
    m_errorText.clear();
    m_current = -1;
    m_running = true;
    m_cancelled = false;
    // Reported from the event loop like every other end.
    const auto endLater = [this](Outcome outcome, const QString& text = QString()) {
        m_errorText = text;
        // With this object as the context, the queued call is dropped if the object is destroyed
        // first. m_running stays true until the call arrives, so End still accepts it.
        QMetaObject::invokeMethod(
            this, [this, outcome] { End(outcome); }, Qt::QueuedConnection);
    };
    // Each file the update writes, and each one the applier then writes, may be named once:
    // the list of a manifest that names one twice would be refused after the download.
    QSet<QString> claimed;
    // Resolved to the canonical form, so the list file's path is spelled like the download paths
    // compared with it below.
    const ResolvedFolder programFolder = ResolveTargetFolder(m_programFolder, QString());
    if (programFolder.state == ResolvedFolder::State::Inside)
        claimed.insert(programFolder.path + QLatin1String(kUpdateListName));
    const auto claim = [&claimed](const QString& path) {
        if (claimed.contains(path)) return false;
        claimed.insert(path);
        return true;
    };
    for (qsizetype i = 0; i < downloadList.size(); ++i) {
        const QString& address = downloadList.at(i);
        // value(i) gives an empty line when the folder list is the shorter one. A target that
        // passes here has passed the folder and name rules too, so the value() calls below always
        // hold something.
        const auto target = DownloadTarget(m_programFolder, address, folderList.value(i));
        if (!target) return endLater(Outcome::DownloadError);
        const ResolvedFolder folder =
            ResolveTargetFolder(m_programFolder, TargetFolder(folderList.value(i)).value());
        if (folder.state == ResolvedFolder::State::Outside) return endLater(Outcome::DownloadError);
        if (folder.state == ResolvedFolder::State::Missing) {
            return endLater(Outcome::FileError,
                            QStringLiteral("Cannot create file \"%1\". %2")
                                .arg(QDir::toNativeSeparators(*target),
                                     QString::fromLocal8Bit(std::strerror(ENOENT))));
        }
        const QString name = DownloadFileName(address).value();
        // Built on the canonical folder, so two folder lines that reach one place through a link
        // give the same text and collide.
        const QString download = folder.path + name;
        // The name without its last character is the one the applier writes. A file tool.binx
        // claims tool.binx and tool.bin, so a later tool.biny is refused because tool.bin is
        // taken.
        if (!claim(download) || !claim(download.chopped(1)))
            return endLater(Outcome::DownloadError);
        m_addresses.append(address);
        m_targets.append(*target);
        m_folders.append(folder.path);
        m_names.append(name);
    }
    NextFile();
}

void UpdateDownload::Cancel() {
    if (!m_running) return;
    // The flag only marks the wish; the callback of the step in progress sees it and calls End.
    m_cancelled = true;
    m_fetcher.Cancel();
}

void UpdateDownload::NextFile() {
    // Start leaves the index at -1, so the first call moves to file 0; with an empty list that
    // already counts as finished.
    ++m_current;
    if (m_current >= m_addresses.size()) {
        End(Outcome::Finished);
        return;
    }
    m_fetcher.FetchSize(QUrl(m_addresses.at(m_current)),
                        [this](const HttpFetcher::Result& result) { SizeLearned(result); });
}

void UpdateDownload::SizeLearned(const HttpFetcher::Result& result) {
    // Tested before the status, since a cancelled request would otherwise fall through to
    // NoConnection.
    if (m_cancelled) return End(Outcome::Cancelled);
    // A server that sends too slowly is as useless as a broken download.
    if (result.status == HttpFetcher::Status::Refused ||
        result.status == HttpFetcher::Status::TooSlow)
        return End(Outcome::DownloadError);
    if (result.status != HttpFetcher::Status::Ok) return End(Outcome::NoConnection);
    m_size = result.size;
    emit FileStarted(m_current + 1, static_cast<int>(m_addresses.size()), m_size);
    QString error;
    if (!m_partial.Create(m_folders.at(m_current), m_names.at(m_current), &error))
        return FileFailed(error);
    m_fetcher.FetchToFile(
        QUrl(m_addresses.at(m_current)), m_partial.File(), m_size,
        [this](qint64 received) { emit BlockReceived(received); },
        [this](const HttpFetcher::Result& fetched) { BodyFetched(fetched); });
}

void UpdateDownload::BodyFetched(const HttpFetcher::Result& result) {
    if (result.status != HttpFetcher::Status::Ok || m_cancelled) m_partial.Discard();
    switch (result.status) {
        case HttpFetcher::Status::Ok:
            break;
        case HttpFetcher::Status::Cancelled:
            return End(Outcome::Cancelled);
        case HttpFetcher::Status::TimedOut:
            return End(Outcome::NoConnection);
        case HttpFetcher::Status::FileError:
            return FileFailed(
                QStringLiteral("Cannot write file \"%1\". %2")
                    .arg(QDir::toNativeSeparators(m_targets.at(m_current)), result.error));
        default:
            return End(Outcome::DownloadError);
    }
    if (m_cancelled) return End(Outcome::Cancelled);
    m_fetcher.FetchToMemory(
        QUrl(m_addresses.at(m_current) + QStringLiteral(".sig")), kSignatureReadLimit,
        [this](const HttpFetcher::Result& signature) { SignatureFetched(signature); });
}

void UpdateDownload::SignatureFetched(const HttpFetcher::Result& result) {
    const bool verified = result.status == HttpFetcher::Status::Ok &&
                          VerifyDetached(m_partial.ReadBack(), result.body, m_publicKey);
    if (!verified) {
        // Nothing unverified may stay where the applier could pick it up.
        m_partial.Discard();
        if (result.status == HttpFetcher::Status::Cancelled) return End(Outcome::Cancelled);
        return End(result.status == HttpFetcher::Status::TimedOut ? Outcome::NoConnection
                                                                  : Outcome::DownloadError);
    }
    QString error;
    if (!m_partial.Commit(&error)) return FileFailed(error);
    // Noted before the cancel test, so that End deletes this file too, although it already bears
    // its download name.
    m_downloaded.append(m_targets.at(m_current));
    if (m_cancelled) return End(Outcome::Cancelled);
    NextFile();
}

void UpdateDownload::FileFailed(const QString& text) {
    // Set before End, because a receiver of Ended reads ErrorText().
    m_errorText = text;
    End(Outcome::FileError);
}

void UpdateDownload::TakeBackDownloaded() {
    for (const QString& file : std::as_const(m_downloaded)) QFile::remove(file);
    m_downloaded.clear();
}

void UpdateDownload::End(Outcome outcome) {
    // A second end of the same download is ignored, so Ended is emitted once per Start.
    if (!m_running) return;
    m_partial.Discard();
    // Only a whole update is of use; the files of one that did not finish go.
    if (outcome != Outcome::Finished) TakeBackDownloaded();
    // Cleared before the signal, so a receiver finds Running() false and Downloaded() in its final
    // state, complete after Finished and empty otherwise.
    m_running = false;
    emit Ended(outcome);
}

}  // namespace update
