/*
 * Carries library log calls from whichever thread makes them to the active logger's thread. The
 * callback filters by level through atomics, gathers whole lines per thread and posts each one as
 * a queued call. The mutex guards which logger is active, so creation, destruction and posting
 * take turns.
 */
#include "media/logger.h"

#include <QMetaObject>
#include <QPointer>
#include <atomic>
#include <cstdarg>
#include <mutex>
#include <string>

extern "C" {
#include <libavutil/log.h>
}

namespace media {

namespace {

std::mutex g_mutex;
Logger* g_active = nullptr;
// The active logger's choices, read by the callback on any thread without the lock.
std::atomic<int> g_collected{AV_LOG_ERROR};
std::atomic<bool> g_dropOthers{false};

// The libraries write a line in pieces; each thread gathers its own until the line ends.
thread_local std::string t_pending;
// Formatter state that says whether the next piece begins a line and gets a prefix; it is per
// thread to stay in step with t_pending.
thread_local int t_printPrefix = 1;

int LibraryLevel(Logger::Level level) {
    switch (level) {
        case Logger::Level::kError:
            return AV_LOG_ERROR;
        case Logger::Level::kWarning:
            return AV_LOG_WARNING;
        case Logger::Level::kInfo:
            return AV_LOG_INFO;
        case Logger::Level::kVerbose:
            return AV_LOG_VERBOSE;
        case Logger::Level::kDebug:
            return AV_LOG_DEBUG;
    }
    return AV_LOG_ERROR;
}

void Deliver(const QString& line) {
    // Held until the call is posted, so the destructor can not retire the logger halfway. Being
    // queued, the signal is not emitted under this lock.
    std::lock_guard lock(g_mutex);
    if (!g_active) return;
    QPointer<Logger> target(g_active);
    QMetaObject::invokeMethod(
        g_active,
        [target, line] {
            if (target) emit target->Message(line);
        },
        Qt::QueuedConnection);
}

void Callback(void* component, int level, const char* format, va_list arguments) {
    // In the libraries' scale a larger number is less severe.
    if (level > g_collected.load(std::memory_order_relaxed)) {
        if (!g_dropOthers.load(std::memory_order_relaxed))
            av_log_default_callback(component, level, format, arguments);
        return;
    }
    char piece[1024];
    av_log_format_line2(component, level, format, arguments, piece, sizeof piece, &t_printPrefix);
    t_pending += piece;
    size_t end;
    // One piece may end several lines or none; an unfinished rest waits for this thread's next
    // call.
    while ((end = t_pending.find('\n')) != std::string::npos) {
        const QString line =
            QString::fromUtf8(t_pending.data(), static_cast<qsizetype>(end)).trimmed();
        t_pending.erase(0, end + 1);
        if (!line.isEmpty()) Deliver(line);
    }
}

}  // namespace

Logger::Logger(QObject* parent) : Logger(Level::kError, Others::kToLibraryOutput, parent) {}

Logger::Logger(Level collected, Others others, QObject* parent) : QObject(parent) {
    std::lock_guard lock(g_mutex);
    g_active = this;
    g_collected = LibraryLevel(collected);
    g_dropOthers = others == Others::kDropped;
    av_log_set_callback(&Callback);
}

Logger::~Logger() {
    std::lock_guard lock(g_mutex);
    // A newer logger has taken over, and its callback must stay installed.
    if (g_active != this) return;
    g_active = nullptr;
    av_log_set_callback(&av_log_default_callback);
}

}  // namespace media
