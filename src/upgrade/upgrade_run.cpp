#include "upgrade/upgrade_run.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <vector>

#include "platform/dialogs.h"
#include "platform/program_folder.h"
#include "platform/shell.h"
#include "upgrade/file_replacement.h"
#include "upgrade/program_exit.h"
#include "upgrade/shown_line.h"
#include "upgrade/update_list.h"
#include "upgrade/update_plan.h"

namespace upgrade {

namespace {

// Tries again and again, letting events run in a short pause between attempts (each attempt
// copies the whole file), until the file is replaced or the limit has passed since the first
// attempt.
bool ReplaceWithRetry(FileReplacement& replacement, qint64 limitMs) {
    QElapsedTimer sinceFirst;
    sinceFirst.start();
    for (;;) {
        if (replacement.TryReplace()) return true;
        if (sinceFirst.elapsed() > limitMs) return false;
        PauseWithEvents(UpgradeRun::kRetryPauseMs);
    }
}

}  // namespace

UpgradeRun::UpgradeRun(const QString& workingFolder, platform::Shell& shell,
                       platform::Dialogs& dialogs, qint64 retryLimitMs, ExitWait waitForExit)
    : m_folder(platform::WithTrailingSlash(workingFolder)),
      m_shell(shell),
      m_dialogs(dialogs),
      m_retryLimitMs(retryLimitMs),
      m_waitForExit(std::move(waitForExit)) {}

UpgradeRun::ExitWait UpgradeRun::MainProgramExitWait(qint64 limitMs) {
    return [limitMs] { return WaitForMainProgramToEnd(limitMs); };
}

UpgradeOutcome UpgradeRun::Run() {
    const QString listPath = m_folder + QLatin1String(kUpdateListName);
    if (!QFileInfo::exists(listPath)) return UpgradeOutcome::NoList;

    QString refusal;
    const std::optional<UpdateList> list = ReadUpdateList(listPath, &refusal);
    std::optional<UpdatePlan> plan;
    if (list) plan = PlanUpdate(*list, m_folder, &refusal);
    if (!plan) {
        qWarning("Upgrade: refused the update: %s", qUtf8Printable(refusal));
        TakeBackRefused(list);
        return UpgradeOutcome::Refused;
    }

    // Nothing locks files here, so the copies would succeed while the old program is still
    // ending and holding its single-instance lock: the program started at the end would then
    // hand over to the dying copy. One that outlasts the wait does not stop the update.
    WaitForMainProgram();

    std::vector<FileReplacement> replaced;
    replaced.reserve(static_cast<size_t>(plan->replacements.size()));
    for (const Replacement& step : plan->replacements) {
        FileReplacement replacement(step.download, step.target);
        if (!ReplaceWithRetry(replacement, m_retryLimitMs)) {
            qWarning("Upgrade: could not replace %s", qUtf8Printable(ShownLine(step.target)));
            replacement.PutBack();
            for (auto earlier = replaced.rbegin(); earlier != replaced.rend(); ++earlier)
                earlier->PutBack();
            ShowFailure();
            return UpgradeOutcome::Failed;
        }
        replaced.push_back(std::move(replacement));
    }

    // The new version is complete: what is left over can go, failures do not matter.
    for (FileReplacement& replacement : replaced) replacement.DropOriginal();
    for (const Replacement& step : plan->replacements) QFile::remove(step.download);
    QFile::remove(listPath);

    m_shell.StartProgram(m_folder + plan->program, m_folder);
    return UpgradeOutcome::Done;
}

void UpgradeRun::WaitForMainProgram() {
    if (m_waitForExit && !m_waitForExit())
        qWarning("Upgrade: the main program has not ended; going on");
}

void UpgradeRun::TakeBackRefused(const std::optional<UpdateList>& list) {
    // A list that can not be followed is of no use later either: the next download writes a
    // new one, and the main program must not stay ended.
    const RefusalCleanup cleanup = PlanRefusalCleanup(list, m_folder);
    for (const QString& download : cleanup.downloads) QFile::remove(download);
    if (!cleanup.list.isEmpty()) QFile::remove(cleanup.list);
    ShowFailure();
    if (cleanup.program.isEmpty()) return;
    WaitForMainProgram();
    m_shell.StartProgram(cleanup.program, m_folder);
}

void UpgradeRun::ShowFailure() {
    m_dialogs.ShowMessage(nullptr, QStringLiteral("Upgrade"), QStringLiteral("Updating failed!"),
                          platform::MessageIcon::Error, platform::MessageButtons::Ok);
}

}  // namespace upgrade
