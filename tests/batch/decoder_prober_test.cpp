/*
 * Probes small clips through a DecoderProber and checks the job it hands back, or the null pointer
 * when a file is refused. The fixture gives each test a new decoder with a prober built on it, so
 * a test can look at the decoder afterwards and see whether the probe left it open. The last test
 * also follows the refusal text from one probe to the next.
 */
#include "batch/decoder_prober.h"

#include <gtest/gtest.h>

#include "media/decoder.h"
#include "support/test_clips.h"

namespace {

using test_clips::Clip;

class DecoderProberTest : public ::testing::Test {
protected:
    media::Decoder decoder;
    // Must stay declared after the decoder: members are built in order, and the prober is
    // constructed from it.
    DecoderProber prober{decoder};
};

TEST_F(DecoderProberTest, DescribesAVideoWithSound) {
    const QString clip = test_clips::PathOf(Clip::H264Aac);
    ASSERT_FALSE(clip.isEmpty());
    const auto job = prober.Probe(clip);
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(job->FileName, clip);
    EXPECT_EQ(job->Width, 64);
    EXPECT_EQ(job->Height, 48);
    EXPECT_EQ(job->DurationText, "00:00:01");
    EXPECT_NEAR(job->Duration, 1000000, 50000);
    EXPECT_TRUE(job->FileSizeText.endsWith(" KB")) << job->FileSizeText.toStdString();
    EXPECT_FALSE(job->Selected);
    EXPECT_NE(job->AudioBitrateText, "128") << "the stream's own rate is known";
    EXPECT_FALSE(job->VideoBitrateText.isEmpty());
    // A 64 x 48 frame leaves (78 - 64) / 2 = 7 columns at each side and (58 - 48) / 2 = 5 rows
    // above and below, so pixel (2, 2) lies in a band.
    ASSERT_EQ(job->Thumbnail.size(), QSize(78, 58));
    // 64 x 48 fits unscaled in the middle; the bands around it stay black.
    EXPECT_NE(job->Thumbnail.pixel(39, 29), qRgb(0, 0, 0));
    EXPECT_EQ(job->Thumbnail.pixel(2, 2), qRgb(0, 0, 0));
    EXPECT_FALSE(decoder.IsOpen()) << "the probe closes the file";
}

TEST_F(DecoderProberTest, AVideoWithoutSoundGets128AndOddSizesStay) {
    const auto job = prober.Probe(test_clips::PathOf(Clip::OddSize));
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(job->AudioBitrateText, "128");
    EXPECT_EQ(job->Width, 35);
    EXPECT_EQ(job->Height, 27);
}

TEST_F(DecoderProberTest, RefusesWhatIsNoVideo) {
    const QString names[] = {
        test_clips::PathOf(Clip::OneFrame),
        test_clips::WriteFile("zero.mp4", {}),
        test_clips::WriteFile("notes.mp4", "this is not a video at all\n"),
        test_clips::TruncatedCopy(Clip::H264Aac, 0.3, "truncated.mp4"),
        test_clips::PathOf(Clip::AudioOnly),
        test_clips::Folder(),
        test_clips::Folder() + "/missing.mp4",
    };
    for (const QString& name : names) {
        EXPECT_EQ(prober.Probe(name), nullptr) << name.toStdString();
        EXPECT_FALSE(decoder.IsOpen());
    }
}

TEST_F(DecoderProberTest, AVideoTooLargeForAJobSaysWhatIsTooLarge) {
    // Five frames (0.2 s at 25 per second), so the width and not a one-frame length is the ground
    // for refusal.
    const QString wide = test_clips::MadeWithTool(
        "prober_wide_8192x16.mp4",
        "-f lavfi -i color=gray:s=8192x16:r=25:d=0.2 -c:v libx264 -preset ultrafast");
    ASSERT_FALSE(wide.isEmpty());
    EXPECT_EQ(prober.Probe(wide), nullptr);
    EXPECT_TRUE(prober.LastRefusal().startsWith("8192x16 pixels, more than a job can take"))
        << prober.LastRefusal().toStdString();
    // The next probe says nothing of the last one.
    EXPECT_NE(prober.Probe(test_clips::PathOf(Clip::H264Aac)), nullptr);
    EXPECT_TRUE(prober.LastRefusal().isEmpty());
    // A refusal for other reasons leaves the text empty, so only the null result tells that a
    // probe failed.
    EXPECT_EQ(prober.Probe(test_clips::WriteFile("prober_notes.mp4", "no video\n")), nullptr);
    EXPECT_TRUE(prober.LastRefusal().isEmpty());
}

}  // namespace
