#pragma once

#include <QString>

namespace output {

// What the encoder is told about one job's output. Members the batch does not set keep the
// encoder's defaults: no hook, 24 bits per pixel.
struct TOutputOptions {
    QString FileName;
    // FFmpeg command-line options; a built text begins with a space.
    QString Options;
    // The encoder calls the video-input hook with every frame, so the layers get drawn.
    bool VideoHook = false;
    int HookBitsPerPixel = 24;
};

}  // namespace output
