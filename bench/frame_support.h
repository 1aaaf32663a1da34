#pragma once

// What the per-frame benchmarks share: a 1080p test frame, and the time of copying one frame,
// against which each reports its cost as the "x_copy" counter.

#include <benchmark/benchmark.h>

#include <QImage>
#include <algorithm>
#include <chrono>
#include <vector>

namespace frame_support {

inline constexpr int kWidth = 1920;
inline constexpr int kHeight = 1080;
inline constexpr int64_t kFrameTime = 40000;  // 25 frames a second

inline QImage SourceFrame() {
    QImage frame(kWidth, kHeight, QImage::Format_RGB32);
    for (int y = 0; y < kHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(frame.scanLine(y));
        for (int x = 0; x < kWidth; ++x) line[x] = qRgb(x & 0xFF, y & 0xFF, (x + y) & 0xFF);
    }
    return frame;
}

inline double Seconds(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline void CopyFrame(const QImage& source, QImage& target) {
    std::copy_n(source.constBits(), source.sizeInBytes(), target.bits());
}

// The median time of copying one frame's pixels into another frame.
inline double FrameCopySeconds() {
    static const double seconds = [] {
        const QImage source = SourceFrame();
        QImage target(kWidth, kHeight, QImage::Format_RGB32);
        std::vector<double> times;
        for (int i = 0; i < 51; ++i) {
            const auto start = std::chrono::steady_clock::now();
            CopyFrame(source, target);
            benchmark::DoNotOptimize(target.bits());
            times.push_back(Seconds(start));
        }
        std::nth_element(times.begin(), times.begin() + 25, times.end());
        return times[25];
    }();
    return seconds;
}

// Times `work` on a fresh copy of the test frame per iteration (the copy is not timed) and
// reports the mean as a multiple of one frame copy.
template <typename Work>
void TimePerFrame(benchmark::State& state, Work work) {
    const QImage source = SourceFrame();
    QImage frame = source;
    int64_t time = 0;
    double total = 0;
    for (auto _ : state) {
        CopyFrame(source, frame);
        const auto start = std::chrono::steady_clock::now();
        work(frame, time);
        const double seconds = Seconds(start);
        state.SetIterationTime(seconds);
        total += seconds;
        time += kFrameTime;
    }
    state.counters["x_copy"] =
        total / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations())) /
        FrameCopySeconds();
}

}  // namespace frame_support
