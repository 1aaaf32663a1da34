#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "batch/job_list.h"
#include "cli/cli_arguments.h"
#include "cli/cli_commands.h"
#include "output/build_output_options.h"

class ConsoleLog;

// One file named on the command line: the job the job list would make of it, or why it can not.
struct InputRead {
    QString file;
    std::unique_ptr<TList_item> item;  // null when the file can not be read
    QString problem;                   // why not: "no such file", "an empty file", ...
};

// Each file in the order given, probed as the job list probes an added file, the libraries'
// lines about it put under its name. Only regular files are opened; every other kind is told
// apart first, so a FIFO is never waited on.
std::vector<InputRead> ReadInputs(const QStringList& files, ConsoleLog& log);

// "cannot read input "FILE": reason", the name cut short when it is long.
QString RefusalOf(const InputRead& input);

output::Destination DestinationOf(const Arguments& arguments);
QString FolderOf(const Arguments& arguments, const CliContext& context);
// The folder whose record of finished jobs a run keeps: the destination, or empty when each
// output goes beside its input (each input's folder then has its own).
QString RecordFolderOf(const Arguments& arguments, const CliContext& context);
// The project file's bytes, which tell one project from another in the records; empty when it
// can not be read.
QByteArray ProjectBytes(const QString& projectFile);

// The frames per second the probe of `file`'s job found, 0 when the file does not say or is
// no job of `jobs`.
double InputFrameRate(const JobList& jobs, const QString& file);
