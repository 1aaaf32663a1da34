#pragma once

#include <QString>
#include <memory>
#include <utility>

#include "media/output_settings.h"
#include "media/probed_input.h"

namespace media {

// The input of one encoder task.
struct TInputOptions {
    TInputOptions() = default;
    // Implicit, so that a file name alone is an input.
    TInputOptions(QString fileName, std::shared_ptr<const ProbedInput> probed = nullptr)
        : FileName(std::move(fileName)), Probed(std::move(probed)) {}

    QString FileName;
    // What an earlier opening of the file learnt, when the caller has it: the encoder then does
    // not open the file to probe it. Without it, or when the file has changed since, it does.
    std::shared_ptr<const ProbedInput> Probed;
};

// What the encoder is told about one task's output. Members the batch does not set keep the
// encoder's defaults: no hook, 24 bits per pixel.
struct TOutputOptions {
    QString FileName;
    // What the output is to be: codecs, rates, sizes, filters, target. The encoder plans the
    // task from these values alone.
    OutputSettings Settings;
    // The printed form of `Settings` in FFmpeg's command-line syntax, for the log and the
    // planned output; a built text begins with a space. The encoder never reads it back.
    QString Options;
    // The encoder calls the video-input hook with every frame, so the layers get drawn.
    bool VideoHook = false;
    int HookBitsPerPixel = 24;
};

// How one task, or the whole batch (TaskIndex -1), ended.
struct TTerminateInfo {
    int TaskIndex = -1;
    bool Finished = false;
    bool Error = false;
    QString Message;
    // A finished task's output that falls short of its input (the rest could not be read):
    // what is missing, empty when nothing is.
    QString Warning;
};

}  // namespace media
