/*
 * Carries a signal from its handler into the Qt event loop. OnSignal records the number in g_first
 * and writes a byte to a pipe; the notifier then wakes ReadPipe, which emits Interrupted once. The
 * pipe and notifier exist before the handlers are installed, and the destructor puts the earlier
 * handlers back before it closes the pipe.
 */
#include "cli/interrupt_watch.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>

namespace {

constexpr std::array<int, 3> kSignals{SIGINT, SIGTERM, SIGHUP};

// What the handler touches: set before it is installed, read there.
volatile std::sig_atomic_t g_first = 0;
volatile std::sig_atomic_t g_writeEnd = -1;

// Only async-signal-safe calls here.
void OnSignal(int number) {
    // SIGINT followed by SIGTERM ends with 128 + 2 = 130, the code of the first.
    if (g_first != 0) _exit(ExitCodeOf(g_first));
    // The handler can interrupt code that has yet to read errno after a failed call, so write must
    // not change it.
    const int savedErrno = errno;
    g_first = number;
    const char byte = 1;
    // The pipe does not block, so a full one can not hold up the handler; the number is already in
    // g_first.
    [[maybe_unused]] const ssize_t written = ::write(g_writeEnd, &byte, 1);
    errno = savedErrno;
}

}  // namespace

InterruptWatch::InterruptWatch() {
    g_first = 0;
    if (::pipe2(m_pipe.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
        // Without a pipe the signals keep their usual effect: the program ends at once.
        m_pipe = {-1, -1};
        return;
    }
    g_writeEnd = m_pipe[1];
    m_notifier = new QSocketNotifier(m_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &InterruptWatch::ReadPipe);
    for (size_t i = 0; i < kSignals.size(); ++i) {
        if (::sigaction(kSignals[i], nullptr, &m_previous[i]) != 0 ||
            m_previous[i].sa_handler == SIG_IGN)
            continue;
        struct sigaction action {};
        action.sa_handler = &OnSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        // Stays false for a skipped signal, which the destructor then leaves alone.
        m_installed[i] = ::sigaction(kSignals[i], &action, nullptr) == 0;
    }
}

InterruptWatch::~InterruptWatch() {
    for (size_t i = 0; i < kSignals.size(); ++i)
        if (m_installed[i]) ::sigaction(kSignals[i], &m_previous[i], nullptr);
    delete m_notifier;
    g_writeEnd = -1;
    for (const int fd : m_pipe)
        if (fd >= 0) ::close(fd);
}

int InterruptWatch::Received() {
    return g_first;
}

void InterruptWatch::ReadPipe() {
    char bytes[16];
    // Empties the pipe, since the notifier fires again while bytes remain.
    while (::read(m_pipe[0], bytes, sizeof bytes) > 0) {
    }
    if (m_reported || g_first == 0) return;
    m_reported = true;
    emit Interrupted(g_first);
}

QString SignalName(int signalNumber) {
    switch (signalNumber) {
        case SIGINT:
            return QStringLiteral("SIGINT");
        case SIGTERM:
            return QStringLiteral("SIGTERM");
        case SIGHUP:
            return QStringLiteral("SIGHUP");
        default:
            return QStringLiteral("signal %1").arg(signalNumber);
    }
}
