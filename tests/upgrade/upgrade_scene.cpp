/*
 * Builds a scratch folder tree for upgrade tests and reads its state back. The constructor creates
 * both folders and sets the prefix that the other methods join relative names to, so it ends in a
 * slash. Snapshot covers the whole scratch root, so comparing maps taken before and after a step
 * also shows changes beside the program folder, though not changes of mode.
 */
#include "upgrade_scene.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

UpgradeScene::UpgradeScene() {
    // Resolves links in the temporary path, so m_folder may be spelled differently from Root().
    const QString root = QFileInfo(m_root.path()).canonicalFilePath();
    QDir(root).mkpath(QStringLiteral("app"));
    QDir(root).mkpath(QStringLiteral("outside"));
    m_folder = root + QStringLiteral("/app/");
    m_outside = root + QStringLiteral("/outside");
}

void UpgradeScene::Write(const QString& relative, const QByteArray& content, mode_t mode) {
    const QString path = m_folder + relative;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(content), content.size());
    file.close();
    // An explicit chmod gives exactly `mode`, unaffected by the umask.
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

void UpgradeScene::Link(const QString& relative, const QString& destination) {
    ASSERT_TRUE(QFile::link(destination, m_folder + relative)) << relative.toStdString();
}

QByteArray UpgradeScene::Read(const QString& relative) const {
    QFile file(m_folder + relative);
    if (!file.open(QIODevice::ReadOnly)) return QByteArrayLiteral("<unreadable>");
    return file.readAll();
}

mode_t UpgradeScene::Mode(const QString& relative) const {
    struct stat status {};
    // stat follows links, so a link yields its target's mode; 0 also means the lookup failed.
    if (::stat(QFile::encodeName(m_folder + relative).constData(), &status) != 0) return 0;
    return status.st_mode & 07777;
}

bool UpgradeScene::Exists(const QString& relative) const {
    // False for a link whose destination is missing.
    return QFileInfo::exists(m_folder + relative);
}

void UpgradeScene::WriteList(const QStringList& lines, const QByteArray& lineEnd) {
    QByteArray text;
    for (const QString& line : lines) text += line.toUtf8() + lineEnd;
    Write(QStringLiteral("Update.dat"), text);
}

QMap<QString, QByteArray> UpgradeScene::Snapshot() const {
    QMap<QString, QByteArray> entries;
    const QDir root(Root());
    QDirIterator it(Root(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        const QString name = root.relativeFilePath(entry.filePath());
        // Links must be tested first: isDir() follows them, so a link to a folder would be
        // recorded as "<folder>".
        if (entry.isSymLink()) {
            entries[name] = "-> " + QFile::encodeName(entry.symLinkTarget());
        } else if (entry.isDir()) {
            entries[name] = "<folder>";
        } else {
            QFile file(entry.filePath());
            entries[name] = file.open(QIODevice::ReadOnly) ? file.readAll() : "<unreadable>";
        }
    }
    return entries;
}
