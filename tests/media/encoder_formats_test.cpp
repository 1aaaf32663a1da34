/*
 * Encodes a clip with our encoder and again with the ffmpeg tool under the same options, then
 * probes both files and compares their streams, rates and lengths. A table row drives one run: its
 * option text becomes the encoder's output settings, and the options kept in those settings become
 * the tool's arguments. The encoder reports its end by signal, so a run waits for the reports
 * before it probes anything. Real footage gets a shorter comparison of its own, skipped when the
 * footage is absent.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <cmath>

#include "encoder_outputs.h"
#include "media/encoder.h"
#include "stream_probe.h"
#include "support/table_rows.h"
#include "support/test_clips.h"
#include "support/wait_until.h"

using media::Encoder;
using media::TTerminateInfo;
using test_clips::Clip;

namespace {

// One output format: the option text our encoder gets, and what the ffmpeg tool needs besides
// it to make the same file (a choice it can not make on its own).
struct FormatRow {
    // Also names the two files of the row, so two rows with the same name and extension would
    // write over each other's output.
    const char* name;
    Clip clip;
    const char* extension;
    const char* options;
    // Split at single spaces and added after the shared arguments, for the tool alone. The 3gp row
    // names aac here while our encoder gets no sound codec in its options; an empty text adds
    // nothing.
    const char* toolExtra;
    const char* videoCodec;
    const char* audioCodec;  // null: no sound expected
};

const FormatRow kFormatRows[] = {
    {"avi divx", Clip::H264Aac, "avi",
     " -b:v 1200k -b:a 128k -ac 2 -c:a libmp3lame -c:v mpeg4 -tag:v DIVX -vstrict unofficial "
     "-r 15000/1001",
     "", "mpeg4", "mp3"},
    {"mp4 aac", Clip::H264Aac, "mp4", " -b:v 400k -c:a aac -b:a 96k -ac 1", "", "h264", "aac"},
    {"mkv x264", Clip::H264Aac, "mkv", " -c:v libx264 -c:a aac -ar 22050 -vf scale=80:60", "",
     "h264", "aac"},
    {"flv", Clip::H264Aac, "flv", " -b:v 300k -b:a 64k -ar 22050 -vol 512", "", "flv1", "mp3"},
    {"mpg ntsc dvd", Clip::H264Aac, "mpg", " -target ntsc-dvd", "", "mpeg2video", "ac3"},
    {"mpg pal vcd", Clip::H264Aac, "mpg", " -target pal-vcd", "", "mpeg1video", "mp2"},
    {"3gp", Clip::H264Aac, "3gp", " -b:a 12.2k -ac 1 -ar 8000 -vf scale=176:144", "-c:a aac",
     "h263", "aac"},
    {"wmv", Clip::H264Aac, "wmv", " -c:v wmv2 -c:a wmav2 -b:v 500k -b:a 64k", "", "wmv2", "wmav2"},
    {"mp4 from avi", Clip::Mpeg4Mp3Avi, "mp4", " -ac 2 -ar 44100 -aspect 16:9 -threads 2", "",
     "h264", "aac"},
    {"silent avi", Clip::Silent, "avi", " -c:v mpeg4 -qscale 4", "", "mpeg4", nullptr},
    {"mov aac", Clip::H264Aac, "mov", " -b:v 400k -c:a aac -astrict experimental", "", "h264",
     "aac"},
    {"rm rv20", Clip::H264Aac, "rm", " -c:v rv20 -b:v 300k -b:a 64k", "", "rv20", "ac3"},
    {"swf", Clip::H264Aac, "swf", " -b:v 300k -b:a 64k -ar 44100", "", "flv1", "mp3"},
    {"mpg pal dvd", Clip::H264Aac, "mpg", " -target pal-dvd", "", "mpeg2video", "ac3"},
    {"mpg ntsc vcd", Clip::H264Aac, "mpg", " -target ntsc-vcd", "", "mpeg1video", "mp2"},
};

class EncoderFormats : public ::testing::TestWithParam<FormatRow> {};

TEST_P(EncoderFormats, StreamsMatchWhatTheToolMakes) {
    const FormatRow& row = GetParam();
    const QString input = test_clips::PathOf(row.clip);
    ASSERT_FALSE(input.isEmpty());
    // Blanks become underscores: "avi divx" gives avi_divx_ours.avi and avi_divx_tool.avi.
    const QString base = QString::fromLatin1(row.name).replace(' ', '_');
    const QString ours = QDir(test_clips::Folder()).filePath(base + "_ours." + row.extension);
    const QString theirs = QDir(test_clips::Folder()).filePath(base + "_tool." + row.extension);

    Encoder encoder;
    // The spy has to listen before Start, or an early end report would be missed and the wait
    // below would run out.
    QSignalSpy ended(&encoder, &Encoder::TaskEnded);
    const int task = encoder.AddTask({input});
    ASSERT_EQ(task, 0) << encoder.LastError().toStdString();
    const media::TOutputOptions output =
        encoder_outputs::FromText(ours, QString::fromLatin1(row.options));
    ASSERT_GE(encoder.SetOutput(task, output), 0) << encoder.LastError().toStdString();
    ASSERT_TRUE(encoder.Start());
    // Two reports are due: the task's own, then the batch's end with task index -1. A task that
    // fails still reports, so its message can be shown below.
    ASSERT_TRUE(WaitUntil([&] { return ended.count() == 2; }));
    const auto info = ended.at(0).at(0).value<TTerminateInfo>();
    EXPECT_TRUE(info.Finished) << info.Message.toStdString();
    EXPECT_FALSE(info.Error) << info.Message.toStdString();
    EXPECT_EQ(ended.at(1).at(0).value<TTerminateInfo>().TaskIndex, -1);

    // Taken from the parsed output instead of the row's text, so the tool is run with what the
    // encoder was really given.
    QStringList toolArguments = stream_probe::ToolArguments(output.Options);
    const QString extra = QString::fromLatin1(row.toolExtra);
    if (!extra.isEmpty()) toolArguments += extra.split(' ');
    ASSERT_TRUE(stream_probe::ToolEncode(input, toolArguments, theirs));

    const stream_probe::FileFacts got = stream_probe::Probe(ours);
    const stream_probe::FileFacts want = stream_probe::Probe(theirs);
    ASSERT_TRUE(got.readable);
    ASSERT_TRUE(want.readable);
    ASSERT_TRUE(got.video.has_value());
    ASSERT_TRUE(want.video.has_value());
    // The codec is held against the table as well as the tool, so a tool that picks another
    // default is noticed even if our encoder picks the same one.
    EXPECT_EQ(got.video->codec, QString::fromLatin1(row.videoCodec));
    EXPECT_EQ(got.video->codec, want.video->codec);
    EXPECT_EQ(got.video->tag, want.video->tag);
    EXPECT_EQ(got.video->width, want.video->width);
    EXPECT_EQ(got.video->height, want.video->height);
    EXPECT_EQ(got.video->displayAspect, want.video->displayAspect);
    // Rates are compared as fractions by cross-multiplying, so 15000/1001 equals 30000/2002: both
    // products are 30030000. The 64-bit operands keep large terms from overflowing an int.
    EXPECT_EQ(int64_t{got.video->rateNum} * want.video->rateDen,
              int64_t{want.video->rateNum} * got.video->rateDen)
        << got.video->rateNum << "/" << got.video->rateDen << " vs " << want.video->rateNum << "/"
        << want.video->rateDen;
    EXPECT_NEAR(got.video->frames, want.video->frames, 1);
    // The container's length includes the sound's last encoder frame, so compare the two
    // files as wholes and the pictures' length with the input's pictures.
    const double framePeriod = static_cast<double>(want.video->rateDen) / want.video->rateNum;
    EXPECT_NEAR(got.durationSeconds, want.durationSeconds, framePeriod + 1e-3);
    const stream_probe::FileFacts source = stream_probe::Probe(input);
    ASSERT_TRUE(source.video.has_value());
    // Length is pictures divided by rate, so it must survive a rate change: 50 pictures at 25/1
    // last 2 s, and 30 at 15000/1001 last 2.002 s, which is within the slack.
    const double sourceLength =
        source.video->frames * static_cast<double>(source.video->rateDen) / source.video->rateNum;
    const double ourLength =
        got.video->frames * static_cast<double>(got.video->rateDen) / got.video->rateNum;
    EXPECT_NEAR(ourLength, sourceLength, framePeriod + 1e-3);

    if (row.audioCodec) {
        ASSERT_TRUE(got.audio.has_value());
        ASSERT_TRUE(want.audio.has_value());
        EXPECT_EQ(got.audio->codec, QString::fromLatin1(row.audioCodec));
        EXPECT_EQ(got.audio->codec, want.audio->codec);
        EXPECT_EQ(got.audio->sampleRate, want.audio->sampleRate);
        EXPECT_EQ(got.audio->channels, want.audio->channels);
    } else {
        // A row without a sound codec demands that no sound stream was written, and does not
        // merely skip the sound checks.
        EXPECT_FALSE(got.audio.has_value());
    }
}

// Real footage: 854x480 at 24 fps with 5.1-channel sound, downmixed to stereo.
TEST(EncoderRealFootage, MatchesWhatTheToolMakes) {
    const QString input = QStringLiteral(TESSALON_SHARED_MEDIA_DIR "/bbb-480p-30s.mp4");
    // The footage is optional: a checkout without it reports a skipped test, not a failure.
    if (!QFileInfo::exists(input)) GTEST_SKIP() << "no real footage beside the project";
    const QString options = QStringLiteral(" -c:v mpeg4 -b:v 1000k -ac 2 -b:a 128k");
    const QString ours = QDir(test_clips::Folder()).filePath("bbb_ours.avi");
    const QString theirs = QDir(test_clips::Folder()).filePath("bbb_tool.avi");
    Encoder encoder;
    QSignalSpy ended(&encoder, &Encoder::TaskEnded);
    ASSERT_EQ(encoder.AddTask({input}), 0) << encoder.LastError().toStdString();
    const media::TOutputOptions output = encoder_outputs::FromText(ours, options);
    ASSERT_GE(encoder.SetOutput(0, output), 0) << encoder.LastError().toStdString();
    ASSERT_TRUE(encoder.Start());
    ASSERT_TRUE(WaitUntil([&] { return ended.count() == 2; }, std::chrono::seconds(60)));
    EXPECT_TRUE(ended.at(0).at(0).value<TTerminateInfo>().Finished);
    ASSERT_TRUE(stream_probe::ToolEncode(input, stream_probe::ToolArguments(options), theirs));
    const stream_probe::FileFacts got = stream_probe::Probe(ours);
    const stream_probe::FileFacts want = stream_probe::Probe(theirs);
    // These must be assertions that end the test, because the lines below dereference all four
    // optionals.
    ASSERT_TRUE(got.video && want.video && got.audio && want.audio);
    EXPECT_EQ(got.video->width, want.video->width);
    EXPECT_EQ(got.video->height, want.video->height);
    EXPECT_NEAR(got.video->frames, want.video->frames, 1);
    EXPECT_EQ(got.audio->channels, 2);
    EXPECT_EQ(got.audio->sampleRate, want.audio->sampleRate);
    // One picture at 24 fps plus a millisecond, about 0.043 s.
    EXPECT_NEAR(got.durationSeconds, want.durationSeconds, 1.0 / 24 + 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Rows, EncoderFormats, ::testing::ValuesIn(kFormatRows), RowName());

}  // namespace
