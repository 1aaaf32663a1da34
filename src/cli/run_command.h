#pragma once

#include "cli/cli_arguments.h"
#include "cli/cli_commands.h"

class ConsoleLog;
class ErrorStream;

// pictor-cli run: the batch of the output window over the named videos that can be read (the
// others are reported and count as failed). Each output file goes to standard output as it is
// finished; progress, notes, failures and a summary go to the error stream. SIGINT, SIGTERM or
// SIGHUP stop the batch as the Stop button does; the run then ends with the signal's exit code.
int RunBatch(const Arguments& arguments, const CliContext& context, ErrorStream& errors,
             ConsoleLog& log);
