#include "cli/error_stream.h"

#include "cli/shortened_text.h"

namespace {

// Back to the start of the line, and the rest of the line cleared after the text.
constexpr char kLineStart = '\r';
constexpr const char* kClearToEnd = "\x1b[K";

}  // namespace

void ErrorStream::Line(const QString& text) {
    const QString status = m_status;
    ClearStatus();
    m_stream << WithShortLines(text) << '\n';
    if (!status.isEmpty()) Status(status);
    m_stream.flush();
}

void ErrorStream::Status(const QString& text) {
    if (!m_terminal) return;
    m_status = text;
    m_stream << kLineStart << text << kClearToEnd;
    m_stream.flush();
}

void ErrorStream::ClearStatus() {
    if (m_status.isEmpty()) return;
    m_status.clear();
    m_stream << kLineStart << kClearToEnd;
    m_stream.flush();
}
