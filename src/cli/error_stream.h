#pragma once

#include <QString>
#include <QTextStream>

// pictor-cli's error stream: whole lines and, on a terminal, one status line kept under them
// and rewritten in place. Elsewhere (a file, a pipe) the status is never written, so logs hold
// no control characters.
class ErrorStream {
public:
    ErrorStream(QTextStream& stream, bool terminal) : m_stream(stream), m_terminal(terminal) {}
    ~ErrorStream() { ClearStatus(); }
    ErrorStream(const ErrorStream&) = delete;
    ErrorStream& operator=(const ErrorStream&) = delete;

    bool Terminal() const { return m_terminal; }

    // A line of its own, above the status line. However long a message someone hands over,
    // no line of it is written longer than kLongestMessageLine.
    void Line(const QString& text);
    // Replaces the status line; nothing when the stream is not a terminal.
    void Status(const QString& text);
    // Takes the status line away, before something else writes to the terminal.
    void ClearStatus();

private:
    QTextStream& m_stream;
    const bool m_terminal;
    QString m_status;  // what the terminal shows on its last line, empty for nothing
};
