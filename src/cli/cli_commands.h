#pragma once

#include <QStringList>
#include <QTextStream>

// pictor-cli: the job list, the option builder and the batch from a terminal.
//
//   pictor-cli probe FILE...
//   pictor-cli options [--project P.json] [--to-folder DIR | --beside-input] FILE...
//   pictor-cli run --project P.json [--to-folder DIR | --beside-input] [FILE...]
//   pictor-cli --help | --version
//
// Every command takes --quiet or --verbose. Standard output holds only results (JSON lines,
// output file names); messages, progress and the run's summary go to the error stream.
// Exit codes: 0 every job finished (or was described), 1 some job failed, 2 bad usage, a bad
// project file or an input that can not be read.
struct CliContext {
    QString programFolder;  // with a closing '/'; Setup.ini and the sample clip live here
    QTextStream& out;
    QTextStream& errors;
    // A terminal gets the run's progress as one line rewritten in place.
    bool errorsAreTerminal = false;
};

int RunCli(const QStringList& arguments, const CliContext& context);

inline constexpr int kExitDone = 0;
inline constexpr int kExitJobsFailed = 1;
inline constexpr int kExitUsage = 2;
