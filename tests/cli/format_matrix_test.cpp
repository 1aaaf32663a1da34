#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <tuple>

#include "cli_run.h"
#include "media/decoder.h"
#include "stream_probe.h"
#include "support/picture_area.h"
#include "support/test_clips.h"

// Every entry of the format list, with the window's default choices, on ordinary videos of
// every common shape: each run must finish with a file that decodes, holds the sound it should,
// and, for the disc targets, fills the norm's frame with the picture centred in it.
namespace {

struct Source {
    const char* name;
    int width, height;
    int sampleRate;  // 0: no sound
    int channels;
};

const Source kSources[] = {
    {"hd", 1280, 720, 44100, 2},  {"odd", 1279, 719, 44100, 2},
    {"mono", 640, 360, 44100, 1}, {"portrait", 360, 640, 44100, 2},
    {"silent", 640, 360, 0, 0},   {"surround96k", 320, 180, 96000, 6},
    {"tiny", 160, 120, 44100, 2},
};

struct Format {
    const char* name;
    const char* entry;
    const char* norm;  // null: the format's own
    int discWidth = 0, discHeight = 0;
    int channels = 2;  // the output's, with the default "Stereo"
};

const Format kFormats[] = {
    {"AVI", "AVI  (*.avi) Audio Video Interleaved", nullptr},
    {"MPG", "MPG (*.mpg) Moving Pictures Experts Group", nullptr},
    {"MP4", "MP4  (*.mp4) Optimized for portable device", nullptr},
    {"WMV", "WMV  (*.wmv) Windows media video", nullptr},
    {"MKV", "MKV  (*.mkv) Matroska video", nullptr},
    {"MOV", "MOV  (*.mov) Apple QuickTime format", nullptr},
    {"RM", "RM   (*.rm) RealMedia", nullptr},
    {"3GP", "3GP  (*.3gp) 3GPP file format", nullptr, 0, 0, 1},
    {"FLV", "FLV  (*.flv) Flash Video", nullptr},
    {"SWF", "SWF  (*.swf) ShockWave Flash", nullptr},
    {"VCD_PAL", "VCD  (*.mpg) Video compact disc", "PAL", 352, 288},
    {"VCD_NTSC", "VCD  (*.mpg) Video compact disc", "NTSC", 352, 240},
    {"DVD_PAL", "DVD  (*.vob) Video object", "PAL", 720, 576},
    {"DVD_NTSC", "DVD  (*.vob) Video object", "NTSC", 720, 480},
};

// A flat light-grey picture, so black bars stand out, with a tone when it has sound.
QString MakeSource(const Source& source) {
    QString arguments = QString("-f lavfi -i color=c=0xC0C0C0:size=%1x%2:rate=25:duration=0.4")
                            .arg(source.width)
                            .arg(source.height);
    if (source.sampleRate > 0) {
        arguments += QString(
                         " -f lavfi -i sine=frequency=440:sample_rate=%1:duration=0.4 -ac %2 "
                         "-c:a aac")
                         .arg(source.sampleRate)
                         .arg(source.channels);
    }
    arguments += " -c:v mpeg4 -q:v 3 -pix_fmt yuv420p";
    return test_clips::MadeWithTool(QString("matrix_%1.mp4").arg(source.name), arguments);
}

using Case = std::tuple<Format, Source>;

void PrintTo(const Case& c, std::ostream* out) {
    *out << std::get<0>(c).name << " from " << std::get<1>(c).name;
}

class FormatMatrix : public testing::TestWithParam<Case> {};

TEST_P(FormatMatrix, EveryFormatTakesEveryOrdinarySource) {
    const auto& [format, source] = GetParam();
    const QString input = MakeSource(source);
    ASSERT_FALSE(input.isEmpty());
    const QString norm = format.norm ? QString(R"(, "Norm": "%1")").arg(format.norm) : QString();
    const QString project = WriteProject(
        QString("matrix_%1_%2.json").arg(format.name, source.name),
        QString(R"({"output": {"ComboBox_format": "%1"%2}})").arg(format.entry, norm).toUtf8());
    const QString folder =
        QDir(test_clips::Folder()).filePath(QString("matrix_%1_%2").arg(format.name, source.name));
    ASSERT_TRUE(QDir().mkpath(folder));

    const CliRun run = RunTool({"run", "--project", project, "--to-folder", folder, input});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QString output = run.out.trimmed();
    const stream_probe::FileFacts facts = stream_probe::Probe(output);
    ASSERT_TRUE(facts.readable) << output.toStdString();
    ASSERT_TRUE(facts.video);
    EXPECT_GT(facts.video->frames, 0);
    EXPECT_EQ(facts.audio.has_value(), source.sampleRate > 0);
    if (facts.audio) {
        EXPECT_EQ(facts.audio->channels, format.channels);
    }
    if (format.discWidth == 0) return;

    EXPECT_EQ(facts.video->width, format.discWidth);
    EXPECT_EQ(facts.video->height, format.discHeight);
    media::Decoder decoder;
    ASSERT_TRUE(decoder.Open(output));
    QImage frame;
    ASSERT_TRUE(decoder.Decode() && decoder.CopyFrame(frame));
    const QRect picture = PictureArea(frame, 100);
    ASSERT_FALSE(picture.isEmpty());
    // Bars of equal size on opposite sides, give or take the codec's smear at the edges.
    EXPECT_NEAR(picture.left(), frame.width() - 1 - picture.right(), 4);
    EXPECT_NEAR(picture.top(), frame.height() - 1 - picture.bottom(), 4);
    // And bars only where the proportions need them.
    EXPECT_GT(picture.width() * picture.height(), frame.width() * frame.height() / 4);
}

std::string CaseName(const testing::TestParamInfo<Case>& info) {
    return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(Formats, FormatMatrix,
                         testing::Combine(testing::ValuesIn(kFormats), testing::ValuesIn(kSources)),
                         CaseName);

}  // namespace
