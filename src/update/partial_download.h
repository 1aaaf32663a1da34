#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace update {

// A file on its way in: written under a name of its own beside its download name, created new
// (never an existing file, never through a symbolic link), and given the download name only
// once it has been checked. Until then nothing unchecked carries the name the update applier
// installs; a partial download that is not committed is deleted when it goes.
class PartialDownload {
public:
    PartialDownload() = default;
    ~PartialDownload();
    PartialDownload(const PartialDownload&) = delete;
    PartialDownload& operator=(const PartialDownload&) = delete;

    // Creates the new file in `folder` (ending with '/') for the download name `name`. False
    // with `error` naming folder + name when it can not be created.
    bool Create(const QString& folder, const QString& name, QString* error);
    bool IsOpen() const { return m_file.isOpen(); }
    // Open for reading and writing while the download runs.
    QFile& File() { return m_file; }
    // Everything written so far.
    QByteArray ReadBack();
    // Renames the file to its download name, replacing an older file of that name. False with
    // `error` when that fails; the file is deleted then.
    bool Commit(QString* error);
    // Deletes the file; nothing happens once it is committed or when there is none.
    void Discard();

    // The file's own name while it is written; empty when there is none.
    const QString& PartPath() const { return m_partPath; }
    const QString& FinalPath() const { return m_finalPath; }

private:
    QFile m_file;
    QString m_partPath;
    QString m_finalPath;
};

}  // namespace update
