#include "uninstall/running_program.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QLockFile>

#include "platform/single_instance.h"
#include "uninstall/uninstall_texts.h"

namespace uninstall {

namespace {

// The executable a live process runs, as the kernel names it; empty when the process is gone.
QString ExecutableOf(qint64 pid) {
    const QByteArray link = QFile::encodeName(QStringLiteral("/proc/%1/exe").arg(pid));
    char target[4096];
    const ssize_t size = ::readlink(link.constData(), target, sizeof target);
    if (size <= 0 || static_cast<size_t>(size) >= sizeof target) return {};
    QString path = QFile::decodeName(QByteArray(target, static_cast<int>(size)));
    // A program whose file was replaced while it ran still runs.
    static const QString kDeleted = QStringLiteral(" (deleted)");
    if (path.endsWith(kDeleted)) path.chop(kDeleted.size());
    return path;
}

}  // namespace

LockHolderCheck::LockHolderCheck(QString lockPath) : m_lockPath(std::move(lockPath)) {}

QString LockHolderCheck::DefaultLockPath() {
    return platform::SingleInstance::RuntimeFolder() +
           QStringLiteral("/Tessalon_Software-%1.lock").arg(getuid());
}

bool LockHolderCheck::IsRunning(const QString& installFolder) const {
    qint64 pid = 0;
    if (!QLockFile(m_lockPath).getLockInfo(&pid, nullptr, nullptr) || pid <= 0) return false;
    const QString executable = ExecutableOf(pid);
    if (executable.isEmpty()) return false;
    const QString folder = QDir(installFolder).canonicalPath();
    if (folder.isEmpty()) return false;
    return executable == folder + QLatin1Char('/') + QLatin1String(kMainProgramName);
}

}  // namespace uninstall
