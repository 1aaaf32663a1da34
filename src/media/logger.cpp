#include "media/logger.h"

#include <QMetaObject>
#include <QPointer>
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

// The libraries write a line in pieces; each thread gathers its own until the line ends.
thread_local std::string t_pending;
thread_local int t_printPrefix = 1;

void Deliver(const QString& line) {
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
    if (level > AV_LOG_ERROR) {
        av_log_default_callback(component, level, format, arguments);
        return;
    }
    char piece[1024];
    av_log_format_line2(component, level, format, arguments, piece, sizeof piece, &t_printPrefix);
    t_pending += piece;
    size_t end;
    while ((end = t_pending.find('\n')) != std::string::npos) {
        const QString line =
            QString::fromUtf8(t_pending.data(), static_cast<qsizetype>(end)).trimmed();
        t_pending.erase(0, end + 1);
        if (!line.isEmpty()) Deliver(line);
    }
}

}  // namespace

Logger::Logger(QObject* parent) : QObject(parent) {
    std::lock_guard lock(g_mutex);
    g_active = this;
    av_log_set_callback(&Callback);
}

Logger::~Logger() {
    std::lock_guard lock(g_mutex);
    if (g_active != this) return;
    g_active = nullptr;
    av_log_set_callback(&av_log_default_callback);
}

}  // namespace media
