#include "upgrade/file_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <utility>

namespace upgrade {

namespace {

QByteArray Native(const QString& path) {
    return QFile::encodeName(path);
}

void RemoveQuietly(const QString& path) {
    ::unlink(Native(path).constData());
}

// Makes a rename durable: the folder entry reaches the disk, not only the file data.
void SyncFolderOf(const QString& path) {
    const int folder =
        ::open(Native(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
    if (folder < 0) return;
    ::fsync(folder);
    ::close(folder);
}

bool WriteAll(int fd, const char* data, ssize_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(size));
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

// Copies `from` into a new file `to`, created only if it does not exist yet, with `mode`, and
// waits until the data is on disk.
bool CopyToNewFile(const QString& from, const QString& to, mode_t mode, bool keepOwner, uid_t owner,
                   gid_t group) {
    const int in = ::open(Native(from).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    const int out = ::open(Native(to).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0) {
        ::close(in);
        return false;
    }
    bool ok = true;
    static constexpr ssize_t kBlock = 1 << 20;
    QByteArray buffer(kBlock, Qt::Uninitialized);
    for (;;) {
        const ssize_t got = ::read(in, buffer.data(), kBlock);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        if (!WriteAll(out, buffer.constData(), got)) {
            ok = false;
            break;
        }
    }
    // The owner first: changing it may clear set-id bits that the mode then sets again.
    if (ok && keepOwner) {
        // Only an administrator may give a file away; otherwise it stays with the runner.
        [[maybe_unused]] const int ignored = ::fchown(out, owner, group);
    }
    ok = ok && ::fchmod(out, mode) == 0 && ::fsync(out) == 0;
    ok = ::close(out) == 0 && ok;
    ::close(in);
    if (!ok) RemoveQuietly(to);
    return ok;
}

bool CopyLink(const QString& from, const QString& to) {
    QByteArray destination(4096, '\0');
    const ssize_t size = ::readlink(Native(from).constData(), destination.data(), 4096);
    if (size <= 0 || size >= 4096) return false;
    destination.truncate(size);
    return ::symlink(destination.constData(), Native(to).constData()) == 0;
}

}  // namespace

FileReplacement::FileReplacement(QString download, QString target)
    : m_download(std::move(download)),
      m_target(std::move(target)),
      m_copy(CopyPathFor(m_target)),
      m_keptOriginal(KeptOriginalPathFor(m_target)) {}

QString FileReplacement::CopyPathFor(const QString& target) {
    return target + QStringLiteral(".upgrade-new");
}

QString FileReplacement::KeptOriginalPathFor(const QString& target) {
    return target + QStringLiteral(".upgrade-old");
}

bool FileReplacement::TryReplace() {
    if (m_replaced) return true;
    if (!m_originalKept && !KeepOriginal()) return false;
    if (!m_copyWritten && !WriteCopy()) return false;
    if (::rename(Native(m_copy).constData(), Native(m_target).constData()) != 0) return false;
    m_copyWritten = false;
    m_replaced = true;
    SyncFolderOf(m_target);
    return true;
}

bool FileReplacement::KeepOriginal() {
    struct stat link;
    if (::lstat(Native(m_target).constData(), &link) != 0) {
        if (errno != ENOENT) return false;
        // A file the update adds: it takes the download's mode.
        struct stat download;
        if (::stat(Native(m_download).constData(), &download) != 0) return false;
        m_hadOriginal = false;
        m_keepOwner = false;
        m_mode = download.st_mode & 07777;
        m_originalKept = true;
        return true;
    }
    // Only a file (or a link to one) can be replaced; anything else may still change.
    struct stat original;
    if (::stat(Native(m_target).constData(), &original) != 0 || !S_ISREG(original.st_mode))
        return false;

    // A second name for the original costs no copy and keeps it whole while the target is
    // renamed over; a left-over from an interrupted run is stale, since the target is whole.
    RemoveQuietly(m_keptOriginal);
    if (::link(Native(m_target).constData(), Native(m_keptOriginal).constData()) != 0) {
        const bool copied = S_ISLNK(link.st_mode)
                                ? CopyLink(m_target, m_keptOriginal)
                                : CopyToNewFile(m_target, m_keptOriginal, original.st_mode & 07777,
                                                true, original.st_uid, original.st_gid);
        if (!copied) return false;
    }
    m_hadOriginal = true;
    m_mode = original.st_mode & 07777;
    m_owner = original.st_uid;
    m_group = original.st_gid;
    m_keepOwner = true;
    m_originalKept = true;
    return true;
}

bool FileReplacement::WriteCopy() {
    RemoveQuietly(m_copy);
    if (!CopyToNewFile(m_download, m_copy, m_mode, m_keepOwner, m_owner, m_group)) return false;
    m_copyWritten = true;
    return true;
}

void FileReplacement::PutBack() {
    if (m_copyWritten) RemoveQuietly(m_copy);
    m_copyWritten = false;
    if (m_replaced) {
        const bool restored = m_hadOriginal ? ::rename(Native(m_keptOriginal).constData(),
                                                       Native(m_target).constData()) == 0
                                            : ::unlink(Native(m_target).constData()) == 0;
        // When the original can not go back it stays under its kept name rather than be lost.
        if (!restored) return;
        m_replaced = false;
        SyncFolderOf(m_target);
    } else if (m_originalKept && m_hadOriginal) {
        // The target was never touched, so the second name is all there is to undo.
        RemoveQuietly(m_keptOriginal);
    }
    m_originalKept = false;
}

void FileReplacement::DropOriginal() {
    if (m_originalKept && m_hadOriginal) RemoveQuietly(m_keptOriginal);
    m_originalKept = false;
}

}  // namespace upgrade
