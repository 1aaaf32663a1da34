#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "upgrade/update_list.h"

namespace platform {
class Dialogs;
class Shell;
}  // namespace platform

namespace upgrade {

// What one run of the applier came to.
enum class UpgradeOutcome {
    NoList,   // no Update.dat: nothing to do
    Refused,  // the list was not safe to follow: nothing was replaced, its downloads and the
              // list were deleted and the main program started again
    Failed,   // a file could not be replaced in time; every replaced file was put back
    Done,     // every file replaced, downloads and list deleted, program started
};

// Applies the update that the main program downloaded into `workingFolder`: replaces each
// listed file, cleans up and starts the main program again. Failures are shown as
// "Updating failed!" and leave the old version working. A file that could not be replaced
// keeps the list and the downloads for another try; a list that is refused outright is
// deleted with its downloads, and the main program is started again.
class UpgradeRun {
public:
    // The main program may still hold its files for a while after it starts the applier;
    // each file is retried this long.
    static constexpr qint64 kDefaultRetryLimitMs = 20000;
    // Pause between two attempts on one file.
    static constexpr int kRetryPauseMs = 50;
    // How long the applier waits at most for the main program to end before it starts.
    static constexpr qint64 kDefaultExitWaitMs = 20000;

    // Waits until the main program that started the applier has ended; true when it has.
    // Called once, before anything is replaced. The run goes on either way.
    using ExitWait = std::function<bool()>;
    // The real wait: the main program's single-instance lock, at most `limitMs`.
    static ExitWait MainProgramExitWait(qint64 limitMs = kDefaultExitWaitMs);

    UpgradeRun(const QString& workingFolder, platform::Shell& shell, platform::Dialogs& dialogs,
               qint64 retryLimitMs = kDefaultRetryLimitMs,
               ExitWait waitForExit = MainProgramExitWait());

    UpgradeOutcome Run();

private:
    void ShowFailure();
    void WaitForMainProgram();
    // Deletes a refused list and what it downloaded, then starts the main program again.
    void TakeBackRefused(const std::optional<UpdateList>& list);

    QString m_folder;
    platform::Shell& m_shell;
    platform::Dialogs& m_dialogs;
    qint64 m_retryLimitMs;
    ExitWait m_waitForExit;
};

}  // namespace upgrade
