/*
 * Shows the removal and also sets it going. The first show starts a one-shot timer; when it fires,
 * OnStartTimer() calls the session's Remove(), which reports back through SetProgressRange(),
 * SetProgress(), ShowFile() and Pause() before it returns. Pause() hands over to the wait function
 * given to the constructor, so window events can run in the middle of a removal. For that reason
 * m_removing makes closeEvent() refuse until Remove() is back, after which the window closes
 * itself.
 */
#include "uninstall/uninstall_window.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/elided_label.h"
#include "uninstall/uninstall_session.h"
#include "uninstall/uninstall_texts.h"

namespace uninstall {

namespace {

constexpr int kWidth = 500;
constexpr int kHeight = 300;

QLabel* MakeLabel(const char* text, const char* name, QWidget* parent) {
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

QFrame* MakeRule(QWidget* parent) {
    auto* rule = new QFrame(parent);
    rule->setObjectName(QStringLiteral("Rule"));
    rule->setFrameShape(QFrame::HLine);
    // A plain frame draws its line in the foreground colour, which the theme sets for QFrame#Rule.
    rule->setFrameShadow(QFrame::Plain);
    return rule;
}

// The heading band at the top, as the installer's pages have it.
QFrame* MakeBand(QWidget* parent) {
    auto* band = new QFrame(parent);
    band->setObjectName(QStringLiteral("Band"));
    band->setFixedHeight(64);
    QLabel* heading = MakeLabel(kStatusHeading, "StatusHeading", band);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    auto* layout = new QVBoxLayout(band);
    layout->setContentsMargins(20, 10, 20, 10);
    layout->setSpacing(4);
    layout->addWidget(heading);
    QLabel* note = MakeLabel(kStatusNote, "StatusNote", band);
    note->setIndent(16);
    layout->addWidget(note);
    return band;
}

}  // namespace

UninstallWindow::UninstallWindow(UninstallSession& session, Wait wait, QWidget* parent)
    : QWidget(parent), m_session(session), m_wait(std::move(wait)) {
    setWindowTitle(QString::fromLatin1(kCaption));
    setFixedSize(kWidth, kHeight);

    m_file = new dialogs::ElidedLabel(this);
    m_file->setObjectName(QStringLiteral("FileLabel"));
    // The folder is shown until the first file line of the log replaces it through ShowFile().
    m_file->setText(session.InstallFolder());
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("ProgressBar"));
    m_progress->setTextVisible(false);
    m_progress->setFixedHeight(20);
    // It stays, as the page always had it, but has nothing to cancel: a half-removed
    // installation would be worse than a finished removal.
    auto* cancel = new QPushButton(QString::fromLatin1(kCancel), this);
    cancel->setObjectName(QStringLiteral("Cancel"));
    cancel->setFixedSize(88, 28);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(40, 20, 40, 0);
    body->setSpacing(8);
    body->addWidget(MakeLabel(kStatusAction, "StatusAction", this));
    body->addWidget(m_file);
    body->addWidget(m_progress);
    body->addStretch();

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(20, 10, 20, 14);
    buttons->addStretch();
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(MakeBand(this));
    // The stretch of 1 gives the body all spare height, which keeps the rule and the buttons at
    // the bottom.
    layout->addLayout(body, 1);
    layout->addWidget(MakeRule(this));
    layout->addLayout(buttons);

    m_startTimer.setSingleShot(true);
    m_startTimer.setInterval(kStartDelayMs);
    connect(&m_startTimer, &QTimer::timeout, this, &UninstallWindow::OnStartTimer);
}

void UninstallWindow::WaitWithEvents(int milliseconds) {
    QEventLoop loop;
    // The loop is the timer's context object, and quitting it ends exec() below; until then events
    // are handled as usual, so other slots can run inside this call.
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

void UninstallWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A window hidden and shown again gets another show event, which must not start a second
    // removal.
    if (m_shown) return;
    m_shown = true;
    m_startTimer.start();
}

void UninstallWindow::closeEvent(QCloseEvent* event) {
    // Stopping half way would leave a broken installation behind.
    if (m_removing) {
        event->ignore();
        return;
    }
    // Closed before the timer fires, the window leaves the installation untouched.
    m_startTimer.stop();
    event->accept();
}

void UninstallWindow::OnStartTimer() {
    m_startTimer.stop();
    // Set before Remove(), since a click on the close button can arrive during its pauses.
    m_removing = true;
    m_session.Remove(*this, this);
    // Cleared before close(), or closeEvent() would ignore that call too and the window would stay
    // open.
    m_removing = false;
    m_done = true;
    emit Done();
    close();
}

void UninstallWindow::SetProgressRange(int minimum, int maximum) {
    // A log of one line asks for the range 1 to 0, which becomes 1 to 1 here.
    m_progress->setRange(minimum, std::max(minimum, maximum));
}

void UninstallWindow::SetProgress(int value) {
    // QProgressBar ignores a value outside its range, so the opening 0, below the minimum of 1, is
    // shown by a reset to no progress.
    if (value < m_progress->minimum())
        m_progress->reset();
    else
        m_progress->setValue(value);
}

void UninstallWindow::ShowFile(const QString& path) {
    m_file->setText(path);
}

void UninstallWindow::Pause(int milliseconds) {
    m_wait(milliseconds);
}

}  // namespace uninstall
