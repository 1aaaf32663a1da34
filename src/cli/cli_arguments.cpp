#include "cli/cli_arguments.h"

#include "cli/shortened_text.h"
#include "platform/version.h"
#include "project/shown_text.h"

namespace {

const QLatin1String kEndOfOptions("--");

bool IsOneOf(const QStringList& arguments, std::initializer_list<QLatin1String> words) {
    for (const QString& argument : arguments) {
        if (argument == kEndOfOptions) return false;
        for (const QLatin1String& word : words)
            if (argument == word) return true;
    }
    return false;
}

// "-" alone is a file name, as for most tools.
bool IsOption(const QString& word) {
    return word.size() > 1 && word.startsWith(QLatin1Char('-'));
}

// "auto" or a whole number from 1 to kMostJobsAtOnce; auto is 0.
bool ReadJobs(const QString& word, int& jobs) {
    if (word == QLatin1String("auto")) {
        jobs = 0;
        return true;
    }
    bool read = false;
    jobs = word.toInt(&read);
    return read && jobs >= 1 && jobs <= kMostJobsAtOnce;
}

}  // namespace

bool ParseArguments(const QStringList& arguments, Arguments& parsed, QString& error) {
    if (arguments.isEmpty()) {
        error = QStringLiteral("no command given");
        return false;
    }
    parsed.command = arguments.first();
    bool quiet = false;
    bool verbose = false;
    bool optionsEnded = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& word = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        if (optionsEnded || !IsOption(word)) {
            parsed.files.append(word);
        } else if (word == kEndOfOptions) {
            optionsEnded = true;
        } else if (word == QLatin1String("--project") && hasValue) {
            parsed.project = arguments[++i];
        } else if (word == QLatin1String("--to-folder") && hasValue) {
            parsed.toFolder = arguments[++i];
        } else if (word == QLatin1String("--beside-input")) {
            parsed.besideInput = true;
        } else if (word == QLatin1String("--quiet")) {
            quiet = true;
        } else if (word == QLatin1String("--verbose")) {
            verbose = true;
        } else if (word == QLatin1String("--resume")) {
            parsed.resume = true;
        } else if (word == QLatin1String("--json")) {
            parsed.json = true;
        } else if (word == QLatin1String("--strict")) {
            parsed.strict = true;
        } else if (word == QLatin1String("--jobs") && hasValue) {
            if (!ReadJobs(arguments[++i], parsed.jobs)) {
                error = QStringLiteral("--jobs takes a number from 1 to %1 or \"auto\", not \"%2\"")
                            .arg(kMostJobsAtOnce)
                            .arg(project::Shown(arguments[i]));
                return false;
            }
        } else {
            error = QStringLiteral("unknown or incomplete option \"%1\"").arg(project::Shown(word));
            if (!word.startsWith(kEndOfOptions))
                error += QStringLiteral(" (file names that begin with \"-\" go after \"--\")");
            return false;
        }
    }
    if (parsed.toFolder && parsed.besideInput) {
        error = QStringLiteral("--to-folder and --beside-input exclude each other");
        return false;
    }
    if (quiet && verbose) {
        error = QStringLiteral("--quiet and --verbose exclude each other");
        return false;
    }
    parsed.verbosity = quiet     ? Verbosity::kQuiet
                       : verbose ? Verbosity::kVerbose
                                 : Verbosity::kNormal;
    return true;
}

bool AsksForHelp(const QStringList& arguments) {
    return IsOneOf(arguments, {QLatin1String("--help"), QLatin1String("-h")});
}

bool AsksForVersion(const QStringList& arguments) {
    return IsOneOf(arguments, {QLatin1String("--version")});
}

QString UsageText() {
    return QStringLiteral(
        "usage: pictor-cli probe [--] FILE...\n"
        "       pictor-cli options [--project P.json] [--to-folder DIR | --beside-input] [--] "
        "FILE...\n"
        "       pictor-cli run --project P.json [--to-folder DIR | --beside-input] [--json]\n"
        "                      [--jobs N|auto] [--resume] [--strict] [--] [FILE...]\n"
        "       pictor-cli --help | --version");
}

QString HelpText() {
    return UsageText() + QStringLiteral(R"(

Burns the watermark layers and effects of a Tessalon project into videos, several jobs at a
time when the machine has the room (see --jobs).

Commands:
  probe FILE...     print what the job list learns of each video, one JSON object a line
  options FILE...   print the output file and encoder options each job would get; writes
                    nothing
  run [FILE...]     watermark the videos (the sample clip when none is named) and print
                    each output file as it is finished

Options:
  --project P.json  the layers, effects and output choices to use (run needs one)
  --to-folder DIR   write the outputs into DIR (default: the output folder of Setup.ini)
  --beside-input    write each output next to its video, as name_(new).ext
  --json            run prints each output as {"FileName": video, "OutputFile": output}, one
                    JSON object a line, so any file name reads back whole (probe and options
                    always print JSON)
  --jobs N|auto     how many jobs run side by side (1 to 64); auto (the default) runs as
                    many as the cores and the free memory hold for the largest picture
  --resume          run leaves out each job an earlier --resume run of the same project
                    into the same destination finished (same input size and time, output
                    still whole), says which, and does the others, an interrupted one
                    again; the record is .pictor-cli-finished.json in the output folder
  --strict          run ends with 1 also when a job finished with warnings: its output
                    ends short of its input, whose rest could not be read
  --quiet           say only errors and failed jobs on the error stream
  --verbose         also show everything the video libraries say
  --help, -h        show this text
  --version         show the version
  --                every word after it is a file name, even one that begins with "-"

Progress, warnings and a closing summary go to the error stream; standard output holds
only the results, so scripts can read it. A file that can not be read is named with the
reason and left out; the others are still done.

SIGINT (Ctrl+C), SIGTERM or SIGHUP stop a run as the window's Stop button does: each running
job's output is ended properly, the jobs not started do not run, the finished outputs stay,
and the summary is printed. A second signal ends the program at once.

Exit status: 0 everything was done, 1 some input could not be read or some job failed, 2 a
bad command line or project file, 130, 143 or 129 a run stopped by SIGINT, SIGTERM or SIGHUP.
)");
}

QString VersionText() {
    return QStringLiteral("pictor-cli (Tessalon) %1")
        .arg(QLatin1String(platform::kTessalonVersion));
}
