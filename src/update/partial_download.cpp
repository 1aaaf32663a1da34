/*
 * Stores a download under a random hidden name in its target folder and gives it the real name on
 * Commit. A non-empty m_partPath means that this object still has a file on disk to rename or
 * delete: Create sets it, Commit and Discard clear it. Create and the destructor call Discard
 * first, so an uncommitted file is not left behind.
 */
#include "update/partial_download.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>

namespace update {

namespace {

constexpr int kNameAttempts = 16;

QByteArray Native(const QString& path) {
    return QFile::encodeName(path);
}

QString SystemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

}  // namespace

PartialDownload::~PartialDownload() {
    Discard();
}

bool PartialDownload::Create(const QString& folder, const QString& name, QString* error) {
    Discard();
    m_finalPath = folder + name;
    // Starting at EEXIST lets the loop begin. A new random name is tried only after a clash; an
    // error such as EACCES ends the loop at once.
    int lastError = EEXIST;
    for (int attempt = 0; attempt < kNameAttempts && lastError == EEXIST; ++attempt) {
        // Staying in the same folder lets rename() work, which fails across file systems.
        const QString part =
            folder + QLatin1Char('.') + name +
            QStringLiteral(".part-%1")
                .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
        // A new file only: whatever already has the name, a link included, is left alone.
        const int fd = ::open(Native(part).constData(),
                              O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) {
            lastError = errno;
            continue;
        }
        if (!m_file.open(fd, QIODevice::ReadWrite, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            ::unlink(Native(part).constData());
            lastError = EIO;
            break;
        }
        m_partPath = part;
        return true;
    }
    if (error) {
        *error = QStringLiteral("Cannot create file \"%1\". %2")
                     .arg(QDir::toNativeSeparators(m_finalPath), SystemError(lastError));
    }
    return false;
}

// An empty result stands for a failure as well as for an empty file.
QByteArray PartialDownload::ReadBack() {
    if (!m_file.isOpen() || !m_file.flush() || !m_file.seek(0)) return {};
    return m_file.readAll();
}

bool PartialDownload::Commit(QString* error) {
    if (m_partPath.isEmpty()) return false;
    int failure = 0;
    // The data is synced before the rename, so that a crash does not leave the final name on a
    // half-written file. If errno is 0, EIO keeps failure non-zero, since zero leads on to the
    // rename.
    if (!m_file.flush() || ::fsync(m_file.handle()) != 0) failure = errno != 0 ? errno : EIO;
    m_file.close();
    // rename() replaces an older file of the download name in one step, and a link of that
    // name itself rather than what it points to.
    if (failure == 0) {
        if (::rename(Native(m_partPath).constData(), Native(m_finalPath).constData()) == 0) {
            m_partPath.clear();
            return true;
        }
        failure = errno;
    }
    if (error) {
        *error = QStringLiteral("Cannot write file \"%1\". %2")
                     .arg(QDir::toNativeSeparators(m_finalPath), SystemError(failure));
    }
    Discard();
    return false;
}

void PartialDownload::Discard() {
    if (m_file.isOpen()) m_file.close();
    if (m_partPath.isEmpty()) return;
    ::unlink(Native(m_partPath).constData());
    m_partPath.clear();
}

}  // namespace update
