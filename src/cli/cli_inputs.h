#pragma once

#include <QString>
#include <QStringList>

#include "cli/cli_arguments.h"
#include "cli/cli_commands.h"
#include "effects/frame_effects.h"
#include "layers/layer_list.h"
#include "output/build_output_options.h"
#include "output/output_profile_model.h"

class ConsoleLog;
class JobList;

// What the windows would hold: the layers, the effects and the output choices of the project.
struct Job {
    layers::LayerList layers;
    effects::FrameEffects effects;
    output::OutputProfileModel choices;
};

// Reads the project file into `job`; an empty path leaves the window's defaults. False, with
// the reason on the error stream, for a file it can not read or does not accept.
bool LoadProjectFile(const QString& path, Job& job, const CliContext& context);

// The jobs of the command, probed as the job list probes an added file, the libraries' lines
// about each file put under its name. False, with the reason, at the first it can not read.
bool LoadJobs(const QStringList& files, JobList& jobs, ConsoleLog& log, const CliContext& context);

output::Destination DestinationOf(const Arguments& arguments);
QString FolderOf(const Arguments& arguments, const CliContext& context);

// The video's frames per second, 0 when the file does not say.
double InputFrameRate(const QString& file);
