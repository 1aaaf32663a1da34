#include "media/output_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSysInfo>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

namespace media {

namespace {

constexpr int kBufferSize = 1 << 16;
// Bounds the search in Commit: the wanted name itself, then up to 9999 marked ones.
constexpr int kMostNames = 10000;

// Numbers the temporary files of this process.
std::atomic<quint64> g_partCount{0};

// ".pictor-HOST-PID-N.part"; earlier versions wrote ".pictor-PID-N.part".
const QRegularExpression& PartPattern() {
    static const QRegularExpression kPattern(
        QStringLiteral("^\\.pictor-(?:([A-Za-z0-9_.]+)-)?(\\d+)-\\d+\\.part$"));
    return kPattern;
}

// Also true for a process of another user (EPERM): it exists.
bool ProcessExists(qint64 pid) {
    if (pid <= 0 || pid > INT_MAX) return false;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Removes one temporary file when its writer is surely gone: its process number names no
// process (a number used again keeps the file, which is the safe way to err), and nobody holds
// its lock, which the system drops when the writer ends however it ends.
bool RemoveIfAbandoned(const QString& path, qint64 writer) {
    if (ProcessExists(writer)) return false;
    const QByteArray name = QFile::encodeName(path);
    const int fd =
        ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    bool removed = false;
    struct stat opened {};
    struct stat named {};
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::lstat(name.constData(), &named) == 0 &&
        SameFile(opened, named))
        removed = ::unlink(name.constData()) == 0;
    ::close(fd);
    return removed;
}

QByteArray Native(const QString& path) {
    return QFile::encodeName(path);
}

QString SystemError(int code) {
    return QString::fromLocal8Bit(std::strerror(code));
}

// A negative count is FreeBytesIn's failure value. 5767168 bytes read "5.5 MB free"; 1048575 stay
// below the megabyte limit and read "1023 KB free", rounded down.
QString RoomText(int64_t bytes) {
    if (bytes < 0) return QStringLiteral("unknown room");
    if (bytes >= int64_t{1} << 20)
        return QString::number(static_cast<double>(bytes) / (1 << 20), 'f', 1) +
               QStringLiteral(" MB free");
    return QString::number(bytes / 1024) + QStringLiteral(" KB free");
}

// A rename that fails instead of replacing an existing file. Where the file system has no such
// rename, a hard link, which never replaces either, then the temporary name removed.
bool RenameWithoutReplacing(const QString& from, const QString& to, int& code) {
    if (::renameat2(AT_FDCWD, Native(from).constData(), AT_FDCWD, Native(to).constData(),
                    RENAME_NOREPLACE) == 0)
        return true;
    code = errno;
    // EEXIST leaves here, which tells Commit to try another name. Only a missing RENAME_NOREPLACE,
    // reported as EINVAL or ENOSYS, goes on to the link, which reports a taken name as EEXIST too.
    if (code != EINVAL && code != ENOSYS) return false;
    if (::link(Native(from).constData(), Native(to).constData()) != 0) {
        code = errno;
        return false;
    }
    ::unlink(Native(from).constData());
    return true;
}

}  // namespace

OutputFile::~OutputFile() {
    if (m_io) {
        av_freep(&m_io->buffer);
        avio_context_free(&m_io);
    }
    if (m_fd >= 0) ::close(m_fd);
    if (!m_committed && !m_temporary.isEmpty()) ::unlink(Native(m_temporary).constData());
    if (m_lockFd >= 0) ::close(m_lockFd);
}

bool OutputFile::Create(const QString& wanted, QString& error) {
    m_wanted = wanted;
    const QFileInfo info(wanted);
    const QString folder = info.absolutePath();
    if (!QFileInfo(folder).isDir()) {
        error = QStringLiteral("Can not find the output folder %1").arg(folder);
        return false;
    }
    RemoveAbandonedParts(folder);
    // A short hidden name of its own, so an output name as long as the system allows still
    // has a temporary name: nothing else writes it, and a link placed there is refused.
    while (m_fd < 0) {
        const QString name = QStringLiteral("%1/.pictor-%2-%3-%4.part")
                                 .arg(folder, PartHost())
                                 .arg(::getpid())
                                 .arg(g_partCount.fetch_add(1));
        const QByteArray native = Native(name);
        const int fd =
            ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) {
            const int code = errno;
            error = code == ENOSPC || code == EDQUOT
                        ? QStringLiteral("The disk holding %1 is full (%2)")
                              .arg(folder, RoomText(FreeBytesIn(folder)))
                        : QStringLiteral("Cannot write in %1: %2").arg(folder, SystemError(code));
            return false;
        }
        if (fd < 0) continue;
        // Held until the file has its name. Where the file system keeps no locks the process
        // number alone guards it.
        const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        const bool lockTaken = !locked && errno == EWOULDBLOCK;
        struct stat opened {};
        struct stat named {};
        const bool stillOurs = ::fstat(fd, &opened) == 0 &&
                               ::lstat(native.constData(), &named) == 0 && SameFile(opened, named);
        if (lockTaken || !stillOurs) {
            // Taken for abandoned by a writer of another process namespace: a new name.
            ::close(fd);
            continue;
        }
        m_fd = fd;
        m_lockFd = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
        m_temporary = name;
    }
    auto* buffer = static_cast<unsigned char*>(av_malloc(kBufferSize));
    if (buffer)
        m_io = avio_alloc_context(buffer, kBufferSize, 1, this, nullptr, &WritePacket, &Seek);
    if (!m_io) {
        av_free(buffer);
        error = QStringLiteral("Out of memory");
        return false;
    }
    return true;
}

QString OutputFile::WriteError() const {
    if (m_writeErrno == 0) return {};
    const QString folder = QFileInfo(m_wanted).absolutePath();
    if (m_writeErrno == ENOSPC || m_writeErrno == EDQUOT)
        return QStringLiteral("The disk holding %1 is full (%2)")
            .arg(folder, RoomText(FreeBytesIn(folder)));
    return QStringLiteral("Cannot write %1: %2").arg(m_wanted, SystemError(m_writeErrno));
}

bool OutputFile::Commit(QString& finalName, QString& error) {
    if (m_io) avio_flush(m_io);
    if (m_writeErrno == 0 && m_fd >= 0 && ::close(m_fd) != 0) m_writeErrno = errno;
    m_fd = -1;
    if (m_writeErrno != 0 || (m_io && m_io->error < 0)) {
        error = m_writeErrno != 0 ? WriteError() : QStringLiteral("Cannot write %1").arg(m_wanted);
        return false;
    }
    for (int n = 0; n < kMostNames; ++n) {
        const QString name = n == 0 ? m_wanted : NextName(m_wanted, n);
        int code = 0;
        if (RenameWithoutReplacing(m_temporary, name, code)) {
            finalName = name;
            m_committed = true;
            if (m_lockFd >= 0) ::close(m_lockFd);
            m_lockFd = -1;
            return true;
        }
        if (code != EEXIST) {
            error = QStringLiteral("Cannot name the output %1: %2").arg(name, SystemError(code));
            return false;
        }
    }
    error = QStringLiteral("No free name for the output %1").arg(m_wanted);
    return false;
}

// The number comes from `n` alone and the one in the name is ignored: "clip_(new_7).mp4" with n =
// 2 gives "clip_(new_2).mp4".
QString OutputFile::NextName(const QString& name, int n) {
    static const QRegularExpression kMark(QStringLiteral("_\\(new(?:_\\d+)?\\)"));
    const QString file = QFileInfo(name).fileName();
    // Cut by length so the folder keeps its spelling and its slash: "out/clip.mp4" is 12
    // characters less 8, leaving "out/".
    const QString folder = name.left(name.size() - file.size());
    const QString mark = QStringLiteral("_(new_%1)").arg(n);
    QRegularExpressionMatch last;
    // The last mark is the one replaced: "a_(new)_(new_3).mp4" with n = 4 becomes
    // "a_(new)_(new_4).mp4".
    for (QRegularExpressionMatchIterator it = kMark.globalMatch(file); it.hasNext();)
        last = it.next();
    QString next = file;
    if (last.hasMatch()) {
        next.replace(last.capturedStart(), last.capturedLength(), mark);
    } else {
        const qsizetype dot = file.lastIndexOf(QLatin1Char('.'));
        // A leading dot does not start an extension: ".clip" and "clip" get the mark at the end,
        // "a.b.mp4" becomes "a.b_(new_1).mp4".
        next.insert(dot > 0 ? dot : file.size(), mark);
    }
    return folder + next;
}

int OutputFile::WritePacket(void* opaque, uint8_t* data, int size) {
    auto* self = static_cast<OutputFile*>(opaque);
    int written = 0;
    // write may take only part of the data, so the rest is offered again; a signal's interruption
    // counts as no progress, not as a failure.
    while (written < size) {
        const ssize_t n = ::write(self->m_fd, data + written, static_cast<size_t>(size - written));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            self->m_writeErrno = errno;
            return AVERROR(errno);
        }
        written += static_cast<int>(n);
    }
    return size;
}

int64_t OutputFile::Seek(void* opaque, int64_t offset, int whence) {
    auto* self = static_cast<OutputFile*>(opaque);
    // A question about the size, which must not move the file position.
    if (whence & AVSEEK_SIZE) {
        struct stat status {};
        return ::fstat(self->m_fd, &status) == 0 ? status.st_size : AVERROR(errno);
    }
    // AVSEEK_FORCE is libavformat's own flag, unknown to lseek, so it is masked out.
    const off_t at = ::lseek(self->m_fd, offset, whence & ~AVSEEK_FORCE);
    return at < 0 ? AVERROR(errno) : at;
}

const QString& PartHost() {
    static const QString kHost = [] {
        QString host = QSysInfo::machineHostName().left(32);
        for (QChar& c : host)
            if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('.')) c = '_';
        return host.isEmpty() ? QStringLiteral("host") : host;
    }();
    return kHost;
}

bool IsPartName(const QString& fileName) {
    return PartPattern().match(fileName).hasMatch();
}

int RemoveAbandonedParts(const QString& folder) {
    int removed = 0;
    QDirIterator entries(folder, {QStringLiteral(".pictor-*.part")},
                         QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    while (entries.hasNext()) {
        const QString path = entries.next();
        const QRegularExpressionMatch match = PartPattern().match(entries.fileName());
        // Another machine's writer may be at work: its number says nothing here, and a lock
        // may not reach across machines.
        const bool ours = match.captured(1).isEmpty() || match.captured(1) == PartHost();
        if (match.hasMatch() && ours && RemoveIfAbandoned(path, match.captured(2).toLongLong()))
            ++removed;
    }
    return removed;
}

int64_t FreeBytesIn(const QString& folder) {
    struct statvfs status {};
    if (::statvfs(Native(folder).constData(), &status) != 0) return -1;
    // f_bavail counts what an unprivileged process may use, in units of f_frsize: 1000 blocks of
    // 4096 give 4096000 bytes. Both are widened before multiplying.
    return static_cast<int64_t>(status.f_bavail) * static_cast<int64_t>(status.f_frsize);
}

}  // namespace media
