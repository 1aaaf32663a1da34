#include "cli/cli_arguments.h"

#include "platform/version.h"

namespace {

bool IsOneOf(const QStringList& arguments, std::initializer_list<QLatin1String> words) {
    for (const QString& argument : arguments)
        for (const QLatin1String& word : words)
            if (argument == word) return true;
    return false;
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
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& word = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        if (word == QLatin1String("--project") && hasValue) {
            parsed.project = arguments[++i];
        } else if (word == QLatin1String("--to-folder") && hasValue) {
            parsed.toFolder = arguments[++i];
        } else if (word == QLatin1String("--beside-input")) {
            parsed.besideInput = true;
        } else if (word == QLatin1String("--quiet")) {
            quiet = true;
        } else if (word == QLatin1String("--verbose")) {
            verbose = true;
        } else if (word.startsWith(QLatin1String("--"))) {
            error = QStringLiteral("unknown or incomplete option \"%1\"").arg(word);
            return false;
        } else {
            parsed.files.append(word);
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
        "usage: pictor-cli probe FILE...\n"
        "       pictor-cli options [--project P.json] [--to-folder DIR | --beside-input] "
        "FILE...\n"
        "       pictor-cli run --project P.json [--to-folder DIR | --beside-input] [FILE...]\n"
        "       pictor-cli --help | --version");
}

QString HelpText() {
    return UsageText() + QStringLiteral(R"(

Burns the watermark layers and effects of a Tessalon project into videos, one job at a time.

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
  --quiet           say only errors and failed jobs on the error stream
  --verbose         also show everything the video libraries say
  --help, -h        show this text
  --version         show the version

Progress, warnings and a closing summary go to the error stream; standard output holds
only the results, so scripts can read it.

Exit status: 0 every job finished, 1 some job failed, 2 a bad command line, project file
or input.
)");
}

QString VersionText() {
    return QStringLiteral("pictor-cli (Tessalon) %1")
        .arg(QLatin1String(platform::kTessalonVersion));
}
