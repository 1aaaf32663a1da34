/*
 * Opens clips and broken files with media::Decoder and checks what it reports about them. For good
 * clips the fixture opens the file before each test, and the answers are held against the clip's
 * known facts and against what the ffmpeg tools say of the same file. Bad inputs come from a table
 * of functions that make the file when the test runs; whether or not Open() accepts one, no
 * picture may come out. The remaining tests cover one decoder's state across Close(), a failed
 * Open() and a second Open(), and the turning of a rotated video.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <algorithm>

#include "media/decoder.h"
#include "media/info_text.h"
#include "support/table_rows.h"
#include "support/test_clips.h"
#include "tool_probe.h"

using test_clips::Clip;

namespace {

// Text that ends in CR LF splits into one empty piece too many, so "a\r\nb\r\n" gives "a", "b" and
// "". Just that last piece is dropped; an empty line in the middle stays and upsets the line
// counts below. Empty text gives an empty list.
QStringList InfoLines(const QString& text) {
    QStringList lines = text.split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

struct StreamRow {
    const char* name;
    Clip clip;
    const char* videoCodec;
    const char* audioCodec;  // null when the clip has no audio
    // Both are -1 without audio, the value the decoder itself must report then.
    int sampleRate, channels;
    // When false, the decoder must report exactly -1, not 0 or an estimate.
    bool videoBitRateKnown;
};

const StreamRow kStreamRows[] = {
    {"h264 with aac in mp4", Clip::H264Aac, "h264", "aac", 44100, 2, true},
    {"mpeg4 with mp3 in avi", Clip::Mpeg4Mp3Avi, "mpeg4", "mp3", 22050, 1, false},
    {"mpeg4 without audio", Clip::Silent, "mpeg4", nullptr, -1, -1, true},
    {"odd size", Clip::OddSize, "mpeg4", nullptr, -1, -1, true},
    {"one frame", Clip::OneFrame, "mpeg4", nullptr, -1, -1, true},
    {"ntsc rate", Clip::Ntsc, "h264", nullptr, -1, -1, true},
};

// Each test gets a fresh decoder with the clip already open. A failed ASSERT in SetUp() keeps the
// test body from running, so the tests need not check for an open file.
class OpenedClipTest : public ::testing::TestWithParam<StreamRow> {
protected:
    void SetUp() override {
        path = test_clips::PathOf(GetParam().clip);
        ASSERT_FALSE(path.isEmpty()) << "the ffmpeg tool could not make the clip";
        ASSERT_TRUE(decoder.Open(path)) << decoder.LastError().toStdString();
    }

    QString path;
    media::Decoder decoder;
};

TEST_P(OpenedClipTest, DescribesTheDefaultStreams) {
    const StreamRow& row = GetParam();
    const test_clips::VideoFacts facts = test_clips::FactsOf(row.clip);
    const media::TVideoStreamInfo video = decoder.VideoStreamInfo();
    EXPECT_EQ(video.Width, facts.width);
    EXPECT_EQ(video.Height, facts.height);
    // Compared as a fraction, so an equal rate in unreduced terms, such as 50/2 for 25/1, would
    // fail.
    EXPECT_EQ(video.FrameRateNum, facts.rateNum);
    EXPECT_EQ(video.FrameRateDen, facts.rateDen);
    // Comparing the two truth values catches a missing rate as well as an unexpected one.
    EXPECT_EQ(video.BitRate > 0, row.videoBitRateKnown) << video.BitRate;
    if (!row.videoBitRateKnown) {
        EXPECT_EQ(video.BitRate, -1);
    }

    const media::TAudioStreamInfo audio = decoder.AudioStreamInfo();
    EXPECT_EQ(audio.SampleRate, row.sampleRate);
    EXPECT_EQ(audio.Channels, row.channels);
    if (row.audioCodec) {
        EXPECT_GT(audio.BitRate, 0);
    } else {
        EXPECT_EQ(audio.BitRate, -1);
    }
}

TEST_P(OpenedClipTest, KnowsTheDurationAndStart) {
    // Exact equality, unlike the rough check against the picture count further down.
    EXPECT_EQ(decoder.FileStreamInfo().Duration, tool_probe::FormatTime(path, "duration"));
    EXPECT_EQ(decoder.StartTime(), tool_probe::FormatTime(path, "start_time"));
    // And roughly the pictures' length: containers round to their time base, audio runs on.
    const test_clips::VideoFacts facts = test_clips::FactsOf(GetParam().clip);
    // Microseconds: 50 frames at 25/1 give 50 * 1000000 * 1 / 25 = 2000000. Widening comes first
    // because the product with a denominator of 1001 no longer fits in 32 bits.
    const int64_t pictures = int64_t{facts.frames} * 1000000 * facts.rateDen / facts.rateNum;
    EXPECT_NEAR(decoder.FileStreamInfo().Duration, pictures, 150000);
    EXPECT_GT(decoder.FileStreamInfo().BitRate, 0);
}

TEST_P(OpenedClipTest, InformationTextHasItsLinesInOrder) {
    const StreamRow& row = GetParam();
    const QString text = decoder.FileInfoText();
    ASSERT_TRUE(text.endsWith("\r\n"));
    // A bare LF would raise the first count but not the second.
    EXPECT_EQ(text.count('\n'), text.count("\r\n")) << "every line ends in CR LF";

    const QStringList lines = InfoLines(text);
    // Name, size, duration and video, then audio if there is any. The assertion must stop the test
    // here, since the lines are indexed from now on.
    ASSERT_EQ(lines.size(), row.audioCodec ? 5 : 4) << text.toStdString();
    EXPECT_EQ(lines[0], "File Name: " + path);
    EXPECT_EQ(lines[1], "File Size: " + media::FormatFileSize(QFileInfo(path).size()));
    // Anchored at both ends, so nothing may follow the bit rate; the duration has two decimals and
    // the start time six.
    EXPECT_TRUE(QRegularExpression(R"(^Duration: \d\d:\d\d:\d\d\.\d\d, start: 0\.000000, )"
                                   R"(bitrate: \d+ kb/s$)")
                    .match(lines[2])
                    .hasMatch())
        << lines[2].toStdString();
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("Stream #0:0: Video: %1 ").arg(row.videoCodec)))
        << lines[3].toStdString();
    const test_clips::VideoFacts facts = test_clips::FactsOf(row.clip);
    EXPECT_TRUE(lines[3].contains(QStringLiteral(", %1x%2").arg(facts.width).arg(facts.height)));
    EXPECT_TRUE(lines[3].endsWith(", " + media::FormatFrameRate(facts.rateNum, facts.rateDen)));
    if (row.audioCodec) {
        // The codec name has no space after it here, unlike on the video line, so a comma may
        // follow directly.
        EXPECT_TRUE(
            lines[4].startsWith(QStringLiteral("Stream #0:1: Audio: %1").arg(row.audioCodec)))
            << lines[4].toStdString();
        EXPECT_TRUE(lines[4].contains(QStringLiteral(", %1 Hz, ").arg(row.sampleRate)));
    } else {
        EXPECT_FALSE(text.contains("Audio: "));
    }
    // The overall rate on the duration line is the one place for this label; stream lines must not
    // use it.
    EXPECT_EQ(text.count("bitrate: "), 1);
}

TEST_P(OpenedClipTest, InformationTextMirrorsTheFfmpegToolsHeader) {
    const QStringList tool = tool_probe::HeaderLines(path);
    const QStringList lines = InfoLines(decoder.FileInfoText());
    EXPECT_TRUE(tool.contains(lines[2])) << lines[2].toStdString();
    // The tool adds the stream's id and language before the description and further rates
    // after the frame rate; the description itself is the same.
    for (int i = 3; i < lines.size(); ++i) {
        // Cuts up to the first colon followed by a space, so "Stream #0:0: Video: h264" becomes
        // "Video: h264". The colon inside "#0:0" has no space after it and does not count.
        const QString ours = lines[i].section(QStringLiteral(": "), 1);
        const bool found = std::any_of(tool.begin(), tool.end(), [&](const QString& line) {
            return line.startsWith(QStringLiteral("Stream #0:%1").arg(i - 3)) &&
                   line.section(QStringLiteral(": "), 1).startsWith(ours);
        });
        EXPECT_TRUE(found) << ours.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Media, OpenedClipTest, ::testing::ValuesIn(kStreamRows), RowName());

TEST(DecoderInfoTest, NtscRateReadsAsTwoDecimalsOnTheVideoLine) {
    media::Decoder decoder;
    ASSERT_TRUE(decoder.Open(test_clips::PathOf(Clip::Ntsc)));
    EXPECT_TRUE(decoder.FileInfoText().contains(", 29.97 fps\r\n"));
}

// The getters can still be called after Close(), but their empty values differ: the width falls to
// 0, while the sample rate and duration become -1.
TEST(DecoderInfoTest, NothingIsDescribedWhenClosed) {
    media::Decoder decoder;
    ASSERT_TRUE(decoder.Open(test_clips::PathOf(Clip::H264Aac)));
    decoder.Close();
    EXPECT_FALSE(decoder.IsOpen());
    EXPECT_TRUE(decoder.FileInfoText().isEmpty());
    EXPECT_EQ(decoder.VideoStreamInfo().Width, 0);
    EXPECT_EQ(decoder.AudioStreamInfo().SampleRate, -1);
    EXPECT_EQ(decoder.FileStreamInfo().Duration, -1);
}

// Names that a shell or a URL parser might take apart open like any other.
TEST(DecoderInfoTest, OpensNamesWithColonsSpacesAndNonLatinLetters) {
    const QString path =
        test_clips::CopyAs(Clip::Silent, QString::fromUtf8("clip: Zoë 日本 %20 #1.mp4"));
    ASSERT_FALSE(path.isEmpty());
    media::Decoder decoder;
    ASSERT_TRUE(decoder.Open(path)) << decoder.LastError().toStdString();
    EXPECT_TRUE(decoder.FileInfoText().startsWith("File Name: " + path + "\r\n"));
    // Decoding a picture shows that the file itself was reached, not just that its name was kept.
    EXPECT_TRUE(decoder.Decode());
}

QByteArray RandomBytes(int count) {
    QRandomGenerator generator(20240601);  // fixed, so every run sees the same bytes
    QByteArray bytes(count, '\0');
    // bounded(256) gives 0 to 255, so each byte value can occur.
    for (char& byte : bytes) byte = static_cast<char>(generator.bounded(256));
    return bytes;
}

struct BadRow {
    const char* name;
    // A function instead of a path, so files are made when the row's test runs and not while the
    // table is initialised. The lambdas must capture nothing, or they would not convert to this
    // pointer.
    QString (*make)();
};

const BadRow kBadRows[] = {
    {"missing file", [] { return test_clips::Folder() + "/no such file.mp4"; }},
    {"empty name", [] { return QString(); }},
    {"folder", [] { return test_clips::Folder(); }},
    {"zero bytes", [] { return test_clips::WriteFile("empty.mp4", {}); }},
    // A pipe nobody writes to: opening it would wait for ever.
    {"named pipe",
     [] {
         const QString path = test_clips::Folder() + "/pipe.mp4";
         // If the pipe is left from an earlier run this call fails, and the existing pipe serves
         // the row just as well.
         mkfifo(path.toLocal8Bit().constData(), 0600);
         return path;
     }},
    {"random bytes", [] { return test_clips::WriteFile("noise.mp4", RandomBytes(64 * 1024)); }},
    {"text", [] { return test_clips::WriteFile("notes.avi", "not a video\r\n"); }},
    {"first 30 percent of an mp4",
     [] { return test_clips::TruncatedCopy(Clip::H264Aac, 0.3, "truncated.mp4"); }},
    {"first 2 percent of an avi",
     [] { return test_clips::TruncatedCopy(Clip::Mpeg4Mp3Avi, 0.02, "head.avi"); }},
    {"audio only", [] { return test_clips::PathOf(Clip::AudioOnly); }},
    {"audio with cover art", [] { return test_clips::PathOf(Clip::CoverArt); }},
    // The playlist names an unroutable address; only local files may be read, so this fails
    // at once instead of waiting on the network.
    {"playlist pointing at the network",
     [] {
         return test_clips::WriteFile("remote.m3u8",
                                      "#EXTM3U\n#EXT-X-TARGETDURATION:10\n#EXTINF:10,\n"
                                      "http://10.255.255.1/segment.ts\n#EXT-X-ENDLIST\n");
     }},
};

class BadInputTest : public ::testing::TestWithParam<BadRow> {};

// Open() may go either way, but the end state is shared: an error text, a negative frame time and
// no picture to copy.
TEST_P(BadInputTest, GivesNoPicture) {
    const QString path = GetParam().make();
    media::Decoder decoder;
    const bool opened = decoder.Open(path);
    if (opened) {
        // A few formats accept nearly anything; the decoder must still find no picture.
        EXPECT_FALSE(decoder.Decode());
        EXPECT_TRUE(decoder.Eof());
    } else {
        EXPECT_FALSE(decoder.IsOpen());
        EXPECT_TRUE(decoder.FileInfoText().isEmpty());
    }
    EXPECT_FALSE(decoder.LastError().isEmpty());
    EXPECT_LT(decoder.FrameTime(), 0);
    QImage image;
    // The image starts out null and must still be null, so a failed copy may not allocate or fill
    // it.
    EXPECT_FALSE(decoder.CopyFrame(image));
    EXPECT_TRUE(image.isNull());
}

INSTANTIATE_TEST_SUITE_P(Media, BadInputTest, ::testing::ValuesIn(kBadRows), RowName());

// A picture is decoded first so that there is something stale to find: after the failure neither
// its time nor the old file's next picture may be available.
TEST(DecoderOpenTest, AFailedOpenClosesTheFileBefore) {
    media::Decoder decoder;
    ASSERT_TRUE(decoder.Open(test_clips::PathOf(Clip::H264Aac)));
    ASSERT_TRUE(decoder.Decode());
    EXPECT_FALSE(decoder.Open(test_clips::Folder()));
    EXPECT_FALSE(decoder.IsOpen());
    EXPECT_LT(decoder.FrameTime(), 0);
    EXPECT_FALSE(decoder.Decode());
}

// Opens the second clip without a Close() between. Two pictures are taken first, so a position
// carried over would show: the frame time must be negative until the first Decode(), then 0. The
// width of 35 shows that the description is the new clip's.
TEST(DecoderOpenTest, OpeningAgainStartsAfresh) {
    media::Decoder decoder;
    ASSERT_TRUE(decoder.Open(test_clips::PathOf(Clip::H264Aac)));
    ASSERT_TRUE(decoder.Decode());
    ASSERT_TRUE(decoder.Decode());
    ASSERT_TRUE(decoder.Open(test_clips::PathOf(Clip::OddSize)));
    EXPECT_LT(decoder.FrameTime(), 0);
    EXPECT_EQ(decoder.VideoStreamInfo().Width, 35);
    ASSERT_TRUE(decoder.Decode());
    EXPECT_EQ(decoder.FrameTime(), 0);
}

}  // namespace

namespace {

// Pictures are handed out as the display matrix says they are seen.
TEST(DecoderOpenTest, TurnsAVideoUprightAndSaysItsSeenSize) {
    media::Decoder decoder;
    ASSERT_TRUE(decoder.Open(test_clips::PathOf(Clip::Turned)));
    EXPECT_EQ(decoder.VideoStreamInfo().Width, 48);
    EXPECT_EQ(decoder.VideoStreamInfo().Height, 64);
    ASSERT_TRUE(decoder.Decode());
    QImage picture;
    ASSERT_TRUE(decoder.CopyFrame(picture));
    ASSERT_EQ(picture.size(), QSize(48, 64));
    // The size alone would also fit a quarter turn the wrong way. A bright spot near the top right
    // and a dark one at the top left settle the direction.
    EXPECT_GT(qGray(picture.pixel(40, 4)), 200);
    EXPECT_LT(qGray(picture.pixel(4, 4)), 50);
}

}  // namespace
