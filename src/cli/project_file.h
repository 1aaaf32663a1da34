#pragma once

#include <QString>
#include <QtGlobal>

#include "effects/frame_effects.h"
#include "layers/layer_list.h"
#include "output/output_profile_model.h"
#include "project/project_limits.h"

class ErrorStream;

// What the windows would hold: the layers, the effects and the output choices of the project.
struct Job {
    layers::LayerList layers;
    effects::FrameEffects effects;
    output::OutputProfileModel choices;
};

// A saved project is a few kilobytes: a file larger than this is no project and is not read.

// Reads the project file into `job`; an empty path leaves the window's defaults. False, with
// the reason on the error stream, for a file it can not read or does not accept. Only a regular
// file (or a link to one) of at most project::kLargestProjectBytes bytes is read: a FIFO or a
// folder is refused without waiting on it.
bool LoadProjectFile(const QString& path, Job& job, ErrorStream& errors);
