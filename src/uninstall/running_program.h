#pragma once

#include <QString>
#include <vector>

namespace uninstall {

// Tells whether the main program of an installation is running, so its files are not pulled
// from under it.
class RunningProgramCheck {
public:
    virtual ~RunningProgramCheck() = default;
    // `installFolder` ends with '/'.
    virtual bool IsRunning(const QString& installFolder) const = 0;
};

// Reads the main program's single-instance lock: it runs when the lock's process is alive and
// is this installation's "Pictor". A lock left by a crashed copy, or held by a copy installed
// elsewhere, does not count.
class LockHolderCheck final : public RunningProgramCheck {
public:
    explicit LockHolderCheck(QString lockPath = DefaultLockPath());

    // The lock file platform::SingleInstance takes for the key "Tessalon_Software".
    static QString DefaultLockPath();

    bool IsRunning(const QString& installFolder) const override;

private:
    QString m_lockPath;
};

// Looks through the process table for a process, of any user, that runs this installation's
// "Pictor". Where the kernel hides another user's executable link, the program path the process
// was started with stands in for it.
class ProcessTableCheck final : public RunningProgramCheck {
public:
    // `processRoot` holds one folder per process id, as /proc does.
    explicit ProcessTableCheck(QString processRoot = QStringLiteral("/proc"));

    bool IsRunning(const QString& installFolder) const override;

private:
    QString m_processRoot;
};

// Running when any of `checks` (not owned; they must outlive this) says so.
class AnyRunningCheck final : public RunningProgramCheck {
public:
    explicit AnyRunningCheck(std::vector<const RunningProgramCheck*> checks);

    bool IsRunning(const QString& installFolder) const override;

private:
    std::vector<const RunningProgramCheck*> m_checks;
};

}  // namespace uninstall
