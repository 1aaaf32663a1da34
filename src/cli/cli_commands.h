#pragma once

#include <QProcessEnvironment>
#include <QStringList>
#include <QTextStream>

class RawNames;

// pictor-cli: the job list, the option builder and the batch from a terminal.
//
//   pictor-cli probe [--] FILE...
//   pictor-cli options [--project P.json] [--to-folder DIR | --beside-input] [--] FILE...
//   pictor-cli run --project P.json [--to-folder DIR | --beside-input] [--json] [--] [FILE...]
//   pictor-cli status --project P.json [--to-folder DIR | --beside-input] [--] FILE...
//   pictor-cli --help | --version
//
// Every command takes --quiet or --verbose. Standard output holds only results (JSON lines,
// output file names); messages, progress and the run's summary go to the error stream. A file
// that can not be read is reported and left out; the others are still done.
struct CliContext {
    QString programFolder;  // with a closing '/'; Setup.ini and the sample clip live here
    QTextStream& out;
    QTextStream& errors;
    // A terminal gets the run's progress as one line rewritten in place.
    bool errorsAreTerminal = false;
    // The stand-ins of the words that were not UTF-8; none when every word was.
    RawNames* rawNames = nullptr;
    // Where the records of runs are kept and which part of a cluster job this is.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
};

int RunCli(const QStringList& arguments, const CliContext& context);

// Exit codes; a run stopped by a signal ends with ExitCodeOf(signal) (interrupt_watch.h).
inline constexpr int kExitDone = 0;        // everything was done (or described)
inline constexpr int kExitSomeFailed = 1;  // some input could not be read, or some job failed
inline constexpr int kExitUsage = 2;       // a bad command line or project file
