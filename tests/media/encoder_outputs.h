#pragma once

// Outputs of encoder tests, written in the test run's scratch folder, and their end reports.

#include <QDir>
#include <QSignalSpy>
#include <QString>

#include "media/encoder.h"
#include "support/test_clips.h"

namespace encoder_outputs {

inline QString OutputPath(const QString& name) {
    return QDir(test_clips::Folder()).filePath(name);
}

// An output `name` with `options`; `hook` asks for the video input hook.
inline media::TOutputOptions OutputOf(const QString& name, const QString& options,
                                      bool hook = false) {
    media::TOutputOptions output;
    output.FileName = OutputPath(name);
    output.Options = options;
    output.VideoHook = hook;
    output.HookBitsPerPixel = 32;
    return output;
}

// The i-th end report a spy on Encoder::TaskEnded caught.
inline media::TTerminateInfo EndAt(const QSignalSpy& spy, int i) {
    return spy.at(i).at(0).value<media::TTerminateInfo>();
}

}  // namespace encoder_outputs
