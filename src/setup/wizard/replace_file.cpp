/*
 * Replaces a file by writing a temporary one beside it and renaming that over the target. The
 * data, the permissions and the close must all succeed before the rename, so the final name never
 * shows half-written content.
 */
#include "setup/wizard/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFileInfo>
#include <cerrno>

namespace setup {

namespace {

// User and Owner flags map to the same bits; a set holding both gives the same mode as one.
mode_t ModeOf(QFile::Permissions permissions) {
    mode_t mode = 0;
    const std::pair<QFile::Permission, mode_t> bits[] = {
        {QFile::ReadOwner, S_IRUSR}, {QFile::WriteOwner, S_IWUSR}, {QFile::ExeOwner, S_IXUSR},
        {QFile::ReadGroup, S_IRGRP}, {QFile::WriteGroup, S_IWGRP}, {QFile::ExeGroup, S_IXGRP},
        {QFile::ReadOther, S_IROTH}, {QFile::WriteOther, S_IWOTH}, {QFile::ExeOther, S_IXOTH},
        {QFile::ReadUser, S_IRUSR},  {QFile::WriteUser, S_IWUSR},  {QFile::ExeUser, S_IXUSR}};
    for (const auto& [permission, bit] : bits) {
        if (permissions.testFlag(permission)) mode |= bit;
    }
    return mode;
}

bool WriteAll(int fd, const QByteArray& bytes) {
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(left));
        // A signal arriving before any byte was written is no failure, so the same bytes are tried
        // again.
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        // write may take fewer bytes than asked, so the loop carries on from where it stopped.
        data += written;
        left -= written;
    }
    return true;
}

}  // namespace

bool ReplaceFile(const QString& path, const QByteArray& bytes, QFile::Permissions permissions) {
    const QByteArray target = QFile::encodeName(path);
    // A link planted where the file goes is dropped, never followed.
    struct stat status {};
    // lstat looks at the link itself, where stat would report on its target. A path that does not
    // exist yet simply passes on.
    if (::lstat(target.constData(), &status) == 0 && S_ISLNK(status.st_mode) &&
        ::unlink(target.constData()) != 0)
        return false;

    const QFileInfo info(path);
    // mkstemp creates the file exclusively, so it can not be a planted link either.
    QByteArray temporary =
        QFile::encodeName(info.path() + QStringLiteral("/.") + info.fileName() + ".XXXXXX");
    // mkstemp fills in the X's inside `temporary`, which from here on holds the real name for the
    // rename or the cleanup. Sharing the target's folder keeps the rename within one file system.
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return false;
    // mkstemp creates the file for its owner alone, so the wanted mode is set explicitly; fchmod
    // is not narrowed by the umask.
    bool written = WriteAll(fd, bytes) && ::fchmod(fd, ModeOf(permissions)) == 0;
    // close stands first in the condition so the descriptor is released even after a failed write;
    // its own failure counts too.
    written = ::close(fd) == 0 && written;
    if (!written || ::rename(temporary.constData(), target.constData()) != 0) {
        ::unlink(temporary.constData());
        return false;
    }
    return true;
}

}  // namespace setup
