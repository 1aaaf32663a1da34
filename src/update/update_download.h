#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include "update/http_fetcher.h"
#include "update/partial_download.h"

namespace update {

// Downloads the files of a manifest into the program folder, one after the other: for each
// the size, then the body in blocks, then its detached signature from the address + ".sig".
// Before anything is fetched every address and folder line must pass the path rules and every
// target folder must exist and, links followed, lie in the program folder, so an update that
// would write outside it fetches nothing at all, nor one that names a file twice. Each body is
// written to a new file of its own beside its download name and takes that name only once its
// signature verifies; whatever else happens to it (an error, a short or long body, a bad
// signature, a cancel), it is deleted, so the download names only ever hold checked files.
// An update that does not finish deletes the files it had already fetched and verified.
class UpdateDownload : public QObject {
    Q_OBJECT
public:
    enum class Outcome {
        // Every file arrived and verified.
        Finished,
        Cancelled,
        // No size could be learned, or the server stalled.
        NoConnection,
        // A refused address, path or folder, two files for one place, a body of another size,
        // a bad signature, or a server that sends too slowly.
        DownloadError,
        // A target folder is missing, or a file could not be created or written; ErrorText()
        // says why.
        FileError,
    };
    Q_ENUM(Outcome)

    // `programFolder` ends with '/'.
    UpdateDownload(HttpFetcher& fetcher, QString programFolder, QObject* parent = nullptr);

    // `downloadList` and `folderList` pair up by index; every file must verify with the raw
    // key bytes `publicKey`.
    void Start(const QStringList& downloadList, const QStringList& folderList,
               const QByteArray& publicKey);
    // Stops after the block in progress; the part received is deleted.
    void Cancel();
    bool Running() const { return m_running; }

    // Full paths of the files fetched and verified so far, in download order; empty again once
    // a download ended without finishing.
    const QStringList& Downloaded() const { return m_downloaded; }
    const QString& ErrorText() const { return m_errorText; }

    // Deletes the files fetched and verified, when the update can not go on with them.
    void TakeBackDownloaded();

signals:
    // The file `index` (1-based) of `count` starts, announced with `size` bytes.
    void FileStarted(int index, int count, qint64 size);
    // `received` bytes of the current file are on disk.
    void BlockReceived(qint64 received);
    void Ended(update::UpdateDownload::Outcome outcome);

private:
    void NextFile();
    void SizeLearned(const HttpFetcher::Result& result);
    void BodyFetched(const HttpFetcher::Result& result);
    void SignatureFetched(const HttpFetcher::Result& result);
    void End(Outcome outcome);
    // Ends with a file error that names `text`.
    void FileFailed(const QString& text);

    HttpFetcher& m_fetcher;
    QString m_programFolder;
    QByteArray m_publicKey;
    QStringList m_addresses;
    QStringList m_targets;
    // The canonical folder and the download name of each target.
    QStringList m_folders;
    QStringList m_names;
    PartialDownload m_partial;
    QStringList m_downloaded;
    QString m_errorText;
    int m_current = -1;
    qint64 m_size = 0;
    bool m_running = false;
    bool m_cancelled = false;
};

}  // namespace update
