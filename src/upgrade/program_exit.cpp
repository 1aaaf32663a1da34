/*
 * Tells from the single-instance lock file whether the main program still lives, and polls that
 * answer against a time limit while events keep running.
 */
#include "upgrade/program_exit.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLockFile>
#include <QTimer>

#include "platform/single_instance.h"

namespace upgrade {

QString MainProgramLockPath() {
    return platform::SingleInstance::LockPath();
}

bool LockHeldByLiveProcess(const QString& lockPath) {
    QLockFile lock(lockPath);
    // As the main program takes it: stale only when its process is gone.
    lock.setStaleLockTime(0);
    // Getting the lock proves that no live process had it, so it is released at once for the next
    // copy to take.
    if (lock.tryLock(0)) {
        lock.unlock();
        return false;
    }
    // Other errors, such as a folder without write permission, count as not held, so they end the
    // wait.
    return lock.error() == QLockFile::LockFailedError;
}

void PauseWithEvents(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool WaitWhile(const std::function<bool()>& stillRunning, qint64 limitMs, int pollMs) {
    QElapsedTimer waited;
    waited.start();
    while (stillRunning()) {
        // Checked after the poll, so even a limit of 0 asks once.
        if (waited.elapsed() >= limitMs) return false;
        PauseWithEvents(pollMs);
    }
    return true;
}

bool WaitForMainProgramToEnd(qint64 limitMs) {
    const QString lockPath = MainProgramLockPath();
    return WaitWhile([&lockPath] { return LockHeldByLiveProcess(lockPath); }, limitMs);
}

}  // namespace upgrade
