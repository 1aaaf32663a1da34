#pragma once

#include <QString>
#include <functional>

namespace upgrade {

// The main program's single-instance lock of this user: held by a running copy for as long as
// its process lives.
QString MainProgramLockPath();

// Whether a live process holds the lock file `lockPath`. A lock left by a process that is gone
// does not count.
bool LockHeldByLiveProcess(const QString& lockPath);

// Lets events run for about `ms` milliseconds.
void PauseWithEvents(int ms);

// Polls `stillRunning` every `pollMs` milliseconds, letting events run meanwhile, until it
// answers false or `limitMs` have passed. True when it ended in time.
bool WaitWhile(const std::function<bool()>& stillRunning, qint64 limitMs, int pollMs = 100);

// Waits until no copy of the main program holds its lock, at most `limitMs`: the copy that
// started the applier is still ending, and a new copy started meanwhile would hand over to it.
// True when it has ended.
bool WaitForMainProgramToEnd(qint64 limitMs);

}  // namespace upgrade
