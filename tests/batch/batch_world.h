#pragma once

#include <QTemporaryDir>

#include "batch/batch_run.h"
#include "batch/job_list.h"
#include "effects/frame_effects.h"
#include "layers/layer_list.h"
#include "media/encoder.h"
#include "output/output_profile_model.h"
#include "settings/options_model.h"

// Everything a batch needs, real where it encodes; Setup.ini in a scratch folder. The batch
// reaches nothing outside: what it reports is what a test checks.
struct BatchWorld {
    QTemporaryDir program;
    settings::OptionsModel options{settings::SetupIni(program.path() + "/")};
    JobList jobs;
    layers::LayerList layers;
    effects::FrameEffects effects;
    output::OutputProfileModel choices;
    media::Encoder encoder;
    BatchRun batch{encoder, {jobs, layers, effects, choices, options}};
};
