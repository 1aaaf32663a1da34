/*
 * Turns the words of the command line into an Arguments value and holds the texts for usage, help
 * and version. ParseArguments walks the words once, left to right, lets small readers check the
 * numeric values, and after the walk refuses options that exclude each other. The help and version
 * checks work on the raw words instead, so a caller can ask them first and answer even when the
 * rest would not parse. Whether the command exists, or has the files and project it needs, is not
 * decided here.
 */
#include "cli/cli_arguments.h"

#include "cli/shortened_text.h"
#include "platform/version.h"
#include "project/shown_text.h"

namespace {

const QLatin1String kEndOfOptions("--");

// The search ends at the first "--", so a file named "--help" behind it is not taken for the
// option.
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
        // Zero is outside the range accepted below, so a typed "0" is refused and never stands for
        // auto.
        jobs = 0;
        return true;
    }
    bool read = false;
    // On text that is no number, or one too large for an int, toInt gives 0 and sets read to
    // false. jobs is overwritten even then, so its value counts only when true comes back.
    jobs = word.toInt(&read);
    return read && jobs >= 1 && jobs <= kMostJobsAtOnce;
}

// A whole number from 1 to kMostShards.
bool ReadShardCount(const QString& word, int& count) {
    bool read = false;
    count = word.toInt(&read);
    return read && count >= 1 && count <= kMostShards;
}

// "K/N" with 1 <= K <= N; the part is kept 0-based.
bool ReadShard(const QString& word, int& index, int& count) {
    // Empty parts are kept by split, so "2/" has two parts and fails on its count, while "1/2/3"
    // has three and fails on the size.
    const QStringList parts = word.split(QLatin1Char('/'));
    bool read = false;
    if (parts.size() != 2 || !ReadShardCount(parts[1], count)) return false;
    // "3/4" gives index 2 of 4. "0/4" gives -1 and "5/4" gives 4, both out of range; text that is
    // no number also ends at -1.
    index = parts[0].toInt(&read) - 1;
    return read && index >= 0 && index < count;
}

}  // namespace

bool ParseArguments(const QStringList& arguments, Arguments& parsed, QString& error) {
    if (arguments.isEmpty()) {
        error = QStringLiteral("no command given");
        return false;
    }
    // The first word is taken as the command whatever it is, even one with a leading "-"; RunCli
    // turns away names it does not know.
    parsed.command = arguments.first();
    bool quiet = false;
    bool verbose = false;
    bool optionsEnded = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& word = arguments[i];
        // An option that needs a value but stands last matches no branch of its own and ends in
        // the last one, hence "incomplete" in that message.
        const bool hasValue = i + 1 < arguments.size();
        // optionsEnded is tested first, so a second "--" is a file name.
        if (optionsEnded || !IsOption(word)) {
            parsed.files.append(word);
        } else if (word == kEndOfOptions) {
            optionsEnded = true;
        } else if (word == QLatin1String("--project") && hasValue) {
            // Moving i on here keeps the value from being read as a word of its own. The value may
            // look like anything, even "--", and when the option is repeated the last one holds.
            parsed.project = arguments[++i];
        } else if (word == QLatin1String("--to-folder") && hasValue) {
            // An empty DIR still fills the optional, so it counts as given in the check against
            // --beside-input.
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
        } else if (word == QLatin1String("--files-from") && hasValue) {
            parsed.filesFrom = arguments[++i];
        } else if (word == QLatin1String("--shard") && hasValue) {
            // i already stands on the value after this call, so arguments[i] in the message is the
            // refused text, not the option.
            if (!ReadShard(arguments[++i], parsed.shardIndex, parsed.shardCount)) {
                error = QStringLiteral("--shard takes K/N, part K of N from 1 to N, not \"%1\"")
                            .arg(project::Shown(arguments[i]));
                return false;
            }
        } else if (word == QLatin1String("--shards") && hasValue) {
            if (!ReadShardCount(arguments[++i], parsed.shards)) {
                error = QStringLiteral("--shards takes a number from 1 to %1, not \"%2\"")
                            .arg(kMostShards)
                            .arg(project::Shown(arguments[i]));
                return false;
            }
        } else if (word == QLatin1String("--jobs") && hasValue) {
            if (!ReadJobs(arguments[++i], parsed.jobs)) {
                error = QStringLiteral("--jobs takes a number from 1 to %1 or \"auto\", not \"%2\"")
                            .arg(kMostJobsAtOnce)
                            .arg(project::Shown(arguments[i]));
                return false;
            }
        } else {
            error = QStringLiteral("unknown or incomplete option \"%1\"").arg(project::Shown(word));
            // A word like "-clip.avi" could be meant as a file and gets the hint; "--fast" does
            // not.
            if (!word.startsWith(kEndOfOptions))
                error += QStringLiteral(" (file names that begin with \"-\" go after \"--\")");
            return false;
        }
    }
    // These checks wait for the end of the loop, so the options may come in either order.
    if (parsed.toFolder && parsed.besideInput) {
        error = QStringLiteral("--to-folder and --beside-input exclude each other");
        return false;
    }
    // Zero means not given, and both readers accept only counts from 1, so even --shard 1/1 is
    // seen here as given.
    if (parsed.shardCount > 0 && parsed.shards > 0) {
        error = QStringLiteral("--shard and --shards exclude each other");
        return false;
    }
    if (quiet && verbose) {
        error = QStringLiteral("--quiet and --verbose exclude each other");
        return false;
    }
    // At most one of the two is true by now, so the order of the tests decides nothing.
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
        "                      [--jobs N|auto] [--resume] [--strict] [--shard K/N | --shards N]\n"
        "                      [--files-from LIST] [--] [FILE...]\n"
        "       pictor-cli status --project P.json [--to-folder DIR | --beside-input]\n"
        "                      [--files-from LIST] [--] FILE...\n"
        "       pictor-cli --help | --version");
}

QString HelpText() {
    // The raw text opens with a line break that ends the last usage line, and closes with one, so
    // RunCli prints it without adding another. The limit of 64 jobs is written out here, while the
    // error message takes it from kMostJobsAtOnce; a change of the constant has to be made in this
    // text too.
    return UsageText() + QStringLiteral(R"(

Burns the watermark layers and effects of a Tessalon project into videos, several jobs at a
time when the machine has the room (see --jobs).

Commands:
  probe FILE...     print what the job list learns of each video, one JSON object a line
  options FILE...   print the output file and encoder options each job would get; writes
                    nothing
  run [FILE...]     watermark the videos (the sample clip when none is named) and print
                    each output file as it is finished
  status FILE...    print how far each video's job got in the runs of the project into the
                    destination, all shards together: {"FileName", "State": "finished",
                    "begun" or "not started", "OutputFile"}, one JSON object a line; ends
                    with 0 only when every job is finished

Options:
  --project P.json  the layers, effects and output choices to use (run needs one)
  --to-folder DIR   write the outputs into DIR (default: the output folder of Setup.ini)
  --beside-input    write each output next to its video, as name_(new).ext
  --json            run prints each output as {"FileName": video, "OutputFile": output}, one
                    JSON object a line, so any file name reads back whole (probe and options
                    always print JSON)
  --jobs N|auto     how many jobs run side by side (1 to 64); auto (the default) runs as
                    many as the cores and the free memory hold for the largest picture
  --resume          run leaves out each job an earlier run of the same project into the
                    same destination finished (same input size and time, output still
                    whole), says which, and does the others, an interrupted one again
  --shard K/N       run does only the K-th of N parts of the videos (K from 1 to N); the
                    same videos make the same parts on every machine, whatever their order,
                    balanced by size, and the parts never write one output name
  --shards N        as --shard, this worker's part (from 0) taken from JOB_COMPLETION_INDEX
                    (a Kubernetes Indexed Job) or SLURM_ARRAY_TASK_ID
  --files-from LIST the videos named in LIST, one a line ("-": standard input), after FILE...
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

Inside a Slurm array task, run does the task's own part without --shard: K and N come from
SLURM_ARRAY_TASK_ID, SLURM_ARRAY_TASK_MIN and SLURM_ARRAY_TASK_COUNT (--shard 1/1 does every
video). Each run keeps the record of the jobs it began and finished in
$XDG_STATE_HOME/tessalon/runs (else ~/.local/state/tessalon/runs), one for each destination,
project and part; the output folders get no other files. Point XDG_STATE_HOME at shared
storage when the parts run on several machines.

SIGINT (Ctrl+C), SIGTERM or SIGHUP stop a run as the window's Stop button does: each running
job's output is ended properly, the jobs not started do not run, the finished outputs stay,
and the summary is printed. A second signal ends the program at once.

Exit status: 0 everything was done, 1 some input could not be read or some job failed, 2 a
bad command line or project file, 130, 143 or 129 a run stopped by SIGINT, SIGTERM or SIGHUP.
)");
}

QString VersionText() {
    // The text has no line break at its end; RunCli adds it.
    return QStringLiteral("pictor-cli (Tessalon) %1")
        .arg(QLatin1String(platform::kTessalonVersion));
}
