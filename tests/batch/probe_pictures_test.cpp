#include <gtest/gtest.h>

#include "batch/decoder_prober.h"
#include "media/decoder.h"
#include "support/table_rows.h"
#include "support/test_clips.h"

// Still pictures open like videos through the library's image formats; the probe must tell
// them from videos whose container gives no duration.
namespace {

struct PictureRow {
    const char* name;
    const char* fileName;
    const char* arguments;
    bool accepted;
    int64_t durationUs;        // of an accepted file
    const char* durationText;  // of an accepted file
};

// Each source picture of testsrc differs from the one before, so an animated GIF keeps all
// of its frames.
const PictureRow kPictureRows[] = {
    {"png", "still.png", "-f lavfi -i testsrc=size=64x48 -frames:v 1", false, 0, ""},
    {"jpeg", "still.jpg", "-f lavfi -i testsrc=size=64x48 -frames:v 1", false, 0, ""},
    {"bmp", "still.bmp", "-f lavfi -i testsrc=size=64x48 -frames:v 1", false, 0, ""},
    {"single frame gif", "still.gif", "-f lavfi -i testsrc=size=64x48 -frames:v 1", false, 0, ""},
    {"animated gif", "moving.gif", "-f lavfi -i testsrc=size=64x48:rate=10:duration=1", true,
     1000000, "00:00:01"},
    {"raw h264 stream", "headerless.h264",
     "-f lavfi -i testsrc=size=64x48:rate=25:duration=2 -c:v libx264 -pix_fmt yuv420p -f h264",
     true, 2000000, "00:00:02"},
    // This one's header gives a duration guessed from a bit rate that is far off.
    {"raw mpeg-1 video stream", "headerless.m1v",
     "-f lavfi -i testsrc=size=64x48:rate=25:duration=2 -c:v mpeg1video -f mpeg1video", true,
     2000000, "00:00:02"},
};

class ProbePictureTest : public ::testing::TestWithParam<PictureRow> {
protected:
    media::Decoder decoder;
    DecoderProber prober{decoder};
};

TEST_P(ProbePictureTest, RefusesStillPicturesAndMeasuresHeaderlessVideos) {
    const PictureRow& row = GetParam();
    const QString path = test_clips::MadeWithTool(row.fileName, row.arguments);
    ASSERT_FALSE(path.isEmpty()) << "the ffmpeg tool could not make the file";
    const auto job = prober.Probe(path);
    EXPECT_FALSE(decoder.IsOpen());
    if (!row.accepted) {
        EXPECT_EQ(job, nullptr);
        return;
    }
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(job->Width, 64);
    EXPECT_EQ(job->Height, 48);
    // Within two frames of the real length.
    EXPECT_NEAR(job->Duration, row.durationUs, 80000);
    EXPECT_EQ(job->DurationText, row.durationText);
    EXPECT_FALSE(job->VideoBitrateText.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(App, ProbePictureTest, ::testing::ValuesIn(kPictureRows), RowName());

}  // namespace
