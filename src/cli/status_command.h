#pragma once

#include "cli/cli_arguments.h"
#include "cli/cli_commands.h"

class ErrorStream;

// status: how far each input's job got in the runs of the project into the destination, all
// parts of a split run together: one JSON object a line, and the counts on the error stream.
// Ends with kExitDone when every job is finished.
int ShowStatus(const Arguments& arguments, const CliContext& context, ErrorStream& errors);
