#include "platform/sdl_sound_player.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>
#include <cmath>
#include <cstdlib>
#include <optional>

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

    QTemporaryDir m_folder;
};

TEST_F(SdlSoundPlayerTest, AWavFileIsStillPlayingWhenTheCallReturns) {
    const QString wav = Write("tone.wav", ToneWav(3.0));
    ASSERT_FALSE(wav.isEmpty());
    platform::SdlSoundPlayer player;
    EXPECT_FALSE(player.Playing());
    player.PlayAsync(wav);
    EXPECT_TRUE(player.Playing());
}

TEST_F(SdlSoundPlayerTest, StereoAtAnotherRateAlsoPlays) {
    const QString wav = Write("stereo.wav", ToneWav(3.0, 48000, 2));
    ASSERT_FALSE(wav.isEmpty());
    platform::SdlSoundPlayer player;
    player.PlayAsync(wav);
    EXPECT_TRUE(player.Playing());
}

TEST_F(SdlSoundPlayerTest, ASoundRunsOutOnItsOwn) {
    const QString wav = Write("blip.wav", ToneWav(0.1));
    ASSERT_FALSE(wav.isEmpty());
    platform::SdlSoundPlayer player;
    player.PlayAsync(wav);
    EXPECT_TRUE(player.Playing());
    // Generous: a tenth of a second of sound only has to drain at all.
    QDeadlineTimer deadline(20000);
    while (player.Playing() && !deadline.hasExpired()) QThread::msleep(20);
    EXPECT_FALSE(player.Playing());
}

TEST_F(SdlSoundPlayerTest, AMissingFilePlaysNothing) {
    platform::SdlSoundPlayer player;
    player.PlayAsync(m_folder.filePath("no such sound.wav"));
    EXPECT_FALSE(player.Playing());
    player.PlayAsync(QString());
    EXPECT_FALSE(player.Playing());
}

TEST_F(SdlSoundPlayerTest, GarbagePlaysNothing) {
    QByteArray noise(4096, '\0');
    for (int i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 7919) % 251);
    const QString garbage = Write("garbage.wav", noise);
    // A proper header that promises far more samples than the file has, and no samples at all.
    const QString cut = Write("cut.wav", ToneWav(1.0).left(30));
    ASSERT_FALSE(garbage.isEmpty());
    ASSERT_FALSE(cut.isEmpty());
    platform::SdlSoundPlayer player;
    player.PlayAsync(garbage);
    EXPECT_FALSE(player.Playing());
    player.PlayAsync(cut);
    EXPECT_FALSE(player.Playing());
}

TEST_F(SdlSoundPlayerTest, ANewSoundEndsThePreviousOne) {
    const QString wav = Write("long.wav", ToneWav(3.0));
    ASSERT_FALSE(wav.isEmpty());
    platform::SdlSoundPlayer player;
    player.PlayAsync(wav);
    ASSERT_TRUE(player.Playing());
    player.PlayAsync(m_folder.filePath("gone.wav"));
    EXPECT_FALSE(player.Playing());
    player.PlayAsync(wav);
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
    EXPECT_FALSE(player.Playing());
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
    EXPECT_TRUE(player.Playing());
}

}  // namespace
