/*
 * Reads each clip twice and compares the results: first with a decoder opened directly, whose
 * information text is parsed into a few fields, then through a DecoderProber on the same decoder.
 * The job's texts must agree with the parsed fields, and its raw numbers with the decoder's stream
 * information. A separate test gives a clip a name that imitates the information text, to show
 * that the name has no influence on the job.
 */
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QRegularExpression>
#include <functional>

#include "batch/decoder_prober.h"
#include "batch/job_texts.h"
#include "media/decoder.h"
#include "support/table_rows.h"
#include "support/test_clips.h"

// The job list's texts come from the decoder's numbers; they read as the decoder's information
// text gives the same values.
namespace {

using test_clips::Clip;

// The fields of the information text's own lines: its "Duration: ..., bitrate: ..." line
// and its "File Size: " line.
struct ReportFields {
    QString clock;    // hh:mm:ss
    QString size;     // as written, e.g. "14.31 MB"
    QString bitrate;  // the file's kb/s, empty for N/A
};

// Picks the fields out by pattern. A line that does not match leaves its fields empty, so the
// caller has to check before it relies on them.
ReportFields Report(const QString& info) {
    ReportFields fields;
    // The hundredths are matched but not captured, since the job shows whole seconds. [^\r]* keeps
    // the match from running on into the next line.
    static const QRegularExpression duration(QStringLiteral(
        "\r\nDuration: (\\d\\d:\\d\\d:\\d\\d)\\.\\d\\d[^\r]*, bitrate: (\\d+ kb/s|N/A)"));
    static const QRegularExpression size(QStringLiteral("\r\nFile Size: ([^\r]*)\r\n"));
    if (const auto found = duration.match(info); found.hasMatch()) {
        fields.clock = found.captured(1);
        const QString rate = found.captured(2);
        // Cuts off the five characters of " kb/s", so "1234 kb/s" becomes "1234".
        if (rate != QLatin1String("N/A")) fields.bitrate = rate.chopped(5);
    }
    if (const auto found = size.match(info); found.hasMatch()) fields.size = found.captured(1);
    return fields;
}

struct ClipRow {
    const char* name;
    // A function rather than a finished path, so that a clip is looked up or made when its row
    // runs and not while the table is initialised.
    std::function<QString()> path;
};

const ClipRow kClipRows[] = {
    {"h264 with aac", [] { return test_clips::PathOf(Clip::H264Aac); }},
    {"mpeg4 with mp3 in avi", [] { return test_clips::PathOf(Clip::Mpeg4Mp3Avi); }},
    {"without audio", [] { return test_clips::PathOf(Clip::Silent); }},
    {"ntsc rate", [] { return test_clips::PathOf(Clip::Ntsc); }},
    {"matroska", [] { return test_clips::PathOf(Clip::Matroska); }},
    {"long aac", [] { return test_clips::PathOf(Clip::LongAac); }},
    {"raw h264 stream",
     [] {
         return test_clips::MadeWithTool("numbers_raw.h264",
                                         "-f lavfi -i testsrc=size=64x48:rate=25:duration=2 "
                                         "-c:v libx264 -pix_fmt yuv420p -f h264");
     }},
    {"high rate mpeg4",
     [] {
         // Aims at 8000 kb/s, above the 5000000 bit/s limit for a usable stream rate, so that the
         // row exercises the fallback to the file's rate.
         return test_clips::MadeWithTool("numbers_high_rate.mp4",
                                         "-f lavfi -i testsrc2=size=640x480:rate=25:duration=1 "
                                         "-c:v mpeg4 -b:v 8000k -minrate 8000k -maxrate 8000k "
                                         "-bufsize 4000k");
     }},
    {"real footage", [] { return test_clips::RealFootage(); }},
};

class ProbeNumbersTest : public ::testing::TestWithParam<ClipRow> {};

TEST_P(ProbeNumbersTest, TextsMadeFromTheNumbersReadAsTheInformationText) {
    const QString path = GetParam().path();
    if (path.isEmpty()) GTEST_SKIP() << "no such clip here";
    media::Decoder decoder;
    ASSERT_TRUE(decoder.Open(path)) << decoder.LastError().toStdString();
    // Everything to compare with is copied out here, before the decoder is closed and handed to
    // the prober.
    const ReportFields report = Report(decoder.FileInfoText());
    const media::TVideoStreamInfo video = decoder.VideoStreamInfo();
    const int64_t audio = decoder.AudioStreamInfo().BitRate;
    decoder.Close();
    // Without this check a pattern that no longer matches would show up only as a puzzling
    // difference further down.
    ASSERT_FALSE(report.clock.isEmpty());

    DecoderProber prober(decoder);
    const auto job = prober.Probe(path);
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(job->DurationText, report.clock);
    EXPECT_EQ(job->FileSizeText, report.size.toUpper());
    // Both bounds are exclusive. A stream rate of 800000 gives "800"; one of 6000000 gives way to
    // the file's rate from the report, which is empty for N/A.
    const bool streamRateUsable = video.BitRate > 1000 && video.BitRate < 5000000;
    EXPECT_EQ(job->VideoBitrateText,
              streamRateUsable ? QString::number(video.BitRate / 1000) : report.bitrate);
    EXPECT_EQ(job->AudioBitrate, audio);
    EXPECT_EQ(job->AudioBitrateText, AudioBitrateText(audio));
    EXPECT_EQ(job->FrameRateNum, video.FrameRateNum);
    EXPECT_EQ(job->FrameRateDen, video.FrameRateDen);
    EXPECT_EQ(job->FileSize, QFileInfo(path).size());
    EXPECT_NE(job->Probed, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Batch, ProbeNumbersTest, ::testing::ValuesIn(kClipRows), RowName());

// A name is no label: a file called like a line of the information text is probed by its
// numbers all the same.
TEST(ProbeNumbersNameTest, AFileNamedLikeTheReportIsReadByItsNumbers) {
    // The name offers a false length, bit rate and size. Read as a length, 00:00:00.04 would count
    // as a single frame and the file would be refused.
    const QString path = test_clips::CopyAs(
        Clip::H264Aac, "Duration: 00:00:00.04, bitrate: 7 kb_s File Size: 1 Byte.mp4");
    ASSERT_FALSE(path.isEmpty());
    media::Decoder decoder;
    DecoderProber prober(decoder);
    const auto job = prober.Probe(path);
    ASSERT_NE(job, nullptr) << "not taken for one frame";
    EXPECT_EQ(job->DurationText, "00:00:01");
    EXPECT_NE(job->VideoBitrateText, "7");
    EXPECT_TRUE(job->FileSizeText.endsWith(" KB")) << job->FileSizeText.toStdString();
}

}  // namespace
