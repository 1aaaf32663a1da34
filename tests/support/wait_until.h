#pragma once

#include <QCoreApplication>
#include <QThread>
#include <chrono>

// Runs the event loop until `done` holds, with a generous upper bound that only keeps a broken
// engine from hanging the run; it says nothing about speed.
template <typename Predicate>
bool WaitUntil(Predicate done, std::chrono::seconds bound = std::chrono::seconds(20)) {
    const auto end = std::chrono::steady_clock::now() + bound;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    return true;
}
