#include "uninstall/running_program.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include "platform/single_instance.h"
#include "uninstall/uninstall_texts.h"

namespace uninstall {

namespace {

// The executable a live process runs, as the kernel names it in `processFolder` ("/proc/<id>");
// empty when the process is gone or its link is hidden.
QString ExecutableOf(const QString& processFolder) {
    const QByteArray link = QFile::encodeName(processFolder + QStringLiteral("/exe"));
    char target[4096];
    const ssize_t size = ::readlink(link.constData(), target, sizeof target);
    if (size <= 0 || static_cast<size_t>(size) >= sizeof target) return {};
    QString path = QFile::decodeName(QByteArray(target, static_cast<int>(size)));
    // A program whose file was replaced while it ran still runs.
    static const QString kDeleted = QStringLiteral(" (deleted)");
    if (path.endsWith(kDeleted)) path.chop(kDeleted.size());
    return path;
}

QString ExecutableOf(qint64 pid) {
    return ExecutableOf(QStringLiteral("/proc/%1").arg(pid));
}

// The program path a process was started with, symlinks resolved; empty unless absolute.
QString StartedProgramOf(const QString& processFolder) {
    QFile file(processFolder + QStringLiteral("/cmdline"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray line = file.read(4096);
    const QString program = QFile::decodeName(line.left(line.indexOf('\0')));
    if (!program.startsWith(QLatin1Char('/'))) return {};
    return QFileInfo(program).canonicalFilePath();
}

// This installation's main program as the kernel names it; empty when the folder is missing.
QString MainProgramOf(const QString& installFolder) {
    const QString folder = QDir(installFolder).canonicalPath();
    if (folder.isEmpty()) return {};
    return folder + QLatin1Char('/') + QLatin1String(kMainProgramName);
}

}  // namespace

LockHolderCheck::LockHolderCheck(QString lockPath) : m_lockPath(std::move(lockPath)) {}

QString LockHolderCheck::DefaultLockPath() {
    return platform::SingleInstance::LockPath();
}

bool LockHolderCheck::IsRunning(const QString& installFolder) const {
    qint64 pid = 0;
    if (!QLockFile(m_lockPath).getLockInfo(&pid, nullptr, nullptr) || pid <= 0) return false;
    const QString executable = ExecutableOf(pid);
    if (executable.isEmpty()) return false;
    const QString program = MainProgramOf(installFolder);
    return !program.isEmpty() && executable == program;
}

ProcessTableCheck::ProcessTableCheck(QString processRoot) : m_processRoot(std::move(processRoot)) {}

bool ProcessTableCheck::IsRunning(const QString& installFolder) const {
    const QString program = MainProgramOf(installFolder);
    if (program.isEmpty()) return false;
    const QStringList ids = QDir(m_processRoot).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& id : ids) {
        bool number = false;
        id.toLongLong(&number);
        if (!number) continue;
        const QString folder = m_processRoot + QLatin1Char('/') + id;
        QString executable = ExecutableOf(folder);
        if (executable.isEmpty()) executable = StartedProgramOf(folder);
        if (executable == program) return true;
    }
    return false;
}

AnyRunningCheck::AnyRunningCheck(std::vector<const RunningProgramCheck*> checks)
    : m_checks(std::move(checks)) {}

bool AnyRunningCheck::IsRunning(const QString& installFolder) const {
    for (const RunningProgramCheck* check : m_checks) {
        if (check->IsRunning(installFolder)) return true;
    }
    return false;
}

}  // namespace uninstall
