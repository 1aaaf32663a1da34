#include "cli/console_log.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QRegularExpression>

#include "cli/error_stream.h"

namespace {

media::Logger::Level LevelFor(Verbosity verbosity) {
    switch (verbosity) {
        case Verbosity::kQuiet:
            return media::Logger::Level::kError;
        case Verbosity::kNormal:
            return media::Logger::Level::kWarning;
        case Verbosity::kVerbose:
            break;
    }
    // The libraries' debug level is for their own developers: it says something per packet.
    return media::Logger::Level::kVerbose;
}

}  // namespace

ConsoleLog::ConsoleLog(Verbosity verbosity, ErrorStream& errors)
    : m_verbosity(verbosity),
      m_errors(errors),
      m_logger(LevelFor(verbosity), media::Logger::Others::kDropped) {
    QObject::connect(&m_logger, &media::Logger::Message,
                     [this](const QString& line) { Library(line); });
}

void ConsoleLog::SetSubject(const QString& file) {
    m_subject = file;
    m_name = file.isEmpty() ? QString() : QFileInfo(file).fileName();
}

void ConsoleLog::Flush() {
    // Delivers just the queued calls addressed to m_logger; other pending events stay queued.
    QCoreApplication::sendPostedEvents(&m_logger, QEvent::MetaCall);
}

void ConsoleLog::Note(const QString& line) {
    if (m_verbosity == Verbosity::kQuiet) return;
    // The engine names the input in front of some notes; the name in front of every line says
    // it already.
    const QString own = m_subject + QStringLiteral(": ");
    Print(!m_subject.isEmpty() && line.startsWith(own) ? line.mid(own.size()) : line);
}

void ConsoleLog::Library(const QString& line) {
    if (m_verbosity != Verbosity::kVerbose) {
        // Each opening of a file, and each of a codec's threads, has its own context address.
        static const QRegularExpression kAddress(QStringLiteral(" @ 0x[0-9a-fA-F]+"));
        const QString words = QString(line).remove(kAddress);
        // Without a subject the words alone decide: a line already shown under some file's name is
        // not repeated without one.
        if (m_subject.isEmpty() && m_wordsSaid.contains(words)) return;
        // The whole path is in the key, so a/x.mp4 and b/x.mp4 each get their line.
        const QString key = m_subject + QLatin1Char('\n') + words;
        if (m_said.contains(key)) return;
        m_said.insert(key);
        m_wordsSaid.insert(words);
    }
    Print(line);
}

void ConsoleLog::Print(const QString& line) {
    m_errors.Line(m_name.isEmpty() ? line : m_name + QStringLiteral(": ") + line);
}
