#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

#include "update/http_fetcher.h"
#include "update/update_source.h"

class QWidget;

namespace platform {
class Dialogs;
class Shell;
}  // namespace platform

namespace update {

class TUpdata_form;

// The check for a newer version: fetches the signed manifest, compares its version with the
// program's own, shows the release notes and then either opens the manifest's web page or
// hands its files to the update window. The loud manner reports every outcome; the quiet
// one (the automatic check) stays silent unless an update is found or the server answers
// with something that is not a valid manifest.
class UpdateCheck : public QObject {
    Q_OBJECT
public:
    enum class Manner { Loud, Quiet };

    struct Services {
        platform::Dialogs& dialogs;
        platform::Shell& shell;
    };

    // `source` is asked at every check, so a changed Setup.ini applies at once. `ownVersion`
    // is the version text the manifest's first line is compared with; `agent` the program's
    // own file name.
    UpdateCheck(Services services, std::function<UpdateSource()> source, QString ownVersion,
                QString agent, TUpdata_form& window, QObject* parent = nullptr);
    ~UpdateCheck() override;

    // Starts a check with `owner` as the parent of its messages; `button` (the options
    // window's check-now button, may be null) is disabled meanwhile. A request while a check
    // runs is ignored.
    void Run(Manner manner, QWidget* owner, QWidget* button = nullptr);
    bool Running() const { return m_running; }

signals:
    // The check is over: its messages are answered and the update window, if any, is shown.
    void Ended();

private:
    void SizeLearned(const HttpFetcher::Result& result);
    void ManifestFetched(const HttpFetcher::Result& result);
    void SignatureFetched(const HttpFetcher::Result& result);
    void Offer(const QString& text);
    // Restores the cursor and the button; the network part is over.
    void Release();
    void NoConnection();
    void ServerUnavailable();
    void Finish();

    Services m_services;
    std::function<UpdateSource()> m_sourceOf;
    QString m_ownVersion;
    TUpdata_form& m_window;
    HttpFetcher m_fetcher;

    bool m_running = false;
    bool m_cursorSet = false;
    Manner m_manner = Manner::Quiet;
    UpdateSource m_source;
    QUrl m_address;
    QByteArray m_manifest;
    QPointer<QWidget> m_owner;
    QPointer<QWidget> m_button;
};

// The program's version as the decimal number the manifest's first line is compared with:
// its first two parts ("4.0" for "4.0.1").
QString DecimalVersion(const QString& version);

}  // namespace update
