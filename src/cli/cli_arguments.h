#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// How much pictor-cli says on its error stream.
enum class Verbosity {
    kQuiet,    // errors and failures only
    kNormal,   // also warnings, the engine's notes, progress and the summary
    kVerbose,  // also everything else the libraries say
};

struct Arguments {
    QString command;
    QString project;
    std::optional<QString> toFolder;
    bool besideInput = false;
    Verbosity verbosity = Verbosity::kNormal;
    // run prints each output as a JSON object rather than a bare name.
    bool json = false;
    // --jobs: how many jobs run side by side; 0 for auto (from the cores and the free memory).
    int jobs = 0;
    // run leaves out the jobs an earlier run of the same project into the same destination
    // finished.
    bool resume = false;
    // --shard K/N: the part (0-based here) and the number of parts; 0 parts when not given.
    int shardIndex = 0;
    int shardCount = 0;
    // --shards N: the number of parts, this worker's index taken from the environment.
    int shards = 0;
    // --files-from: a file of input names, one a line ("-" for standard input).
    QString filesFrom;
    // run ends with 1 also when a job finished with warnings (an output short of its input).
    bool strict = false;
    QStringList files;
};

// The most jobs --jobs takes.
inline constexpr int kMostJobsAtOnce = 64;
// The most parts --shard and --shards take.
inline constexpr int kMostShards = 100000;

// Reads the command line; false with `error` for anything it does not know. A word that begins
// with "-" is an option, up to a "--": every word after it is a file name.
bool ParseArguments(const QStringList& arguments, Arguments& parsed, QString& error);

// Whether the command line asks for the help text or the version, wherever the word stands
// before a "--".
bool AsksForHelp(const QStringList& arguments);
bool AsksForVersion(const QStringList& arguments);

// The three command forms, for the error stream after a bad command line.
QString UsageText();
// The usage with every command and option explained, for --help.
QString HelpText();
// "pictor-cli (Tessalon) 4.0"
QString VersionText();
