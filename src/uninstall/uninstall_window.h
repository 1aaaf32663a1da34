#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>

#include "uninstall/removal.h"

class QProgressBar;

namespace dialogs {
class ElidedLabel;
}  // namespace dialogs

namespace uninstall {

class UninstallSession;

// The status page shown while the installation is removed. Once it is first shown, a one-shot
// timer starts the session's removal; when that ends the window closes itself. Its Cancel
// button does nothing, and the user can not close it while the removal runs.
class UninstallWindow final : public QWidget, private RemovalView {
    Q_OBJECT
public:
    // Waits that long while window events run.
    using Wait = std::function<void(int milliseconds)>;

    explicit UninstallWindow(UninstallSession& session, Wait wait = WaitWithEvents,
                             QWidget* parent = nullptr);

    static void WaitWithEvents(int milliseconds);

    bool IsRemoving() const { return m_removing; }
    bool IsDone() const { return m_done; }

signals:
    void Done();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void OnStartTimer();

    void SetProgressRange(int minimum, int maximum) override;
    void SetProgress(int value) override;
    void ShowFile(const QString& path) override;
    void Pause(int milliseconds) override;

    UninstallSession& m_session;
    Wait m_wait;
    QTimer m_startTimer;
    dialogs::ElidedLabel* m_file = nullptr;
    QProgressBar* m_progress = nullptr;
    bool m_shown = false;
    bool m_removing = false;
    bool m_done = false;
};

}  // namespace uninstall
