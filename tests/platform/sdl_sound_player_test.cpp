#include "platform/sdl_sound_player.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QtEndian>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>

#include "support/table_rows.h"
#include "support/wait_until.h"

// Everything here plays through SDL's "dummy" driver, which consumes samples at the real rate
// without any sound device.
namespace {

void AppendLe16(QByteArray& bytes, quint16 value) {
    char raw[2];
    qToLittleEndian(value, raw);
    bytes.append(raw, 2);
}

void AppendLe32(QByteArray& bytes, quint32 value) {
    char raw[4];
    qToLittleEndian(value, raw);
    bytes.append(raw, 4);
}

// A 16-bit PCM WAV file of a 440 Hz tone.
QByteArray ToneWav(double seconds, int sampleRate = 22050, int channels = 1) {
    const int frames = static_cast<int>(seconds * sampleRate);
    const quint32 dataSize = static_cast<quint32>(frames * channels * 2);
    QByteArray wav("RIFF");
    AppendLe32(wav, 36 + dataSize);
    wav.append("WAVEfmt ");
    AppendLe32(wav, 16);
    AppendLe16(wav, 1);  // PCM
    AppendLe16(wav, static_cast<quint16>(channels));
    AppendLe32(wav, static_cast<quint32>(sampleRate));
    AppendLe32(wav, static_cast<quint32>(sampleRate * channels * 2));
    AppendLe16(wav, static_cast<quint16>(channels * 2));
    AppendLe16(wav, 16);
    wav.append("data");
    AppendLe32(wav, dataSize);
    for (int i = 0; i < frames; ++i) {
        const auto sample =
            static_cast<qint16>(std::lround(8000 * std::sin(2 * M_PI * 440.0 * i / sampleRate)));
        for (int c = 0; c < channels; ++c) AppendLe16(wav, static_cast<quint16>(sample));
    }
    return wav;
}

struct WavFormat {
    int format, channels, sampleRate, bitsPerSample;
    quint32 dataBytes;
};

// The fmt and data chunks of a RIFF WAVE file, whatever other chunks it holds.
std::optional<WavFormat> ReadWavFormat(const QByteArray& wav) {
    if (wav.size() < 12 || !wav.startsWith("RIFF") || wav.mid(8, 4) != "WAVE") return {};
    std::optional<WavFormat> found;
    bool haveData = false;
    WavFormat format{};
    qsizetype at = 12;
    while (at + 8 <= wav.size()) {
        const QByteArray id = wav.mid(at, 4);
        const quint32 size = qFromLittleEndian<quint32>(wav.constData() + at + 4);
        const char* body = wav.constData() + at + 8;
        if (id == "fmt " && size >= 16 && at + 8 + 16 <= wav.size()) {
            format.format = qFromLittleEndian<quint16>(body);
            format.channels = qFromLittleEndian<quint16>(body + 2);
            format.sampleRate = static_cast<int>(qFromLittleEndian<quint32>(body + 4));
            format.bitsPerSample = qFromLittleEndian<quint16>(body + 14);
            found = format;
        } else if (id == "data") {
            format.dataBytes = size;
            haveData = true;
        }
        at += 8 + size + (size & 1);
    }
    if (!found || !haveData) return {};
    found->dataBytes = format.dataBytes;
    return found;
}

// Stands in for a slow device: holds the worker before each opening until let go, or until the
// player goes (bounded, so that a broken player can not hang the run).
class HeldOpening {
public:
    platform::SdlSoundPlayer::BeforeOpen Hook() {
        return [this](const QString& wavFile, std::stop_token stop) {
            std::unique_lock lock(m_mutex);
            m_files.append(wavFile);
            m_holding = true;
            m_changed.wait_for(lock, stop, std::chrono::seconds(20), [this] { return m_released; });
            m_holding = false;
            m_sawStop = stop.stop_requested();
        };
    }

    void Release() {
        {
            std::lock_guard lock(m_mutex);
            m_released = true;
        }
        m_changed.notify_all();
    }

    bool Holding() const {
        std::lock_guard lock(m_mutex);
        return m_holding;
    }
    bool SawStop() const {
        std::lock_guard lock(m_mutex);
        return m_sawStop;
    }
    QStringList Files() const {
        std::lock_guard lock(m_mutex);
        return m_files;
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable_any m_changed;
    bool m_released = false;
    bool m_holding = false;
    bool m_sawStop = false;
    QStringList m_files;
};

class SdlSoundPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_TRUE(m_folder.isValid());
    }

    QString Write(const QString& name, const QByteArray& bytes) {
        const QString path = m_folder.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return {};
        return path;
    }

    // Waits for the worker to have opened the last sound or given it up.
    static bool Settled(const platform::SdlSoundPlayer& player) {
        return WaitUntil([&] { return !player.Opening(); });
    }

    QTemporaryDir m_folder;
};

struct ToneRow {
    const char* name;
    int sampleRate, channels;
};

const ToneRow kToneRows[] = {
    {"mono", 22050, 1},
    {"stereo at another rate", 48000, 2},
};

class SdlSoundPlayerToneTest : public SdlSoundPlayerTest,
                               public ::testing::WithParamInterface<ToneRow> {};

TEST_P(SdlSoundPlayerToneTest, AWavFileIsStillPlayingOnceOpened) {
    const ToneRow& row = GetParam();
    const QString wav = Write("tone.wav", ToneWav(3.0, row.sampleRate, row.channels));
    ASSERT_FALSE(wav.isEmpty());
    platform::SdlSoundPlayer player;
    EXPECT_FALSE(player.Playing());
    player.PlayAsync(wav);
    EXPECT_TRUE(player.Playing());
    ASSERT_TRUE(Settled(player));
    EXPECT_TRUE(player.Playing());
}

INSTANTIATE_TEST_SUITE_P(Sound, SdlSoundPlayerToneTest, ::testing::ValuesIn(kToneRows), RowName());

TEST_F(SdlSoundPlayerTest, ASoundRunsOutOnItsOwn) {
    const QString wav = Write("blip.wav", ToneWav(0.1));
    ASSERT_FALSE(wav.isEmpty());
    platform::SdlSoundPlayer player;
    player.PlayAsync(wav);
    EXPECT_TRUE(player.Playing());
    // A tenth of a second of sound only has to drain at all.
    EXPECT_TRUE(WaitUntil([&] { return !player.Playing(); }));
}

struct SilentRow {
    const char* name;
    const char* file;  // in the test's folder; null for an empty name
    QByteArray bytes;  // written there unless empty
};

QByteArray Noise() {
    QByteArray noise(4096, '\0');
    for (int i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 7919) % 251);
    return noise;
}

const SilentRow kSilentRows[] = {
    {"missing file", "no such sound.wav", {}},
    {"empty name", nullptr, {}},
    {"garbage", "garbage.wav", Noise()},
    // A proper header that promises far more samples than the file has, and no samples at all.
    {"header without samples", "cut.wav", ToneWav(1.0).left(30)},
};

class SdlSoundPlayerSilentTest : public SdlSoundPlayerTest,
                                 public ::testing::WithParamInterface<SilentRow> {};

TEST_P(SdlSoundPlayerSilentTest, PlaysNothing) {
    const SilentRow& row = GetParam();
    QString path;
    if (row.file) {
        path = row.bytes.isEmpty() ? m_folder.filePath(row.file) : Write(row.file, row.bytes);
        ASSERT_FALSE(path.isEmpty());
    }
    platform::SdlSoundPlayer player;
    player.PlayAsync(path);
    ASSERT_TRUE(Settled(player));
    EXPECT_FALSE(player.Playing());
}

INSTANTIATE_TEST_SUITE_P(Sound, SdlSoundPlayerSilentTest, ::testing::ValuesIn(kSilentRows),
                         RowName());

TEST_F(SdlSoundPlayerTest, ANewSoundEndsThePreviousOne) {
    const QString wav = Write("long.wav", ToneWav(3.0));
    ASSERT_FALSE(wav.isEmpty());
    platform::SdlSoundPlayer player;
    player.PlayAsync(wav);
    ASSERT_TRUE(Settled(player));
    ASSERT_TRUE(player.Playing());
    player.PlayAsync(m_folder.filePath("gone.wav"));
    ASSERT_TRUE(Settled(player));
    EXPECT_FALSE(player.Playing());
    player.PlayAsync(wav);
    ASSERT_TRUE(Settled(player));
    EXPECT_TRUE(player.Playing());
}

TEST_F(SdlSoundPlayerTest, WithoutAnyAudioDriverNothingPlays) {
    const QString wav = Write("tone.wav", ToneWav(3.0));
    ASSERT_FALSE(wav.isEmpty());
    // Every player of the earlier tests has shut SDL's audio down again, so this one starts it
    // afresh with a driver that does not exist.
    setenv("SDL_AUDIODRIVER", "tessalon_no_such_driver", 1);
    platform::SdlSoundPlayer player;
    player.PlayAsync(wav);
    ASSERT_TRUE(Settled(player));
    EXPECT_FALSE(player.Playing());
}

TEST_F(SdlSoundPlayerTest, PlayAsyncReturnsWhileTheDeviceIsStillBeingOpened) {
    const QString wav = Write("tone.wav", ToneWav(3.0));
    ASSERT_FALSE(wav.isEmpty());
    HeldOpening opening;
    platform::SdlSoundPlayer player(opening.Hook());
    player.PlayAsync(wav);
    // Only this test lets the opening go, so a call that waited for it would not be back yet.
    ASSERT_TRUE(WaitUntil([&] { return opening.Holding(); }));
    EXPECT_TRUE(player.Opening());
    EXPECT_TRUE(player.Playing());
    opening.Release();
    ASSERT_TRUE(Settled(player));
    EXPECT_TRUE(player.Playing());
    EXPECT_EQ(opening.Files(), QStringList{wav});
}

TEST_F(SdlSoundPlayerTest, ANewerSoundReplacesOneNotYetOpened) {
    const QString first = Write("first.wav", ToneWav(3.0));
    const QString second = Write("second.wav", ToneWav(3.0));
    const QString third = Write("third.wav", ToneWav(3.0));
    HeldOpening opening;
    platform::SdlSoundPlayer player(opening.Hook());
    player.PlayAsync(first);
    ASSERT_TRUE(WaitUntil([&] { return opening.Holding(); }));
    player.PlayAsync(second);
    player.PlayAsync(third);
    opening.Release();
    ASSERT_TRUE(Settled(player));
    // The one being opened when the others came is passed over as well: the newest plays.
    EXPECT_EQ(opening.Files(), (QStringList{first, third}));
    EXPECT_TRUE(player.Playing());
}

TEST_F(SdlSoundPlayerTest, DestroyingThePlayerWhileASoundIsBeingOpenedIsClean) {
    const QString wav = Write("tone.wav", ToneWav(3.0));
    ASSERT_FALSE(wav.isEmpty());
    HeldOpening opening;
    auto player = std::make_unique<platform::SdlSoundPlayer>(opening.Hook());
    player->PlayAsync(wav);
    ASSERT_TRUE(WaitUntil([&] { return opening.Holding(); }));
    // The opening only ends because the player goes.
    player.reset();
    EXPECT_TRUE(opening.SawStop());
    EXPECT_FALSE(opening.Holding());

    // SDL's audio was let go properly: the next player starts it again and plays.
    platform::SdlSoundPlayer next;
    next.PlayAsync(wav);
    ASSERT_TRUE(Settled(next));
    EXPECT_TRUE(next.Playing());
}

TEST_F(SdlSoundPlayerTest, TheBuiltCompletionSoundIsAShortMonoChime) {
    QFile file(QStringLiteral(TESSALON_COMPLETE_WAV));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << TESSALON_COMPLETE_WAV;
    const auto format = ReadWavFormat(file.readAll());
    ASSERT_TRUE(format.has_value());
    EXPECT_EQ(format->format, 1);
    EXPECT_EQ(format->channels, 1);
    EXPECT_EQ(format->sampleRate, 44100);
    EXPECT_EQ(format->bitsPerSample, 16);
    const double seconds = format->dataBytes / (44100.0 * 2);
    EXPECT_GT(seconds, 0.4);
    EXPECT_LT(seconds, 1.0);

    platform::SdlSoundPlayer player;
    player.PlayAsync(file.fileName());
    ASSERT_TRUE(Settled(player));
    EXPECT_TRUE(player.Playing());
}

}  // namespace
