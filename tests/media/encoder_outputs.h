#pragma once

// Outputs of encoder tests, written in the test run's scratch folder, and their end reports.

#include <gtest/gtest.h>

#include <QDir>
#include <QSignalSpy>
#include <QString>

#include "media/encoder.h"
#include "media/output_from_text.h"
#include "support/test_clips.h"

namespace encoder_outputs {

inline QString OutputPath(const QString& name) {
    return QDir(test_clips::Folder()).filePath(name);
}

// The output `path` with the settings `options` write, read as a batch's printed text would
// be. A text that does not read fails the test and gives an output without a name, which the
// encoder refuses.
inline media::TOutputOptions FromText(const QString& path, const QString& options) {
    QString error;
    std::optional<media::TOutputOptions> output =
        media::OutputFromOptionText(path, options, &error);
    if (!output) {
        ADD_FAILURE() << "the option text \"" << options.toStdString()
                      << "\" does not read: " << error.toStdString();
        return {};
    }
    return *output;
}

// An output `name` with `options`; `hook` asks for the video input hook.
inline media::TOutputOptions OutputOf(const QString& name, const QString& options,
                                      bool hook = false) {
    media::TOutputOptions output = FromText(OutputPath(name), options);
    output.VideoHook = hook;
    output.HookBitsPerPixel = 32;
    return output;
}

// The i-th end report a spy on Encoder::TaskEnded caught.
inline media::TTerminateInfo EndAt(const QSignalSpy& spy, int i) {
    return spy.at(i).at(0).value<media::TTerminateInfo>();
}

}  // namespace encoder_outputs
