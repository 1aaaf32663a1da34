#pragma once

#include "cli/cli_arguments.h"
#include "cli/cli_commands.h"

class ConsoleLog;
class ErrorStream;

// pictor-cli run: the batch of the output window over the named videos. Each output file goes
// to standard output as it is finished; progress, notes, failures and a summary go to the
// error stream.
int RunBatch(const Arguments& arguments, const CliContext& context, ErrorStream& errors,
             ConsoleLog& log);
