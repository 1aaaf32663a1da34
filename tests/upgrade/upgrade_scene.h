#pragma once

#include <sys/types.h>

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A scratch program folder "app" with a sibling folder "outside" that no update may touch.
class UpgradeScene {
public:
    UpgradeScene();

    // The program folder, canonical, ending with '/'.
    QString Folder() const { return m_folder; }
    QString Outside() const { return m_outside; }
    QString Root() const { return m_root.path(); }

    // Writes a file below the program folder (folders made as needed) with `mode`.
    void Write(const QString& relative, const QByteArray& content, mode_t mode = 0644);
    void Link(const QString& relative, const QString& destination);
    QByteArray Read(const QString& relative) const;
    mode_t Mode(const QString& relative) const;
    bool Exists(const QString& relative) const;

    // Update.dat made of `lines`, each ending in `lineEnd`.
    void WriteList(const QStringList& lines, const QByteArray& lineEnd = "\r\n");

    // Everything below the scratch root: files with their contents, folders as "<folder>",
    // links as "-> destination".
    QMap<QString, QByteArray> Snapshot() const;

private:
    QTemporaryDir m_root;
    QString m_folder;
    QString m_outside;
};
