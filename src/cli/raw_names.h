#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <memory>

// Command-line words that are not UTF-8, such as a file name in Latin-1. The libraries take
// file names as UTF-8, and a QString can not carry such bytes unchanged, so each of these
// names gets a stand-in: a symbolic link to it, named as the name reads with every byte that
// is not UTF-8 taken as Latin-1 ("caf\xe9.avi" reads "café.avi"), in a folder of this run
// that goes when it ends. Outputs are named after the stand-in's name.
class RawNames {
public:
    RawNames() = default;
    RawNames(const RawNames&) = delete;
    RawNames& operator=(const RawNames&) = delete;

    // The word as text: itself when it is UTF-8, else the path of its stand-in (the word
    // read as above when no stand-in can be made).
    QString Word(const QByteArray& word);

    // `path` as the user should read it: a stand-in's path is shown as the name it stands
    // for, read as above.
    QString Shown(const QString& path) const;
    // The folder an output beside input `path` goes to: its own folder, or for a stand-in one
    // that reaches the real file's folder.
    QString FolderBeside(const QString& path);
    // Whether `path` is a stand-in of this run.
    bool IsStandIn(const QString& path) const;

    // The bytes read with UTF-8 where they are UTF-8 and Latin-1 where not.
    static QString Readable(const QByteArray& bytes);

private:
    struct StandIn {
        QString link;        // the stand-in's path
        QByteArray target;   // absolute, as the system names it
        QString folderLink;  // the stand-in for the target's folder, once asked for
    };
    QString Made(const QString& name, const QByteArray& target);
    const StandIn* Of(const QString& path) const;

    std::unique_ptr<QTemporaryDir> m_folder;
    QList<StandIn> m_standIns;
};
