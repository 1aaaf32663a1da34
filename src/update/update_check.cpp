#include "update/update_check.h"

#include <QGuiApplication>
#include <QWidget>

#include "platform/dialogs.h"
#include "platform/shell.h"
#include "update/manifest.h"
#include "update/signature.h"
#include "update/update_paths.h"
#include "update/update_window.h"

namespace update {

namespace {

const QString kNoConnection =
    QStringLiteral("Can not updating, please check your network connection!");
const QString kNoUpdates = QStringLiteral("No updates available now!");
const QString kServerUnavailable = QStringLiteral("Server is unavailable, please try again later!");

// A signature file is 64 bytes; one more shows a file that is too long.
constexpr qint64 kSignatureReadLimit = kSignatureBytes + 1;
// A manifest is a few lines; a larger answer is not one and is not read.
constexpr qint64 kManifestLimit = 1024 * 1024;

}  // namespace

UpdateCheck::UpdateCheck(Services services, std::function<UpdateSource()> source,
                         QString ownVersion, QString agent, TUpdata_form& window, QObject* parent)
    : QObject(parent),
      m_services(services),
      m_sourceOf(std::move(source)),
      m_ownVersion(std::move(ownVersion)),
      m_window(window),
      m_fetcher(UpdateSource{}.timeout, std::move(agent)) {}

// The override cursor belongs to the whole application and would stay if a check were destroyed
// midway.
UpdateCheck::~UpdateCheck() {
    Release();
}

void UpdateCheck::Run(Manner manner, QWidget* owner, QWidget* button) {
    if (m_running) return;
    m_running = true;
    m_manner = manner;
    m_owner = owner;
    m_button = button;
    m_manifest.clear();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    m_cursorSet = true;
    if (m_button) m_button->setEnabled(false);

    m_source = m_sourceOf();
    m_fetcher.SetTimeout(m_source.timeout);
    m_fetcher.SetPace(m_source.pace);
    m_address = m_source.ManifestAddress();
    if (!IsAllowedAddress(m_address)) {
        ServerUnavailable();
        return;
    }
    m_fetcher.FetchSize(m_address,
                        [this](const HttpFetcher::Result& result) { SizeLearned(result); });
}

// An HTTP error status such as 404 is reported as no connection here, not as an unavailable
// server.
void UpdateCheck::SizeLearned(const HttpFetcher::Result& result) {
    if (result.status == HttpFetcher::Status::Refused) return ServerUnavailable();
    // An empty manifest is as good as no answer.
    if (result.status != HttpFetcher::Status::Ok || result.size <= 0) return NoConnection();
    if (result.size > kManifestLimit) return ServerUnavailable();
    m_fetcher.FetchToMemory(m_address, result.size, [this](const HttpFetcher::Result& fetched) {
        ManifestFetched(fetched);
    });
}

void UpdateCheck::ManifestFetched(const HttpFetcher::Result& result) {
    if (result.status == HttpFetcher::Status::Refused) return ServerUnavailable();
    if (result.status != HttpFetcher::Status::Ok) return NoConnection();
    // The raw bytes are kept because the signature covers exactly these; a round trip through text
    // could change them.
    m_manifest = result.body;
    // A signature file of 70 bytes comes back as 65, and VerifyDetached turns it down for its
    // length.
    m_fetcher.FetchToMemory(
        QUrl(m_address.toString() + QStringLiteral(".sig")), kSignatureReadLimit,
        [this](const HttpFetcher::Result& signature) { SignatureFetched(signature); });
}

void UpdateCheck::SignatureFetched(const HttpFetcher::Result& result) {
    // Losing the server on the way, or a server too slow to use, is a connection failure, as
    // for the manifest itself.
    if (result.status == HttpFetcher::Status::TimedOut ||
        result.status == HttpFetcher::Status::TooSlow ||
        result.status == HttpFetcher::Status::NoAnswer)
        return NoConnection();
    // A manifest that is not the maker's is treated like a server that gives no manifest.
    if (result.status != HttpFetcher::Status::Ok ||
        !VerifyDetached(m_manifest, result.body, m_source.publicKey))
        return ServerUnavailable();
    Offer(QString::fromUtf8(m_manifest));
}

void UpdateCheck::Offer(const QString& text) {
    Release();
    const UpdateManifest manifest = ParseManifest(text);
    // Versions compare as numbers: where the locale has a decimal point, 2.10 reads as 2.1 and is
    // not newer than 2.9.
    if (!IsNewerVersion(manifest.versionLine, m_ownVersion)) {
        if (m_manner == Manner::Loud) m_services.dialogs.Tip(m_owner, kNoUpdates);
        return Finish();
    }
    if (!manifest.hasDownloadMarker) return Finish();

    const auto answer = m_services.dialogs.ShowMessage(
        m_owner, QStringLiteral("Tips"), manifest.notes, platform::MessageIcon::Information,
        platform::MessageButtons::OkCancel);
    if (answer != platform::MessageAnswer::Ok) return Finish();

    if (manifest.hasLink) {
        // Only a web page goes to the browser; anything else is not opened at all.
        if (IsWebLink(manifest.link))
            m_services.shell.OpenUrl(QUrl(manifest.link.trimmed(), QUrl::StrictMode));
        return Finish();
    }
    m_window.ShowAndDownload(m_source, manifest.DownloadList, manifest.FolderList);
    Finish();
}

void UpdateCheck::NoConnection() {
    Release();
    if (m_manner == Manner::Loud) m_services.dialogs.Tip(m_owner, kNoConnection);
    Finish();
}

// Unlike NoConnection, this shows its message whatever the manner of the check.
void UpdateCheck::ServerUnavailable() {
    Release();
    m_services.dialogs.Tip(m_owner, kServerUnavailable);
    Finish();
}

void UpdateCheck::Release() {
    // The flag and the cleared pointer let a second call do nothing; restoring twice would take
    // off a cursor set by other code.
    if (m_cursorSet) {
        QGuiApplication::restoreOverrideCursor();
        m_cursorSet = false;
    }
    if (m_button) m_button->setEnabled(true);
    m_button = nullptr;
}

void UpdateCheck::Finish() {
    // Cleared first, so that a slot on Ended can start the next Run.
    m_running = false;
    emit Ended();
}

QString DecimalVersion(const QString& version) {
    return version.section(QLatin1Char('.'), 0, 1);
}

}  // namespace update
