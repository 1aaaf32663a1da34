// Videos larger than a job takes are refused by their size, in the same words by the decoder
// (the job list and pictor-cli's probe) and by the encoder, and exactly at the limit they
// state: 7680 pixels on the long side and 4800 on the short side, either way up.

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <string>

#include "decoded_pictures.h"
#include "encoder_outputs.h"
#include "media/decoder.h"
#include "media/encoder.h"
#include "support/table_rows.h"
#include "support/test_clips.h"
#include "support/wait_until.h"

namespace {

struct SizeRow {
    const char* name;
    const char* arguments;  // for the ffmpeg tool, before the output name
    const char* file;
    const char* refusal;  // what the decoder's SizeRefused says, or null when it is taken
};

#define FLAT(size) "-f lavfi -i color=gray:s=" size ":r=25:d=0.2 -c:v libx264 -preset ultrafast"
#define LIMITS \
    ", more than a job can take: at most 7680 pixels on the long side and 4800 on the short side"

const SizeRow kSizeRows[] = {
    {"wider_than_the_limit", FLAT("8192x16"), "wide_8192x16.mp4", "8192x16 pixels" LIMITS},
    {"much_wider", FLAT("16000x16"), "wide_16000x16.mp4", "16000x16 pixels" LIMITS},
    {"one_pixel_too_wide", FLAT("7682x16"), "wide_7682x16.mkv", "7682x16 pixels" LIMITS},
    {"taller_than_the_limit", FLAT("16x8192"), "tall_16x8192.mp4", "16x8192 pixels" LIMITS},
    // One picture of 8192 x 8192 in Matroska, which says its size before any decoding.
    {"large_square", "-f lavfi -i color=gray:s=8192x8192:r=1 -frames:v 1 -c:v mjpeg",
     "square_8192.mkv", "8192x8192 pixels" LIMITS},
    {"as_wide_as_the_limit", FLAT("7680x16"), "wide_7680x16.mp4", nullptr},
    {"upright_as_tall_as_the_limit", FLAT("16x7680"), "tall_16x7680.mp4", nullptr},
};

#undef FLAT
#undef LIMITS

class SizeRefusalTest : public ::testing::TestWithParam<SizeRow> {};

TEST_P(SizeRefusalTest, DecoderAndEncoderRefuseByTheStatedLimit) {
    const SizeRow& row = GetParam();
    const QString path = test_clips::MadeWithTool(row.file, row.arguments);
    ASSERT_FALSE(path.isEmpty());

    media::Decoder decoder;
    const bool opened = decoder.Open(path);
    media::Encoder encoder;
    const int task = encoder.AddTask({path});
    if (!row.refusal) {
        EXPECT_TRUE(opened) << decoder.LastError().toStdString();
        EXPECT_TRUE(decoder.SizeRefused().isEmpty());
        EXPECT_EQ(task, 0) << encoder.LastError().toStdString();
        return;
    }
    EXPECT_FALSE(opened);
    EXPECT_EQ(decoder.SizeRefused().toStdString(), row.refusal);
    EXPECT_EQ(decoder.LastError().toStdString(), std::string("The video is ") + row.refusal);
    EXPECT_EQ(task, -1);
    EXPECT_EQ(encoder.LastError().toStdString(),
              QStringLiteral("The video %1 is %2").arg(path, row.refusal).toStdString());
    EXPECT_EQ(encoder.TaskCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, SizeRefusalTest, ::testing::ValuesIn(kSizeRows), RowName());

TEST(SizeRefusalTest, AFileRefusedBySizeThenAnUnreadableOneSaysNoSizeForTheSecond) {
    const QString large = test_clips::MadeWithTool(
        "wide_again_8192x16.mp4",
        "-f lavfi -i color=gray:s=8192x16:r=25:d=0.2 -c:v libx264 -preset ultrafast");
    ASSERT_FALSE(large.isEmpty());
    media::Decoder decoder;
    EXPECT_FALSE(decoder.Open(large));
    EXPECT_FALSE(decoder.SizeRefused().isEmpty());
    EXPECT_FALSE(decoder.Open(test_clips::WriteFile("not_a_video.mp4", "no pictures here")));
    EXPECT_TRUE(decoder.SizeRefused().isEmpty());
}

// A transport stream whose pictures start beyond what the opening looks at: its streams say no
// size, pixel format or rate until a picture is decoded. The first pictures tell them.
QString LateVideo() {
    return test_clips::MadeWithTool(
        "late_video.ts",
        "-f lavfi -i sine=d=12 -itsoffset 11 -f lavfi -i testsrc2=s=320x240:r=25:d=1 -map 0 "
        "-map 1 -c:a mp2 -b:a 32k -c:v libx264 -f mpegts");
}

TEST(SizeFromPicturesTest, TheDecoderTellsTheSizeOfTheFirstPicture) {
    const QString path = LateVideo();
    ASSERT_FALSE(path.isEmpty());
    media::Decoder decoder;
    ASSERT_TRUE(decoder.Open(path)) << decoder.LastError().toStdString();
    ASSERT_TRUE(decoder.Decode()) << decoder.LastError().toStdString();
    EXPECT_EQ(decoder.VideoStreamInfo().Width, 320);
    EXPECT_EQ(decoder.VideoStreamInfo().Height, 240);
    QImage picture;
    ASSERT_TRUE(decoder.CopyFrame(picture));
    EXPECT_EQ(picture.size(), QSize(320, 240));
}

TEST(SizeFromPicturesTest, TheEncoderTakesTheSizeAndRateOfTheFirstPictures) {
    const QString path = LateVideo();
    ASSERT_FALSE(path.isEmpty());
    media::Encoder encoder;
    QSignalSpy ended(&encoder, &media::Encoder::TaskEnded);
    ASSERT_EQ(encoder.AddTask({path}), 0) << encoder.LastError().toStdString();
    const media::TOutputOptions output =
        encoder_outputs::OutputOf("late_video.mp4", " -c:v libx264 -c:a aac", true);
    QFile::remove(output.FileName);
    ASSERT_GE(encoder.SetOutput(0, output), 0) << encoder.LastError().toStdString();
    ASSERT_TRUE(encoder.Start());
    ASSERT_TRUE(WaitUntil([&] { return ended.count() == 2; }));
    const media::TTerminateInfo end = encoder_outputs::EndAt(ended, 0);
    ASSERT_TRUE(end.Finished && !end.Error) << end.Message.toStdString();
    const std::vector<media::FramePtr> written = decoded_pictures::DecodeAll(output.FileName);
    // One second at the pictures' own 25 a second, not at the stream's guess from nothing.
    ASSERT_EQ(written.size(), 25U);
    EXPECT_EQ(written.front()->width, 320);
    EXPECT_EQ(written.front()->height, 240);
}

}  // namespace
