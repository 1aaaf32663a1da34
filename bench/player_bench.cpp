// The preview player at real speed: how closely the pictures follow the sound, and what one
// picture costs the video thread at 1080p.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <chrono>
#include <cstdlib>
#include <optional>

#include "media/decoder.h"
#include "player/player.h"

namespace {

QString MakeClip(const QString& name, const QStringList& arguments) {
    static QTemporaryDir folder;
    const QString output = folder.filePath(name);
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 QStringList{"-nostdin", "-v", "error", "-y"} + arguments + QStringList{output});
    const bool made = ffmpeg.waitForFinished(-1) && ffmpeg.exitCode() == 0;
    return made ? output : QString();
}

// A minute of 640x360 at 25 fps with a stereo AAC tone: long enough for drift to show.
QString SyncClip() {
    static const QString path =
        MakeClip(QStringLiteral("sync_640x360_60s.mp4"),
                 {"-f", "lavfi", "-i", "testsrc=size=640x360:rate=25:duration=60", "-f", "lavfi",
                  "-i", "sine=frequency=440:sample_rate=48000:duration=60", "-c:v", "libx264",
                  "-pix_fmt", "yuv420p", "-c:a", "aac", "-ac", "2"});
    return path;
}

// 3 s of 1080p at 25 fps with sound, as a preview of a typical camera file would be.
QString FullHdClip() {
    static const QString path =
        MakeClip(QStringLiteral("full_hd_3s.mp4"),
                 {"-f", "lavfi", "-i", "testsrc2=size=1920x1080:rate=25:duration=3", "-f", "lavfi",
                  "-i", "sine=frequency=440:sample_rate=48000:duration=3", "-c:v", "libx264",
                  "-preset", "veryfast", "-pix_fmt", "yuv420p", "-c:a", "aac", "-ac", "2"});
    return path;
}

// Counts what the user-interface thread spends handing pictures on.
class TimingSink : public media::FrameSink {
public:
    void ShowFrame(const QImage& frame, double) override {
        const auto start = std::chrono::steady_clock::now();
        m_last = frame;  // what a display widget does: keep it for its next paint
        totalUs += std::chrono::duration_cast<std::chrono::microseconds>(
                       std::chrono::steady_clock::now() - start)
                       .count();
        ++frames;
    }
    int64_t totalUs = 0;
    int64_t frames = 0;

private:
    QImage m_last;
};

// What one play of a file to its end measured.
struct Playback {
    media::PlaybackStats stats;
    int64_t maxDuringUs = 0;  // the largest A/V difference seen while it played
    bool audioMaster = false;
    double sinkMs = 0;  // mean time per frame in the sink
};

// Plays the file to its end through a player and sink of its own; nothing when it could not
// be played.
std::optional<Playback> PlayThrough(const QString& path) {
    media::Player player;
    TimingSink sink;
    player.SetFrameSink(&sink);
    bool ended = false;
    QObject::connect(&player, &media::Player::StateChanged, [&](media::Player::State state) {
        if (state == media::Player::State::End) ended = true;
    });
    if (path.isEmpty() || !player.Open(path)) return std::nullopt;
    Playback playback;
    while (!ended) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
        const media::PlaybackStats stats = player.Stats();
        if (std::abs(stats.maxAvDiffUs) > std::abs(playback.maxDuringUs))
            playback.maxDuringUs = stats.maxAvDiffUs;
        playback.audioMaster = playback.audioMaster || stats.audioDevice;
    }
    playback.stats = player.Stats();
    playback.sinkMs = sink.frames ? sink.totalUs / 1000.0 / sink.frames : 0;
    return playback;
}

void BM_PlayerAvSync60s(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const QString path = SyncClip();
    for (auto _ : state) {
        const std::optional<Playback> played = PlayThrough(path);
        if (!played) {
            state.SkipWithError("clip not available");
            return;
        }
        const media::PlaybackStats& stats = played->stats;
        const int64_t maxUs = played->maxDuringUs;
        const double frameMs = stats.frameDurationUs / 1000.0;
        state.counters["end_av_ms"] = stats.lastAvDiffUs / 1000.0;
        state.counters["end_av_frames"] = stats.lastAvDiffUs / 1000.0 / frameMs;
        state.counters["max_av_ms"] = maxUs / 1000.0;
        state.counters["max_av_frames"] = maxUs / 1000.0 / frameMs;
        state.counters["shown"] = static_cast<double>(stats.shownFrames);
        state.counters["dropped"] = static_cast<double>(stats.droppedFrames);
        state.counters["audio_master"] = played->audioMaster ? 1 : 0;
    }
}
BENCHMARK(BM_PlayerAvSync60s)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_PlayerFramePath1080p(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const QString path = FullHdClip();
    for (auto _ : state) {
        const std::optional<Playback> played = PlayThrough(path);
        if (!played) {
            state.SkipWithError("clip not available");
            return;
        }
        const media::PlaybackStats& stats = played->stats;
        const int64_t maxUs = played->maxDuringUs;
        const double decodeMs =
            stats.decodedFrames ? stats.decodeUs / 1000.0 / stats.decodedFrames : 0;
        const double presentMs =
            stats.shownFrames ? stats.presentUs / 1000.0 / stats.shownFrames : 0;
        const double sinkMs = played->sinkMs;
        state.counters["decode_ms"] = decodeMs;
        state.counters["rgb_hook_publish_ms"] = presentMs;
        state.counters["sink_ms"] = sinkMs;
        state.counters["frame_path_ms"] = decodeMs + presentMs + sinkMs;
        state.counters["frame_time_ms"] = stats.frameDurationUs / 1000.0;
        state.counters["shown"] = static_cast<double>(stats.shownFrames);
        state.counters["dropped"] = static_cast<double>(stats.droppedFrames);
        state.counters["max_av_ms"] = maxUs / 1000.0;
    }
}
BENCHMARK(BM_PlayerFramePath1080p)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The same path without the clock: decode, convert to 32 bits and hand on, as fast as it goes
// (the engine's Decoder, two decoding threads).
void BM_DecodeConvertHand1080p(benchmark::State& state) {
    const QString path = FullHdClip();
    media::Decoder decoder;
    if (path.isEmpty() || !decoder.Open(path)) {
        state.SkipWithError("clip not available");
        return;
    }
    TimingSink sink;
    QImage picture;
    for (auto _ : state) {
        if (!decoder.Decode()) {
            decoder.Seek(0);
            decoder.Decode();
        }
        decoder.CopyFrame(picture);
        sink.ShowFrame(picture, 0);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DecodeConvertHand1080p)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
