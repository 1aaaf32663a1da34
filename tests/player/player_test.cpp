// The preview player, played for real: generated clips through its threads, SDL's dummy audio
// device (or none at all), offscreen.

#include "player/player.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "media/decoder.h"
#include "media/fit_picture.h"
#include "player/audio_volume.h"
#include "size_change_clips.h"
#include "support/table_rows.h"
#include "support/test_clips.h"
#include "support/wait_until.h"

namespace {

using media::Player;
using test_clips::Clip;
using State = media::Player::State;

// What a player reported, as seen on the user-interface thread, plus the hook's view from the
// video thread.
class Recorder : public media::FrameSink {
public:
    // The lambdas are connected without a receiver object, so each runs directly in the thread
    // that emits the signal. The vectors they fill have no lock and rely on that being the test's
    // own thread. The tests build the recorder before Open, so that the first Play report is not
    // missed.
    explicit Recorder(Player& player) : m_player(player) {
        QObject::connect(&player, &Player::StateChanged,
                         [this](Player::State state) { states.push_back(state); });
        QObject::connect(&player, &Player::FrameShown,
                         [this](qint64 timeUs) { shownTimes.push_back(timeUs); });
        QObject::connect(&player, &Player::Position,
                         [this](qint64 timeUs) { positions.push_back(timeUs); });
        player.SetFrameSink(this);
    }

    // Records every hooked time; with `mark`, also paints the first pixel with a colour made
    // from the time, so the shown pictures can be matched to the hook's call.
    void Hook(bool mark) {
        // The video thread runs this lambda while the test reads the results, hence the lock
        // around both hook fields. The pixel is painted before the lock is taken because the frame
        // belongs to this call alone. The format is checked first, since setPixel takes a colour
        // only for direct-colour images and an index for palette ones.
        m_player.SetVideoHook([this, mark](QImage& frame, int64_t timeUs) {
            if (frame.format() == QImage::Format_RGB32 && mark)
                frame.setPixel(0, 0, Marker(timeUs));
            std::lock_guard lock(m_mutex);
            m_hookTimes.push_back(timeUs);
            // Once one frame has come in another format this stays false, whatever the later
            // frames are.
            m_hookFormatsOk = m_hookFormatsOk && frame.format() == QImage::Format_RGB32;
        });
    }

    // Turns a time into a colour that differs between neighbouring pictures 40 ms apart. 80,000 us
    // gives 80,000 / 40,000 = 2 as the green part, 1,480,000 us gives 37. The green part wraps
    // after 256 pictures, or 10.24 s, so longer clips would repeat colours.
    static QRgb Marker(int64_t timeUs) {
        return qRgb(0x12, static_cast<int>((timeUs / 40000) & 0xFF), 0x34);
    }

    // Both vectors grow together, so one index names the same picture in each. They are read
    // without a lock, like the signal results.
    void ShowFrame(const QImage& frame, double aspectRatio) override {
        sinkFrames.push_back(frame);
        aspects.push_back(aspectRatio);
    }

    // Returns a copy made under the lock, so a caller can index it or take its end while the video
    // thread goes on appending.
    std::vector<int64_t> HookTimes() const {
        std::lock_guard lock(m_mutex);
        return m_hookTimes;
    }
    bool HookFormatsOk() const {
        std::lock_guard lock(m_mutex);
        return m_hookFormatsOk;
    }
    // Tells whether the state was ever reported, not whether it is the current one. A test waiting
    // for a second End therefore has to count the entries instead.
    bool Saw(State state) const {
        return std::find(states.begin(), states.end(), state) != states.end();
    }

    std::vector<State> states;
    std::vector<int64_t> shownTimes;
    std::vector<int64_t> positions;
    std::vector<QImage> sinkFrames;
    std::vector<double> aspects;

private:
    Player& m_player;
    mutable std::mutex m_mutex;
    std::vector<int64_t> m_hookTimes;
    // Starts true, so it also reads true when no frame reached the hook. A test that relies on it
    // has to check that there were hook times as well.
    bool m_hookFormatsOk = true;
};

class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
    // The environment belongs to the whole process, so a test that named another driver must not
    // leave it behind for the next one.
    void TearDown() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }

    // Uses EXPECT because gtest's fatal ASSERT can only be used in functions returning void. After
    // a failure the empty path still goes back to the caller.
    static QString ClipPath(Clip clip) {
        const QString path = test_clips::PathOf(clip);
        EXPECT_FALSE(path.isEmpty()) << "the ffmpeg tool could not make the clip";
        return path;
    }
};

TEST(FitPictureTest, FillsTheWidthOfATallDisplayAndCentres) {
    // The width decides: 400 / 640 = 0.625, so the height is 360 * 0.625 = 225. The 75 rows left
    // over are split in two, and 37.5 is rounded down to 37. An aspect ratio of 0 means that the
    // picture's own pixels give it.
    EXPECT_EQ(media::FitPicture({640, 360}, 0, {400, 300}), QRect(0, 37, 400, 225));
}

TEST(FitPictureTest, FillsTheHeightOfAWideDisplayAndCentres) {
    // Here the height decides: 200 * 640 / 480 = 266.67, rounded to 267 columns. The remaining 133
    // are halved and rounded down to a left edge of 66.
    EXPECT_EQ(media::FitPicture({640, 480}, 0, {400, 200}), QRect(66, 0, 267, 200));
}

TEST(FitPictureTest, UsesTheGivenAspectInsteadOfThePixels) {
    // A 720x576 picture meant to be seen at 16:9.
    EXPECT_EQ(media::FitPicture({720, 576}, 16.0 / 9.0, {400, 300}), QRect(0, 37, 400, 225));
    // At 4:3 these pixels would fill the whole 400x300 display. The given ratio of 1 makes a
    // square of 300 instead, with 50 columns free on either side.
    EXPECT_EQ(media::FitPicture({64, 48}, 1.0, {400, 300}), QRect(50, 0, 300, 300));
}

// With a side of zero there is no ratio to work with, so both an empty picture and an empty
// display must give an empty rectangle.
TEST(FitPictureTest, EmptySizesGiveAnEmptyRectangle) {
    EXPECT_TRUE(media::FitPicture({0, 0}, 0, {400, 300}).isEmpty());
    EXPECT_TRUE(media::FitPicture({64, 48}, 0, {0, 300}).isEmpty());
}

TEST(ApplyVolumeTest, ScalesClipsAndSilences) {
    std::vector<int16_t> samples = {1000, -1000, 30000, -30000};
    // The samples are scaled in place and the return value is the peak after scaling. A volume of
    // 128 is full level and changes nothing.
    EXPECT_EQ(media::ApplyVolume(samples.data(), samples.size(), 128, false), 30000);
    EXPECT_EQ(samples, (std::vector<int16_t>{1000, -1000, 30000, -30000}));
    // 64 / 128 halves every sample. The next call works on these halved samples, not on the first
    // ones.
    EXPECT_EQ(media::ApplyVolume(samples.data(), samples.size(), 64, false), 15000);
    EXPECT_EQ(samples, (std::vector<int16_t>{500, -500, 15000, -15000}));
    // The largest sample is now 15000, and 15000 * 255 / 128 = 29882.8, cut to 29882. It still
    // fits 16 bits, so nothing is clipped yet.
    EXPECT_EQ(media::ApplyVolume(samples.data(), samples.size(), 255, false), 29882);
    samples = {30000, -30000};
    // 30000 * 255 / 128 is about 59765, beyond 16 bits. Samples must stop at the limits instead of
    // wrapping round to the other sign. The reported peak is 32767 although the negative sample
    // ends at -32768.
    EXPECT_EQ(media::ApplyVolume(samples.data(), samples.size(), 255, false), 32767);
    EXPECT_EQ(samples, (std::vector<int16_t>{32767, -32768}));
    EXPECT_EQ(media::ApplyVolume(samples.data(), samples.size(), 0, false), 0);
    EXPECT_EQ(samples, (std::vector<int16_t>{0, 0}));
    samples = {1234, -1234};
    // Mute wins over the volume: 128 alone would have left the samples as they are. They are set
    // afresh before this because volume 0 had already wiped them.
    EXPECT_EQ(media::ApplyVolume(samples.data(), samples.size(), 128, true), 0);
    EXPECT_EQ(samples, (std::vector<int16_t>{0, 0}));
}

TEST_F(PlayerTest, ClosedPlayerHasNoStreamsAndCountsAsPaused) {
    Player player;
    // No stream is -1, because 0 is a valid index and the usual one for the picture.
    EXPECT_EQ(player.CurrentVideoStream(), -1);
    EXPECT_EQ(player.CurrentAudioStream(), -1);
    EXPECT_TRUE(player.Paused());
    EXPECT_TRUE(player.FileName().isEmpty());
    QImage frame;
    EXPECT_FALSE(player.CurrentFrame(frame));
    // Controls on a closed player are accepted and do nothing.
    player.Pause();
    player.Resume();
    player.Seek(1000);
    player.Stop(true);
    EXPECT_TRUE(player.Paused());
}

TEST_F(PlayerTest, OpensAClipWithSoundAndReportsIt) {
    const QString path = ClipPath(Clip::LongAac);
    Player player;
    Recorder recorder(player);
    QSignalSpy opened(&player, &Player::FileOpened);
    // Set before Open, because FileOpened carries this size along as its fourth and fifth
    // arguments.
    player.SetScreenSize(800, 600);
    ASSERT_TRUE(player.Open(path)) << player.LastError().toStdString();
    EXPECT_EQ(player.FileName(), path);
    EXPECT_EQ(player.CurrentVideoStream(), 0);
    EXPECT_EQ(player.CurrentAudioStream(), 1);
    EXPECT_FALSE(player.Paused());

    ASSERT_TRUE(WaitUntil([&] { return opened.count() == 1; }));
    const QList<QVariant> args = opened.first();
    // The length is in microseconds: 3 s, with a tenth of a second allowed either way.
    EXPECT_NEAR(args.at(0).toLongLong(), 3'000'000, 100'000);
    EXPECT_EQ(args.at(1).toInt(), 64);
    EXPECT_EQ(args.at(2).toInt(), 48);
    EXPECT_EQ(args.at(3).toInt(), 800);
    EXPECT_EQ(args.at(4).toInt(), 600);
    ASSERT_TRUE(WaitUntil([&] { return recorder.Saw(State::Play); }));
    // Nothing may be reported ahead of Play, not even a Stop for a file that was never open.
    EXPECT_EQ(recorder.states.front(), State::Play);

    // The sound drives the clock: the device takes the samples and the pictures follow.
    ASSERT_TRUE(WaitUntil([&] { return recorder.shownTimes.size() >= 5; }));
    EXPECT_TRUE(player.Stats().audioDevice);
    ASSERT_TRUE(WaitUntil([&] { return !recorder.positions.empty(); }));
    player.Stop(true);
}

TEST_F(PlayerTest, OpenReportsTheDisplaySizeWhenNoScreenSizeIsSet) {
    Player player;
    QSignalSpy opened(&player, &Player::FileOpened);
    ASSERT_TRUE(player.Open(ClipPath(Clip::Silent)));
    ASSERT_TRUE(WaitUntil([&] { return opened.count() == 1; }));
    // The size of the display depends on the platform the test runs on, so only its being positive
    // can be expected.
    EXPECT_GT(opened.first().at(3).toInt(), 0);
    EXPECT_GT(opened.first().at(4).toInt(), 0);
}

TEST_F(PlayerTest, PlaysAClipWithoutSoundToItsEnd) {
    Player player;
    Recorder recorder(player);
    recorder.Hook(false);
    ASSERT_TRUE(player.Open(ClipPath(Clip::Silent)));
    EXPECT_EQ(player.CurrentVideoStream(), 0);
    EXPECT_EQ(player.CurrentAudioStream(), -1);
    // The counts below are final only once the end has been reported.
    ASSERT_TRUE(WaitUntil([&] { return recorder.Saw(State::End); }));
    EXPECT_FALSE(player.Stats().audioDevice);
    // Every picture reached the hook or was dropped as late; the last one was shown.
    const auto times = recorder.HookTimes();
    const media::PlaybackStats stats = player.Stats();
    // The clip has 10 pictures, and each has to be counted exactly once: 9 hooked and 1 dropped
    // would pass, a picture hooked twice would not. How many are dropped depends on the load of
    // the machine, so only the sum is fixed.
    EXPECT_EQ(static_cast<int64_t>(times.size()) + stats.droppedFrames, 10);
    ASSERT_FALSE(times.empty());
    // The first picture has to reach the hook even when later ones are dropped.
    EXPECT_EQ(times.front(), 0);
}

TEST_F(PlayerTest, ReportsTheEndOfAShortClipWithSound) {
    Player player;
    Recorder recorder(player);
    ASSERT_TRUE(player.Open(ClipPath(Clip::H264Aac)));
    ASSERT_TRUE(WaitUntil([&] { return recorder.Saw(State::End); }));
    EXPECT_EQ(recorder.states.front(), State::Play);
    EXPECT_EQ(recorder.states.back(), State::End);
    // A file that ran to its end does not count as paused, unlike a stopped or closed player.
    EXPECT_FALSE(player.Paused());
    // Still open after the end: the last picture stays there.
    QImage frame;
    EXPECT_TRUE(player.CurrentFrame(frame));
    EXPECT_EQ(player.CurrentVideoStream(), 0);
}

TEST_F(PlayerTest, ResumeAfterTheEndPlaysAgainFromTheStart) {
    Player player;
    Recorder recorder(player);
    recorder.Hook(false);
    ASSERT_TRUE(player.Open(ClipPath(Clip::Silent)));
    ASSERT_TRUE(WaitUntil([&] { return recorder.Saw(State::End); }));
    // The number of times so far is also the index of the first picture of the second run. If the
    // first run hooked 10 pictures, entry 10 is the one that has to be at 0.
    const size_t before = recorder.HookTimes().size();
    player.Resume();
    ASSERT_TRUE(WaitUntil([&] { return recorder.HookTimes().size() > before; }));
    EXPECT_EQ(recorder.HookTimes()[before], 0);
    // End is already in the list from the first run, so Saw would be true at once. Only a count of
    // two proves that the second run ended too.
    ASSERT_TRUE(WaitUntil([&] {
        return std::count(recorder.states.begin(), recorder.states.end(), State::End) == 2;
    }));
}

TEST_F(PlayerTest, PauseThenResumeGoesOnFromThePausedPicture) {
    Player player;
    Recorder recorder(player);
    recorder.Hook(false);
    QSignalSpy opened(&player, &Player::FileOpened);
    ASSERT_TRUE(player.Open(ClipPath(Clip::LongAac)));
    // Playing on to 0.4 s keeps the paused time well away from 0, so that going on can be told
    // from starting over.
    ASSERT_TRUE(WaitUntil([&] {
        const auto times = recorder.HookTimes();
        return !times.empty() && times.back() >= 400'000;
    }));
    player.Pause();
    EXPECT_TRUE(player.Paused());
    ASSERT_TRUE(WaitUntil([&] { return recorder.Saw(State::Pause); }));
    // Copied only after Pause was reported. A copy taken right after the call could miss a picture
    // still on its way through the hook, and the next entry would then not be the first after
    // Resume.
    const auto atPause = recorder.HookTimes();
    const int64_t pausedAt = atPause.back();

    player.Resume();
    EXPECT_FALSE(player.Paused());
    ASSERT_TRUE(WaitUntil([&] { return recorder.HookTimes().size() > atPause.size(); }));
    // The next picture follows the paused one; a reopen would have started at 0.
    EXPECT_GT(recorder.HookTimes()[atPause.size()], pausedAt);
    ASSERT_TRUE(WaitUntil([&] { return recorder.Saw(State::Resume); }));
    // A second FileOpened would mean that Resume had opened the file anew.
    EXPECT_EQ(opened.count(), 1);
    const std::vector<State> expected = {State::Play, State::Pause, State::Resume};
    EXPECT_EQ(std::vector<State>(recorder.states.begin(), recorder.states.begin() + 3), expected);
    player.Stop(true);
}

TEST_F(PlayerTest, StopReportsStopAndClosesTheFile) {
    // Both kinds of stop must leave the same closed state. The checks right after the call hold
    // even without waiting for the threads; only the Stop report may come later and is waited for.
    for (const bool wait : {true, false}) {
        Player player;
        Recorder recorder(player);
        ASSERT_TRUE(player.Open(ClipPath(Clip::LongAac)));
        ASSERT_TRUE(WaitUntil([&] { return !recorder.shownTimes.empty(); }));
        player.Stop(wait);
        EXPECT_TRUE(player.Paused());
        EXPECT_EQ(player.CurrentVideoStream(), -1);
        EXPECT_EQ(player.CurrentAudioStream(), -1);
        EXPECT_TRUE(player.FileName().isEmpty());
        QImage frame;
        EXPECT_FALSE(player.CurrentFrame(frame));
        ASSERT_TRUE(WaitUntil([&] { return recorder.Saw(State::Stop); }));
        // No late Play or End from the stopped file may follow the Stop.
        EXPECT_EQ(recorder.states.back(), State::Stop);
    }
}

TEST_F(PlayerTest, SeekWhilePausedShowsThePictureAtThatTime) {
    const QString path = ClipPath(Clip::LongAac);
    Player player;
    Recorder recorder(player);
    // Without the mark, since a painted pixel would break the comparison with the decoder's
    // picture below.
    recorder.Hook(false);
    ASSERT_TRUE(player.Open(path));
    ASSERT_TRUE(WaitUntil([&] { return !recorder.shownTimes.empty(); }));
    player.Pause();
    ASSERT_TRUE(WaitUntil([&] { return recorder.Saw(State::Pause); }));

    // Between two pictures: the one shown at that time is the earlier (frame 37 at 1.48 s).
    player.Seek(1'500'000);
    // Pictures are 40 ms apart: number 37 is at 1,480,000 us and number 38 at 1,520,000 us, so
    // 1,500,000 us falls to number 37. The reported time is that of the picture, not the one asked
    // for.
    ASSERT_TRUE(WaitUntil(
        [&] { return !recorder.shownTimes.empty() && recorder.shownTimes.back() == 1'480'000; }));
    EXPECT_TRUE(player.Paused());
    EXPECT_EQ(recorder.HookTimes().back(), 1'480'000);

    // A separate decoder makes the same seek and gives the reference picture. The player's current
    // frame and the last one handed to the sink both have to equal it.
    media::Decoder decoder;
    ASSERT_TRUE(decoder.Open(path));
    ASSERT_TRUE(decoder.Seek(1'500'000));
    QImage expected;
    ASSERT_TRUE(decoder.CopyFrame(expected));
    QImage shown;
    ASSERT_TRUE(player.CurrentFrame(shown));
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(recorder.sinkFrames.back(), expected);

    // A seek back to the very start shows the first picture.
    player.Seek(0);
    // The last entry is 1,480,000 until the new picture arrives, so a 0 left from the start of
    // playing can not satisfy this wait.
    ASSERT_TRUE(WaitUntil([&] { return recorder.shownTimes.back() == 0; }));
    player.Stop(true);
}

TEST_F(PlayerTest, HookSeesRisingTimesAndItsDrawingIsShown) {
    Player player;
    Recorder recorder(player);
    recorder.Hook(true);
    ASSERT_TRUE(player.Open(ClipPath(Clip::H264Aac)));
    ASSERT_TRUE(WaitUntil([&] { return recorder.Saw(State::End); }));
    const auto times = recorder.HookTimes();
    ASSERT_GE(times.size(), 2u);
    EXPECT_TRUE(std::is_sorted(times.begin(), times.end()));
    // is_sorted accepts equal neighbours, so this adds that no time occurs twice in a row and the
    // times truly rise.
    EXPECT_EQ(std::adjacent_find(times.begin(), times.end()), times.end());
    EXPECT_TRUE(recorder.HookFormatsOk());

    ASSERT_FALSE(recorder.sinkFrames.empty());
    // The sink's frames and the FrameShown times are matched by index, so the player has to report
    // both for each picture and in the same order. The colour then proves that the picture shown
    // is the one the hook drew on for that time.
    for (size_t i = 0; i < recorder.sinkFrames.size(); ++i) {
        const QImage& frame = recorder.sinkFrames[i];
        EXPECT_EQ(frame.format(), QImage::Format_RGB32);
        EXPECT_EQ(frame.pixel(0, 0), Recorder::Marker(recorder.shownTimes[i]));
        // No aspect ratio was set, so the sink gets the one of the pixels, 64 / 48 = 1.333.
        EXPECT_NEAR(recorder.aspects[i], 64.0 / 48.0, 1e-9);
    }
    QImage current;
    ASSERT_TRUE(player.CurrentFrame(current));
    // The last picture hooked is also the one that stays as the current frame after the end.
    EXPECT_EQ(current.pixel(0, 0), Recorder::Marker(times.back()));
}

// Pictures that change size part-way are shown, and hooked, at the first size, as the encoder
// writes them; so are they copied out of the decoder.
class PlayerSizeChangeTest : public PlayerTest,
                             public ::testing::WithParamInterface<size_change_clips::LaterPart> {};

TEST_P(PlayerSizeChangeTest, ShowsEveryPictureAtTheFirstSize) {
    const QString path = size_change_clips::MadeClip(GetParam());
    ASSERT_FALSE(path.isEmpty());
    const QSize first(size_change_clips::kFirstWidth, size_change_clips::kFirstHeight);
    Player player;
    Recorder recorder(player);
    recorder.Hook(false);
    ASSERT_TRUE(player.Open(path)) << player.LastError().toStdString();
    ASSERT_TRUE(WaitUntil([&] { return recorder.Saw(State::End); }));
    // Without a single frame the loop below would pass with nothing checked.
    ASSERT_FALSE(recorder.sinkFrames.empty());
    for (const QImage& frame : recorder.sinkFrames) EXPECT_EQ(frame.size(), first);

    media::Decoder decoder;
    ASSERT_TRUE(decoder.Open(path));
    int pictures = 0;
    QImage copied;
    // The same image is filled again on each round, so after the loop it holds the last picture,
    // which belongs to the later part. The brightness check at the end depends on that.
    while (decoder.Decode()) {
        ASSERT_TRUE(decoder.CopyFrame(copied));
        EXPECT_EQ(copied.size(), first);
        ++pictures;
    }
    // Up to two pictures fewer than the clip was made with are accepted.
    EXPECT_GE(pictures, size_change_clips::kFirstPictures + size_change_clips::kLaterPictures - 2);
    // The later part's mark, scaled into the first size.
    const QPoint mark = GetParam().expected.center();
    EXPECT_GT(qGray(copied.pixel(mark)), 200);
}

INSTANTIATE_TEST_SUITE_P(Parts, PlayerSizeChangeTest,
                         ::testing::ValuesIn(size_change_clips::kLaterParts), RowName());

TEST_F(PlayerTest, TheSinkGetsTheAspectRatioThatWasSet) {
    Player player;
    Recorder recorder(player);
    // Set before Open and then expected in place of the ratio of the clip's pixels.
    player.SetAspectRatio(2.0);
    ASSERT_TRUE(player.Open(ClipPath(Clip::Silent)));
    ASSERT_TRUE(WaitUntil([&] { return !recorder.aspects.empty(); }));
    EXPECT_DOUBLE_EQ(recorder.aspects.back(), 2.0);
    player.Stop(true);
}

TEST_F(PlayerTest, FilesThatCanNotBePlayedLeaveThePlayerClosed) {
    const QString garbage =
        test_clips::WriteFile(QStringLiteral("garbage.mp4"), QByteArray(4096, '\x5a'));
    const QString truncated = test_clips::TruncatedCopy(Clip::LongAac, 0.02, "cut.mp4");
    const QString missing = test_clips::Folder() + QStringLiteral("/missing.mp4");
    Player player;
    Recorder recorder(player);
    // A file playing before is stopped by the failed open.
    ASSERT_TRUE(player.Open(ClipPath(Clip::Silent)));
    // Only the first of these finds a file open and has to stop it; the others find the player
    // closed already. All of them, the folder given as a file included, must end in the same
    // closed state with an error text.
    for (const QString& path : {garbage, truncated, missing, test_clips::Folder()}) {
        EXPECT_FALSE(player.Open(path)) << path.toStdString();
        EXPECT_FALSE(player.LastError().isEmpty());
        EXPECT_TRUE(player.FileName().isEmpty());
        EXPECT_EQ(player.CurrentVideoStream(), -1);
        EXPECT_EQ(player.CurrentAudioStream(), -1);
        EXPECT_TRUE(player.Paused());
    }
    ASSERT_TRUE(WaitUntil([&] { return recorder.Saw(State::Stop); }));
    // And it plays again afterwards.
    ASSERT_TRUE(player.Open(ClipPath(Clip::Silent)));
    // The clip opened at the beginning was stopped right away by the first failed open, so this
    // End comes from the one just opened.
    ASSERT_TRUE(WaitUntil([&] { return recorder.Saw(State::End); }));
}

TEST_F(PlayerTest, PlaysThePictureAloneWithoutAnAudioDevice) {
    // Set before the player is made, so that its attempt to open a device fails. TearDown puts the
    // dummy driver back.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Player player;
    Recorder recorder(player);
    recorder.Hook(false);
    ASSERT_TRUE(player.Open(ClipPath(Clip::H264Aac))) << player.LastError().toStdString();
    EXPECT_EQ(player.CurrentVideoStream(), 0);
    // The clip does have sound, but without a device its stream counts as absent and Open still
    // succeeds. Playing to the end then shows that the pictures do not need the device to keep
    // time.
    EXPECT_EQ(player.CurrentAudioStream(), -1);
    ASSERT_TRUE(WaitUntil([&] { return recorder.Saw(State::End); }));
    EXPECT_FALSE(player.Stats().audioDevice);
    EXPECT_FALSE(recorder.HookTimes().empty());
    // A file with nothing but sound has nothing to play then.
    EXPECT_FALSE(player.Open(ClipPath(Clip::AudioOnly)));
}

TEST_F(PlayerTest, PlaysAFileWithSoundOnly) {
    Player player;
    Recorder recorder(player);
    ASSERT_TRUE(player.Open(ClipPath(Clip::AudioOnly)));
    EXPECT_EQ(player.CurrentVideoStream(), -1);
    // The sound is the only stream here, so its index is 0 and not 1 as in the clips with a
    // picture.
    EXPECT_EQ(player.CurrentAudioStream(), 0);
    ASSERT_TRUE(WaitUntil([&] { return recorder.Saw(State::End); }));
    EXPECT_TRUE(recorder.shownTimes.empty());
}

TEST_F(PlayerTest, VolumeAndMuteReachTheSamplesWhilePlaying) {
    Player player;
    Recorder recorder(player);
    ASSERT_TRUE(player.Open(ClipPath(Clip::LongAac)));
    auto peak = [&] { return player.Stats().audioPeak; };
    ASSERT_TRUE(WaitUntil([&] { return peak() > 1000; }));
    const int loud = peak();

    // Silence comes before each louder setting on purpose. Once the peak has been seen at 0, the
    // next value above 0 must come from samples scaled with the new volume and not from older
    // ones.
    player.SetVolume(0);
    EXPECT_EQ(player.Volume(), 0);
    ASSERT_TRUE(WaitUntil([&] { return peak() == 0; }));
    player.SetVolume(64);
    ASSERT_TRUE(WaitUntil([&] { return peak() > 0; }));
    // 64 is half of the full level of 128, and the limit of six tenths leaves room for a peak that
    // varies. With a loud peak of 8000, about 4000 is expected and up to 4800 accepted.
    EXPECT_LE(peak(), loud * 6 / 10);
    player.SetMute(true);
    EXPECT_TRUE(player.Mute());
    ASSERT_TRUE(WaitUntil([&] { return peak() == 0; }));
    player.SetMute(false);
    ASSERT_TRUE(WaitUntil([&] { return peak() > 0; }));
    // A clip that had run out could also explain a peak of 0, so it must still be playing here.
    EXPECT_FALSE(recorder.Saw(State::End));
    // Values above the range are cut to 255 rather than refused or wrapped.
    player.SetVolume(999);
    EXPECT_EQ(player.Volume(), 255);
    player.Stop(true);
}

TEST_F(PlayerTest, AnotherOpenStopsTheFirstFile) {
    Player player;
    Recorder recorder(player);
    ASSERT_TRUE(player.Open(ClipPath(Clip::LongAac)));
    ASSERT_TRUE(WaitUntil([&] { return !recorder.shownTimes.empty(); }));
    ASSERT_TRUE(player.Open(ClipPath(Clip::Silent)));
    EXPECT_EQ(player.CurrentAudioStream(), -1);
    ASSERT_TRUE(WaitUntil([&] { return recorder.Saw(State::End); }));
    // The whole list is compared: the first file's Stop has to come before the second one's Play,
    // and the first file must not report an End.
    const std::vector<State> expected = {State::Play, State::Stop, State::Play, State::End};
    EXPECT_EQ(recorder.states, expected);
}

// A hook that holds every call until let go, then writes to an object of the test's, the way the
// preview's hook draws with the frame effects. The hold is bounded so that a broken stop can not
// hang the run.
class HeldHook {
public:
    // The object pointed to stays the test's own. It has to live until the last hook call is over,
    // which is just what the stop test checks.
    explicit HeldHook(int64_t* drawnWith) : m_drawnWith(drawnWith) {}

    // The returned hook refers to this object, so it must outlive the player's last call of it.
    // The test declares it before the player, which is therefore destroyed first.
    Player::VideoHook Hook() {
        return [this](QImage&, int64_t timeUs) {
            std::unique_lock lock(m_mutex);
            ++m_entered;
            // Waiting gives up the mutex, so the test can call Running and Release meanwhile.
            // Because the condition is a stored flag, calls that come after Release pass straight
            // through.
            m_letGo.wait_for(lock, std::chrono::seconds(20), [this] { return m_released; });
            *m_drawnWith = timeUs;
            // Counted only after the write, so Running drops to 0 no earlier than the hook has
            // finished with the test's object.
            ++m_finished;
        };
    }

    void Release() {
        {
            std::lock_guard lock(m_mutex);
            m_released = true;
        }
        m_letGo.notify_all();
    }

    // Calls that came in and have not gone out again: 1 - 0 = 1 while one is held, 0 once it is
    // done.
    int Running() const {
        std::lock_guard lock(m_mutex);
        return m_entered - m_finished;
    }
    int Finished() const {
        std::lock_guard lock(m_mutex);
        return m_finished;
    }

private:
    int64_t* m_drawnWith;
    mutable std::mutex m_mutex;
    std::condition_variable m_letGo;
    bool m_released = false;
    int m_entered = 0;
    int m_finished = 0;
};

struct StopRow {
    const char* name;
    Clip clip;
    // What the player is told while the hook is held, before the stop without waiting.
    enum class Before { Nothing, Pause, Seek, StopAgain } before;
    // The player's end is the waiting stop.
    bool byDestructor;
};

// Each row reaches the waiting stop from another situation: with or without sound, paused, with a
// seek pending, already stopped, or through the destructor.
const StopRow kStopRows[] = {
    {"playing with sound", Clip::LongAac, StopRow::Before::Nothing, false},
    {"playing without sound", Clip::Silent, StopRow::Before::Nothing, false},
    {"paused", Clip::LongAac, StopRow::Before::Pause, false},
    {"seeking", Clip::LongAac, StopRow::Before::Seek, false},
    {"stopped twice without waiting", Clip::LongAac, StopRow::Before::StopAgain, false},
    {"destroyed", Clip::LongAac, StopRow::Before::Nothing, true},
};

class PlayerStopTest : public ::testing::TestWithParam<StopRow> {
protected:
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

// A file stopped without waiting still has its threads for a while; the waiting stop after it
// (at program exit, before the frame effects go) must wait for them even though no file is open.
TEST_P(PlayerStopTest, AWaitingStopOutlastsTheHookOfAFileStoppedWithoutWaiting) {
    const StopRow& row = GetParam();
    const QString path = test_clips::PathOf(row.clip);
    ASSERT_FALSE(path.isEmpty()) << "the ffmpeg tool could not make the clip";
    // Kept on the heap so that it can be freed before the test ends; a late write by the hook then
    // hits freed memory, which the address sanitizer reports.
    auto drawnWith = std::make_unique<int64_t>(-1);
    HeldHook hook(drawnWith.get());
    auto player = std::make_unique<Player>();
    player->SetVideoHook(hook.Hook());
    ASSERT_TRUE(player->Open(path)) << player->LastError().toStdString();
    // From here on a picture is inside the hook, so the calls below meet a video thread that can
    // not go on.
    ASSERT_TRUE(WaitUntil([&] { return hook.Running() == 1; }));

    // None of these calls may wait for the hook. One that did would last until the hold ran out
    // after 20 s, and the check that the hook is still running would fail.
    switch (row.before) {
        case StopRow::Before::Nothing:
            break;
        case StopRow::Before::Pause:
            player->Pause();
            break;
        case StopRow::Before::Seek:
            player->Seek(1'000'000);
            break;
        case StopRow::Before::StopAgain:
            player->Stop(false);
            break;
    }
    player->Stop(false);
    // It did not wait: nothing but the thread below lets the hook go.
    EXPECT_EQ(hook.Running(), 1);

    // The hook is let go a little later, so that a stop that does not wait for it returns while
    // it is still held; one that waits passes whenever that happens.
    std::jthread releaser([&hook] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        // The jthread joins when it leaves scope. It is declared after the hook it refers to, so
        // that join comes before the hook is destroyed.
        hook.Release();
    });
    if (row.byDestructor) {
        player.reset();
    } else {
        player->Stop(true);
    }
    EXPECT_EQ(hook.Running(), 0);
    // Noted after the waiting stop and compared again at the end: no further picture may reach the
    // hook once that stop has returned.
    const int finished = hook.Finished();
    // What the hook draws with goes right away, as the frame effects do at exit; the address
    // sanitizer catches a hook that touches it after this.
    drawnWith.reset();
    // In the row that destroys the player this does nothing, as the pointer is already empty. In
    // the others it destroys a player that has been stopped.
    player.reset();
    EXPECT_EQ(hook.Finished(), finished);
}

INSTANTIATE_TEST_SUITE_P(Player, PlayerStopTest, ::testing::ValuesIn(kStopRows), RowName());

}  // namespace

namespace {

TEST_F(PlayerTest, ShowsATurnedVideoUpright) {
    Player player;
    Recorder recorder(player);
    QSignalSpy opened(&player, &Player::FileOpened);
    ASSERT_TRUE(player.Open(ClipPath(Clip::Turned)));
    ASSERT_TRUE(WaitUntil([&] { return opened.count() == 1; }));
    // Width and height are reported as the viewer sees them, 48 wide and 64 high, so the turn is
    // already counted in when the file opens.
    EXPECT_EQ(opened.first().at(1).toInt(), 48);
    EXPECT_EQ(opened.first().at(2).toInt(), 64);
    ASSERT_TRUE(WaitUntil([&] { return !recorder.sinkFrames.empty(); }));
    const QImage& shown = recorder.sinkFrames.front();
    ASSERT_EQ(shown.size(), QSize(48, 64));
    // A quarter turn either way gives the same size, so two upper corners are compared as well:
    // bright at the right, dark at the left.
    EXPECT_GT(qGray(shown.pixel(40, 4)), 200);
    EXPECT_LT(qGray(shown.pixel(4, 4)), 50);
    // The ratio has to be turned along with the picture: 48 / 64 = 0.75 and not 1.333.
    EXPECT_NEAR(recorder.aspects.front(), 48.0 / 64.0, 0.01);
    player.Stop(true);
}

}  // namespace
