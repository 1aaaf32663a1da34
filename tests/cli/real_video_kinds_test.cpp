#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <tuple>

#include "cli_run.h"
#include "media/decoder.h"
#include "stream_probe.h"
#include "support/picture_area.h"
#include "support/test_clips.h"
#include "tool_probe.h"

// The kinds of video real collections hold and generated test clips do not: pictures at
// irregular times, a header that lies about the length, sound that starts before zero or after
// the pictures, a turn in the display matrix, full range, 4:4:4, RGB, paletted and 10-bit
// pictures. Each goes through the common output formats and must come out as long as it went
// in, in sync, upright and in its own colours.
namespace {

// Every source shows a colour chart, the whole picture white for a moment at one second and a
// beep starting at the same second.
constexpr double kFlashSeconds = 1.0;
constexpr int kWidth = 320;
constexpr int kHeight = 240;
// The square the project draws at the top left, in pixels of the upright picture.
constexpr int kMarkSize = 40;

QString Chart(int rate, double seconds) {
    return QString("smptehdbars=s=%1x%2:r=%3:d=%4,drawbox=c=white:t=fill:enable='between(t,%5,%6)'")
        .arg(kWidth)
        .arg(kHeight)
        .arg(rate)
        .arg(seconds)
        .arg(kFlashSeconds)
        .arg(kFlashSeconds + 0.035);
}

QString Beep(double seconds, double beepAt = kFlashSeconds) {
    return QString("aevalsrc='if(between(t,%1,%2),0.8*sin(2*PI*1000*t),0)':s=44100:d=%3")
        .arg(beepAt)
        .arg(beepAt + 0.2)
        .arg(seconds);
}

// One tool call: the chart with `videoFilters` after it, the beep, and `rest` (codecs, muxer
// options).
QString Made(const QString& name, const QString& videoFilters, const QString& rest, int rate = 25,
             double seconds = 3) {
    return test_clips::MadeWithTool(
        name, QString("-f lavfi -i %1%2 -f lavfi -i %3 %4")
                  .arg(Chart(rate, seconds), videoFilters, Beep(seconds), rest));
}

// A program stream whose header says less than a third of a second: three seconds of chart
// followed by a burst of noise whose clock starts over, so the times at the end of the file
// lie just after those at its start.
QString FalseDuration() {
    const QString chart = Made("false_duration_a.mpg", "", "-c:v mpeg2video -q:v 2 -c:a mp2");
    const QString noise = test_clips::MadeWithTool(
        "false_duration_b.mpg",
        "-f lavfi -i nullsrc=s=320x240:r=25:d=0.28,geq=lum='random(1)*255':cb=128:cr=128 -f "
        "lavfi -i anullsrc=r=44100:cl=mono:d=0.28 -c:v mpeg2video -q:v 1 -c:a mp2");
    QFile a(chart), b(noise);
    if (chart.isEmpty() || noise.isEmpty() || !a.open(QIODevice::ReadOnly) ||
        !b.open(QIODevice::ReadOnly))
        return {};
    return test_clips::WriteFile("false_duration.mpg", a.readAll() + b.readAll());
}

// The chart stored turned by `storedTurn`, with a display matrix turning it `degrees` clockwise
// back upright. The tool writes the matrix only when it copies the streams, and this version
// of it reads its "rotate" tag as a turn counter-clockwise.
QString Turned(int degrees, const QString& storedTurn) {
    const QString stored =
        Made(QString("stored_%1.mp4").arg(degrees), "," + storedTurn, "-c:v libx264 -c:a aac");
    if (stored.isEmpty()) return {};
    return test_clips::MadeWithTool(
        QString("rotated_%1.mp4").arg(degrees),
        QString("-i %1 -c copy -metadata:s:v:0 rotate=%2").arg(stored).arg((360 - degrees) % 360));
}

struct Kind {
    const char* name;
    std::function<QString()> make;
    double seconds;           // the real length
    bool headerLies = false;  // the container's duration is far off it
    int rotation = 0;         // degrees the display matrix turns the stored pictures
};

const Kind kKinds[] = {
    {"variable frame rate",
     [] {
         // A hundred pictures a second thinned out irregularly, keeping their times.
         return Made("variable_rate.mp4", ",select='eq(mod(n,4),0)+eq(mod(n,7),3)'",
                     "-fps_mode passthrough -c:v libx264 -c:a aac", 100);
     },
     3},
    {"false duration", FalseDuration, 3.28, true},
    {"aac priming in mov", [] { return Made("primed.mov", "", "-c:v libx264 -c:a aac"); }, 3},
    {"vorbis in webm", [] { return Made("vorbis.webm", "", "-c:v libvpx -b:v 2M -c:a libvorbis"); },
     3},
    {"sound starting late",
     [] {
         return test_clips::MadeWithTool(
             "late_sound.mkv", QString("-f lavfi -i %1 -itsoffset 0.3 -f lavfi -i %2 -c:v "
                                       "libx264 -c:a aac")
                                   .arg(Chart(25, 3), Beep(2.7, kFlashSeconds - 0.3)));
     },
     3},
    // Stored turned the other way, so that the display matrix shows them upright.
    {"rotation 90", [] { return Turned(90, "transpose=cclock"); }, 3, false, 90},
    {"rotation 180", [] { return Turned(180, "hflip,vflip"); }, 3, false, 180},
    {"rotation 270", [] { return Turned(270, "transpose=clock"); }, 3, false, 270},
    {"full range 4:2:2",
     [] { return Made("yuvj422p.avi", "", "-c:v mjpeg -q:v 2 -pix_fmt yuvj422p -c:a pcm_s16le"); },
     3},
    {"4:4:4",
     [] { return Made("yuv444p.mkv", "", "-c:v libx264 -qp 0 -pix_fmt yuv444p -c:a aac"); }, 3},
    {"10 bit",
     [] { return Made("yuv420p10.mp4", "", "-c:v libx264 -qp 0 -pix_fmt yuv420p10le -c:a aac"); },
     3},
    {"bt709",
     [] {
         return Made("bt709.mp4", ",scale=out_color_matrix=bt709",
                     "-c:v libx264 -qp 0 -colorspace bt709 -color_primaries bt709 -color_trc "
                     "bt709 -c:a aac");
     },
     3},
    {"rgb555 ms video 1", [] { return Made("msvideo1.avi", "", "-c:v msvideo1 -c:a pcm_s16le"); },
     3},
    {"bgra huffyuv",
     [] { return Made("huffyuv.avi", "", "-c:v huffyuv -pix_fmt bgra -c:a pcm_s16le"); }, 3},
    {"cinepak", [] { return Made("cinepak.avi", "", "-c:v cinepak -c:a pcm_s16le"); }, 3},
};

struct Format {
    const char* name;
    const char* entry;
};

const Format kFormats[] = {
    {"MP4", "MP4  (*.mp4) Optimized for portable device"},
    {"AVI", "AVI  (*.avi) Audio Video Interleaved"},
    {"MPG", "MPG (*.mpg) Moving Pictures Experts Group"},
    {"FLV", "FLV  (*.flv) Flash Video"},
    {"MKV", "MKV  (*.mkv) Matroska video"},
};

QByteArray ToolOutput(const QString& program, const QStringList& arguments) {
    QProcess tool;
    tool.start(program, arguments);
    if (!tool.waitForFinished(120000)) {
        tool.kill();
        tool.waitForFinished(-1);
        return {};
    }
    return tool.exitCode() == 0 ? tool.readAllStandardOutput() : QByteArray();
}

// The picture shown at `seconds` of a file `size` large, as the ffmpeg tool decodes it into RGB.
QImage ToolPicture(const QString& path, double seconds, QSize size) {
    const QByteArray rgb =
        ToolOutput("ffmpeg", {"-v", "error", "-ss", QString::number(seconds), "-i", path,
                              "-frames:v", "1", "-f", "rawvideo", "-pix_fmt", "rgb24", "-"});
    if (rgb.size() != size.width() * size.height() * 3) return {};
    return QImage(reinterpret_cast<const uchar*>(rgb.constData()), size.width(), size.height(),
                  size.width() * 3, QImage::Format_RGB888)
        .copy();
}

// When the first picture that is nearly all white is shown, in microseconds of the file's clock.
std::optional<int64_t> FlashTime(const QString& path) {
    media::Decoder decoder;
    if (!decoder.Open(path)) return std::nullopt;
    QImage picture;
    while (decoder.Decode() && decoder.CopyFrame(picture)) {
        const QImage small = picture.scaled(16, 12);
        int sum = 0;
        for (int y = 0; y < small.height(); ++y)
            for (int x = 0; x < small.width(); ++x) sum += qGray(small.pixel(x, y));
        if (sum / (small.width() * small.height()) > 200) return decoder.FrameTime();
    }
    return std::nullopt;
}

// When the beep starts, in microseconds of the file's clock.
std::optional<int64_t> BeepTime(const QString& path) {
    constexpr int kRate = 8000;
    const QByteArray start =
        ToolOutput("ffprobe", {"-v", "error", "-select_streams", "a:0", "-show_entries",
                               "stream=start_time", "-of", "csv=p=0", path});
    const QByteArray samples =
        ToolOutput("ffmpeg", {"-v", "error", "-i", path, "-vn", "-ac", "1", "-ar",
                              QString::number(kRate), "-f", "s16le", "-"});
    const auto* values = reinterpret_cast<const int16_t*>(samples.constData());
    const qsizetype count = samples.size() / 2;
    for (qsizetype i = 0; i < count; ++i) {
        if (std::abs(values[i]) > 10000)
            return std::llround((start.trimmed().toDouble() + double(i) / kRate) * 1e6);
    }
    return std::nullopt;
}

// The worst difference of a channel between the two pictures, over the places where `reference`
// is flat (a patch of the chart, not its edges) and outside `skipped`; and how many places were
// compared.
std::pair<int, int> WorstColourDifference(const QImage& reference, const QImage& picture,
                                          const QRect& skipped) {
    constexpr int kReach = 4;
    int worst = 0;
    int compared = 0;
    for (int y = kReach; y < reference.height() - kReach; y += 6) {
        for (int x = kReach; x < reference.width() - kReach; x += 6) {
            if (skipped.contains(x, y)) continue;
            int low[3] = {255, 255, 255}, high[3] = {0, 0, 0};
            for (int dy = -kReach; dy <= kReach; ++dy) {
                for (int dx = -kReach; dx <= kReach; ++dx) {
                    const QRgb c = reference.pixel(x + dx, y + dy);
                    const int v[3] = {qRed(c), qGreen(c), qBlue(c)};
                    for (int i = 0; i < 3; ++i) {
                        low[i] = std::min(low[i], v[i]);
                        high[i] = std::max(high[i], v[i]);
                    }
                }
            }
            if (high[0] - low[0] > 2 || high[1] - low[1] > 2 || high[2] - low[2] > 2) continue;
            const QRgb a = reference.pixel(x, y);
            const QRgb b = picture.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b))});
            ++compared;
        }
    }
    return {worst, compared};
}

using Case = std::tuple<Kind, Format>;

void PrintTo(const Case& c, std::ostream* out) {
    *out << std::get<0>(c).name << " to " << std::get<1>(c).name;
}

class RealVideoKinds : public testing::TestWithParam<Case> {};

TEST_P(RealVideoKinds, ComeOutAsLongInSyncUprightAndInTheirColours) {
    const auto& [kind, format] = GetParam();
    const QString input = kind.make();
    ASSERT_FALSE(input.isEmpty()) << "the ffmpeg tool could not make the source";
    if (kind.rotation != 0) {
        const QByteArray rotation =
            ToolOutput("ffprobe", {"-v", "error", "-select_streams", "v:0", "-show_entries",
                                   "stream_side_data=rotation", "-of", "csv=p=0", input});
        // The tool says the turn counter-clockwise.
        ASSERT_EQ((rotation.trimmed().toInt() + kind.rotation + 360) % 360, 0)
            << "the source carries no turn: " << rotation.toStdString();
    }
    if (kind.headerLies) {
        ASSERT_LT(tool_probe::FormatTime(input, "duration"), 1'000'000);
    }
    const QString tag = QString(kind.name).replace(' ', '_') + "_" + format.name;
    const QString project = WriteProject(
        tag + ".json",
        QString(R"({"layers": [{"kind": "shape", "Shape": "rectangle", "Points": [[0, 0], [%1, %1]],
                    "LineWidth": 1, "Color": "#00FF00", "FillColor": "#00FF00", "Fill": true,
                    "Opacity": 255}],
                    "output": {"ComboBox_format": "%2", "VideoBitrate": "6000"}})")
            .arg(kMarkSize)
            .arg(format.entry)
            .toUtf8());
    const QString folder = QDir(test_clips::Folder()).filePath(tag);
    ASSERT_TRUE(QDir().mkpath(folder));

    const CliRun run =
        RunTool({"run", "--quiet", "--project", project, "--to-folder", folder, "--", input});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QString output = run.out.trimmed();
    const stream_probe::FileFacts facts = stream_probe::Probe(output);
    ASSERT_TRUE(facts.readable && facts.video && facts.audio) << output.toStdString();

    // As long as the input really is.
    EXPECT_NEAR(facts.durationSeconds, kind.seconds, std::max(0.1, 0.02 * kind.seconds));

    // The flash and the beep together, within one picture of the output.
    const std::optional<int64_t> flash = FlashTime(output);
    const std::optional<int64_t> beep = BeepTime(output);
    ASSERT_TRUE(flash && beep);
    ASSERT_GT(facts.video->rateNum, 0);
    const double frameUs = 1e6 * facts.video->rateDen / facts.video->rateNum;
    EXPECT_LE(std::abs(*flash - *beep), frameUs + 1000)
        << "flash at " << *flash << " us, beep at " << *beep << " us";

    // The ffmpeg tool's conversion of the same input with the same option text: the same
    // frame size, and the same colours but for the mark.
    const CliRun options = RunTool({"options", "--project", project, "--", input});
    ASSERT_EQ(options.Lines().size(), 1);
    const QString optionText = options.Lines().first().value("Options").toString();
    const QString toolOutput = QDir(folder).filePath("tool." + QFileInfo(output).suffix());
    ASSERT_TRUE(
        stream_probe::ToolEncode(input, stream_probe::ToolArguments(optionText), toolOutput));
    const stream_probe::FileFacts toolFacts = stream_probe::Probe(toolOutput);
    ASSERT_TRUE(toolFacts.video);
    const QSize size(facts.video->width, facts.video->height);
    ASSERT_EQ(size, QSize(toolFacts.video->width, toolFacts.video->height));
    const QImage reference = ToolPicture(toolOutput, 0.5, size);
    const QImage picture = ToolPicture(output, 0.5, size);
    ASSERT_FALSE(reference.isNull() || picture.isNull());

    // Upright, with the mark at the top left of the picture as it is seen.
    const QRect area = PictureArea(reference, 40);
    ASSERT_FALSE(area.isEmpty());
    const double scale = double(area.width()) / kWidth;
    const QRect mark(area.topLeft(), QSize(1, 1) * int(std::ceil(kMarkSize * scale)));
    const QRgb centre = picture.pixel(mark.center());
    EXPECT_TRUE(qGreen(centre) > 180 && qRed(centre) < 90 && qBlue(centre) < 90)
        << std::hex << centre;

    // The encoders spend their bits differently on the rows of blocks that hold the mark.
    const QRect markRows(0, 0, size.width(), mark.bottom() + 24);
    const auto [worst, compared] = WorstColourDifference(reference, picture, markRows);
    EXPECT_GT(compared, 100);
    EXPECT_LE(worst, 3);
}

std::string CaseName(const testing::TestParamInfo<Case>& info) {
    std::string name =
        std::string(std::get<0>(info.param).name) + "_to_" + std::get<1>(info.param).name;
    for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Inputs, RealVideoKinds,
                         testing::Combine(testing::ValuesIn(kKinds), testing::ValuesIn(kFormats)),
                         CaseName);

}  // namespace
