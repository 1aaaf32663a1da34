#pragma once

#include <QString>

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

}  // namespace uninstall
