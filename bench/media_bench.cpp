// The job list's probe of one file: open, decode a picture, read the information text, close.

#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "media/decoder.h"

namespace {

// A 640x360, 2-second H.264 clip made once for the run.
QString GeneratedClip() {
    static QTemporaryDir folder;
    static const QString path = [] {
        const QString output = folder.filePath(QStringLiteral("probe_640x360.mp4"));
        QProcess ffmpeg;
        ffmpeg.start(QStringLiteral("ffmpeg"),
                     {"-nostdin", "-v", "error", "-y", "-f", "lavfi", "-i",
                      "testsrc=size=640x360:rate=25:duration=2", "-f", "lavfi", "-i",
                      "sine=frequency=440:duration=2", "-c:v", "libx264", "-pix_fmt", "yuv420p",
                      "-c:a", "aac", output});
        const bool made = ffmpeg.waitForFinished(-1) && ffmpeg.exitCode() == 0;
        return made ? output : QString();
    }();
    return path;
}

QString RealClip() {
    return QStringLiteral(TESSALON_SHARED_MEDIA_DIR "/bbb-480p-30s.mp4");
}

void ProbeFile(benchmark::State& state, const QString& path) {
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        state.SkipWithError("clip not available");
        return;
    }
    media::Decoder decoder;
    QImage picture;
    for (auto _ : state) {
        if (!decoder.Open(path) || !decoder.Decode() || !decoder.CopyFrame(picture)) {
            state.SkipWithError("probe failed");
            break;
        }
        benchmark::DoNotOptimize(decoder.FileInfoText());
        decoder.Close();
    }
}

void BM_ProbeGenerated640x360(benchmark::State& state) {
    ProbeFile(state, GeneratedClip());
}
BENCHMARK(BM_ProbeGenerated640x360)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ProbeBigBuckBunny480p(benchmark::State& state) {
    ProbeFile(state, RealClip());
}
BENCHMARK(BM_ProbeBigBuckBunny480p)->Unit(benchmark::kMillisecond)->UseRealTime();

// Decoding and converting pictures one after another, as the editors' playback does.
// Real time, since the codec decodes on threads of its own.
void BM_DecodeAndCopyBigBuckBunny480p(benchmark::State& state) {
    const QString path = RealClip();
    media::Decoder decoder;
    if (!QFileInfo::exists(path) || !decoder.Open(path)) {
        state.SkipWithError("clip not available");
        return;
    }
    QImage picture;
    for (auto _ : state) {
        if (!decoder.Decode()) decoder.Seek(0);
        decoder.CopyFrame(picture);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DecodeAndCopyBigBuckBunny480p)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
