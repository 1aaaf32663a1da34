#pragma once

// What the benchmarks of the program's windows share: a scratch folder for the clips they
// make, clips made with the ffmpeg tool, dialogs that never stop a run, and the timing of
// steps as shares of a frame's time.

#include <benchmark/benchmark.h>

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdint>

#include "platform/dialogs.h"

namespace window_bench {

// A frame's time at 25 frames a second: below 1 "x_frame_time", a step keeps up.
inline constexpr double kFrameSeconds = 0.040;

inline QTemporaryDir& Folder() {
    static QTemporaryDir folder;
    return folder;
}

// A clip made in the scratch folder from a lavfi `source` with the given codec options; empty
// when the ffmpeg tool failed.
inline QString MakeClip(const QString& name, const QString& source, const QStringList& codec) {
    const QString output = Folder().filePath(name);
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 QStringList{"-nostdin", "-v", "error", "-y", "-f", "lavfi", "-i", source} + codec +
                     QStringList{"-pix_fmt", "yuv420p", output});
    const bool made = ffmpeg.waitForFinished(-1) && ffmpeg.exitCode() == 0;
    return made ? output : QString();
}

// No message box may stop a benchmark; an open error shows up as a frame that never came.
class SilentDialogs final : public platform::Dialogs {
public:
    platform::MessageAnswer ShowMessage(QWidget*, const QString&, const QString&,
                                        platform::MessageIcon, platform::MessageButtons) override {
        return platform::MessageAnswer::Ok;
    }
    QStringList ChooseOpenFiles(QWidget*, const platform::OpenFilesRequest&) override { return {}; }
    QString ChooseFolder(QWidget*, const QString&, const QString&) override { return {}; }
};

inline double Seconds(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Times `step` per iteration and reports the mean and the worst as shares of a frame's time.
template <typename Step>
void TimeSteps(benchmark::State& state, Step step) {
    double total = 0;
    double worst = 0;
    int64_t index = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        step(index++);
        const double seconds = Seconds(start);
        state.SetIterationTime(seconds);
        total += seconds;
        worst = std::max(worst, seconds);
    }
    const double mean = index > 0 ? total / static_cast<double>(index) : 0;
    state.counters["x_frame_time"] = mean / kFrameSeconds;
    state.counters["worst_x_frame_time"] = worst / kFrameSeconds;
}

}  // namespace window_bench
