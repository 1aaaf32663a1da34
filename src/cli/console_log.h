#pragma once

#include <QSet>
#include <QString>

#include "cli/cli_arguments.h"
#include "media/logger.h"

class ErrorStream;

// What pictor-cli tells about the file at hand on its error stream: the video libraries'
// lines and the engine's notes, each with the file's name in front. The verbosity chooses the
// libraries' level (errors when quiet, warnings by default, all when verbose); what lies below
// it is dropped, not left to the libraries' own output. Except when verbose, a line is shown
// once per file however often it is said (the file is opened to be probed, queued and
// encoded), and a line about no file once at all.
class ConsoleLog {
public:
    ConsoleLog(Verbosity verbosity, ErrorStream& errors);

    // The file the lines that come from now on are about; empty for none. The libraries' lines
    // reach it through the event loop, in the order they were said, so a caller that sets the
    // subject as the engine's reports arrive names the right file.
    void SetSubject(const QString& file);
    // Hands over the libraries' lines still on their way, for callers without an event loop.
    void Flush();

    // One of the engine's own notes, such as a value it replaced: a warning.
    void Note(const QString& line);

private:
    void Library(const QString& line);
    void Print(const QString& line);

    const Verbosity m_verbosity;
    ErrorStream& m_errors;
    media::Logger m_logger;
    QString m_subject;
    QString m_name;             // the subject without its folder, as the lines show it
    QSet<QString> m_said;       // subject and words of each line shown
    QSet<QString> m_wordsSaid;  // the words alone
};
