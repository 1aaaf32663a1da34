/*
 * Decides whether a path leads to a regular file with something in it, and if not, why.
 * OpenRegularFile looks at the name, opens it and looks again at the descriptor; CheckOfStat and
 * CheckOfError turn what the system says into a FileCheck, which ProblemText puts into words.
 * CheckFile takes the same path and then closes the descriptor.
 */
#include "cli/file_check.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <cstring>

namespace {

FileCheck CheckOfStat(const struct stat& status) {
    FileCheck check;
    check.size = status.st_size;
    // The type is tested before the size, so a FIFO that reports 0 bytes counts as not regular
    // rather than empty.
    if (S_ISDIR(status.st_mode))
        check.kind = FileKind::kFolder;
    else if (!S_ISREG(status.st_mode))
        check.kind = FileKind::kNotRegular;
    else if (status.st_size == 0)
        check.kind = FileKind::kEmpty;
    else
        check.kind = FileKind::kRegular;
    return check;
}

}  // namespace

FileCheck CheckOfError(int code) {
    FileCheck check;
    switch (code) {
        case ENOENT:
        case ENOTDIR:
            check.kind = FileKind::kMissing;
            break;
        case EACCES:
        case EPERM:
            check.kind = FileKind::kNoPermission;
            break;
        default:
            check.kind = FileKind::kUnreadable;
            check.systemText = QString::fromLocal8Bit(std::strerror(code));
            // The text follows a colon within a message, hence the small first letter.
            if (!check.systemText.isEmpty()) check.systemText[0] = check.systemText[0].toLower();
            break;
    }
    return check;
}

int OpenRegularFile(const QString& path, FileCheck& check) {
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    // stat follows symbolic links, so a link is judged by its target.
    if (::stat(name.constData(), &status) != 0) {
        check = CheckOfError(errno);
        return -1;
    }
    check = CheckOfStat(status);
    if (check.kind != FileKind::kRegular) return -1;
    // Without waiting, in case a FIFO took the file's place since the look.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        check = CheckOfError(errno);
        return -1;
    }
    // The name may lead to another file since the first look; fstat describes the one really
    // opened, so the kind and size in `check` belong to the returned descriptor.
    if (::fstat(fd, &status) != 0) {
        // errno is read before close, which could overwrite it.
        check = CheckOfError(errno);
        ::close(fd);
        return -1;
    }
    check = CheckOfStat(status);
    if (check.kind != FileKind::kRegular) {
        ::close(fd);
        return -1;
    }
    // The descriptor reads as usual from here; only the opening was not to wait.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

FileCheck CheckFile(const QString& path) {
    FileCheck check;
    const int fd = OpenRegularFile(path, check);
    if (fd >= 0) ::close(fd);
    return check;
}

QString ProblemText(const FileCheck& check, const QString& expected) {
    switch (check.kind) {
        case FileKind::kRegular:
            return {};
        case FileKind::kMissing:
            return QStringLiteral("no such file");
        case FileKind::kFolder:
            return QStringLiteral("a folder, not a %1").arg(expected);
        case FileKind::kNotRegular:
            return QStringLiteral("not a regular file");
        case FileKind::kEmpty:
            return QStringLiteral("an empty file");
        case FileKind::kNoPermission:
            return QStringLiteral("no permission to read it");
        case FileKind::kUnreadable:
            break;
    }
    return check.systemText;
}
