#pragma once

#include <QTemporaryDir>

#include "batch/batch_run.h"
#include "batch/job_list.h"
#include "batch_fakes.h"
#include "effects/frame_effects.h"
#include "layers/layer_list.h"
#include "media/encoder.h"
#include "output/output_profile_model.h"
#include "settings/options_model.h"
#include "support/recording_shell.h"
#include "support/scripted_dialogs.h"

// Everything a batch needs, real where it encodes and recording where it would reach outside
// (messages, the file manager, the power switch, the sound); Setup.ini in a scratch folder.
struct BatchWorld {
    QTemporaryDir program;
    settings::OptionsModel options{settings::SetupIni(program.path() + "/")};
    JobList jobs;
    layers::LayerList layers;
    effects::FrameEffects effects;
    output::OutputProfileModel choices;
    ScriptedDialogs dialogs;
    RecordingShell shell;
    RecordingPower power;
    RecordingSound sound;
    media::Encoder encoder;
    BatchRun batch{
        encoder, {jobs, layers, effects, choices, options}, {dialogs, shell, power, sound}};
};
