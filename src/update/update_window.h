#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <QTimer>

#include "update/http_fetcher.h"
#include "update/update_download.h"
#include "update/update_source.h"

class QLabel;
class QProgressBar;

namespace dialogs {
class ImageButton;
}
namespace platform {
class Clock;
class Dialogs;
class Shell;
}  // namespace platform

namespace update {

// What the update window needs from the outside, so tests can stand in for each part.
struct UpdateWindowServices {
    platform::Dialogs& dialogs;
    platform::Shell& shell;
    platform::Clock& clock;
};

// "Update": downloads the files of a confirmed update with a counter and a progress bar, then
// writes "Update.dat", restarts the day counter's interval, starts the update applier and asks
// the program to end. Closing the window cancels the download, after a question once something
// has been received.
class TUpdata_form : public QDialog {
    Q_OBJECT
public:
    // `programFolder` ends with '/'; `mainProgram` is the main program's own file name, the
    // first line of the list.
    TUpdata_form(UpdateWindowServices services, QString programFolder, QString mainProgram,
                 QWidget* parent = nullptr);

    // Takes the files of a manifest, shows the window modally and centred and starts
    // downloading half a second later.
    void ShowAndDownload(const UpdateSource& source, const QStringList& downloadList,
                         const QStringList& folderList);

    const QStringList& DownloadList() const { return m_downloadList; }
    const QStringList& FolderList() const { return m_folderList; }
    bool Downloading() const { return m_startDelay.isActive() || m_download.Running(); }

    static constexpr int kStartDelayMs = 500;

signals:
    // The applier runs; the main program must end now so its files can be replaced.
    void EndProgramRequested();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void BuildControls();
    void FileStarted(int index, int count, qint64 size);
    void BlockReceived(qint64 received);
    void DownloadEnded(UpdateDownload::Outcome outcome);
    void FinishUpdate();
    // Closes without the cancel question.
    void CloseWindow();
    // Whether a close by the user may go ahead; cancels the download when it does.
    bool MayClose();
    void SetCounter(int index, int count);

    UpdateWindowServices m_services;
    QString m_programFolder;
    QString m_mainProgram;
    QStringList m_downloadList;
    QStringList m_folderList;
    QByteArray m_publicKey;
    HttpFetcher m_fetcher;
    UpdateDownload m_download;
    QTimer m_startDelay;
    qint64 m_size = 0;
    qint64 m_received = 0;
    // Large files are shown on the bar in steps of this many bytes.
    qint64 m_barUnit = 1;

    QLabel* m_counter = nullptr;
    QProgressBar* m_bar = nullptr;
    dialogs::ImageButton* m_downloadNow = nullptr;
};

}  // namespace update
