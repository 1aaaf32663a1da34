#include <gtest/gtest.h>

#include <QFileInfo>

#include "media/decoder.h"
#include "media/info_text.h"
#include "support/table_rows.h"
#include "support/test_clips.h"

// Files whose container gives no duration, or only a guess, are measured when they open.
namespace {

struct MeasureRow {
    const char* name;
    const char* fileName;
    const char* arguments;
    int pictures;
    int64_t durationUs;
    bool bitRateFromSize;  // the container gives none of its own
};

const MeasureRow kMeasureRows[] = {
    {"png at the image formats' 25 fps", "measured.png",
     "-f lavfi -i testsrc=size=32x24 -frames:v 1", 1, 40000, true},
    {"raw h264 with b-frames", "measured.h264",
     "-f lavfi -i testsrc=size=32x24:rate=25:duration=2 -c:v libx264 -pix_fmt yuv420p -bf 2 "
     "-f h264",
     50, 2000000, true},
    // Its header's duration is a guess from a bit rate that is far off.
    {"raw mpeg-1 video", "measured.m1v",
     "-f lavfi -i testsrc=size=32x24:rate=25:duration=2 -c:v mpeg1video -f mpeg1video", 50, 2000000,
     false},
    {"raw mpeg-2 video at ntsc rate", "measured.m2v",
     "-f lavfi -i testsrc=size=32x24:rate=30000/1001:duration=1 -c:v mpeg2video -f mpeg2video", 30,
     1001000, true},
};

class DecoderMeasureTest : public ::testing::TestWithParam<MeasureRow> {};

TEST_P(DecoderMeasureTest, GivesTheMeasuredDurationAndStillDecodesFromTheStart) {
    const MeasureRow& row = GetParam();
    const QString path = test_clips::MadeWithTool(row.fileName, row.arguments);
    ASSERT_FALSE(path.isEmpty()) << "the ffmpeg tool could not make the file";
    media::Decoder decoder;
    ASSERT_TRUE(decoder.Open(path)) << decoder.LastError().toStdString();

    const media::TFileStreamInfo file = decoder.FileStreamInfo();
    // Within a frame of the real length.
    EXPECT_NEAR(file.Duration, row.durationUs, 40000);
    if (row.bitRateFromSize) {
        EXPECT_NEAR(file.BitRate, QFileInfo(path).size() * 8 * 1000000 / file.Duration, 1);
    }
    const QString text = decoder.FileInfoText();
    EXPECT_TRUE(text.contains("\r\nDuration: " + media::FormatClockTime(file.Duration) +
                              ", bitrate: " + QString::number(file.BitRate / 1000) + " kb/s\r\n"))
        << text.toStdString();

    // Measuring read a file of its own: the decoder still hands out every picture.
    int pictures = 0;
    while (decoder.Decode()) ASSERT_LE(++pictures, 1000) << "decoding never ends";
    EXPECT_EQ(pictures, row.pictures);
}

INSTANTIATE_TEST_SUITE_P(Media, DecoderMeasureTest, ::testing::ValuesIn(kMeasureRows), RowName());

}  // namespace
