#pragma once

#include <signal.h>

#include <QObject>
#include <QString>
#include <array>

class QSocketNotifier;

// SIGINT, SIGTERM and SIGHUP while it lives: the handler only notes the signal and writes a
// byte into a pipe; the Qt thread reads the pipe and reports Interrupted, where the batch can be
// stopped as the Stop button stops it. A second signal ends the program at once with the exit
// code of the first: the user who asks twice does not want to wait for the stop. A signal that
// was ignored when the program started (nohup) stays ignored. One watch at a time.
class InterruptWatch : public QObject {
    Q_OBJECT
public:
    InterruptWatch();
    ~InterruptWatch() override;
    InterruptWatch(const InterruptWatch&) = delete;
    InterruptWatch& operator=(const InterruptWatch&) = delete;

    // The first signal received, 0 for none yet; known even before the event loop reports it.
    static int Received();

signals:
    // Once, on the Qt thread, for the first signal.
    void Interrupted(int signalNumber);

private:
    void ReadPipe();

    std::array<int, 2> m_pipe{-1, -1};
    QSocketNotifier* m_notifier = nullptr;
    std::array<struct sigaction, 3> m_previous{};
    std::array<bool, 3> m_installed{};
    bool m_reported = false;
};

// The exit code of a program ended by the signal: 130 for SIGINT, as shells report it.
constexpr int ExitCodeOf(int signalNumber) {
    return 128 + signalNumber;
}
// "SIGINT", "SIGTERM", "SIGHUP"; the number for any other.
QString SignalName(int signalNumber);
