/*
 * Calls the tool's commands in this process through RunTool() and checks what they print, the
 * files they leave and their exit codes. The probe and options cases read the JSON lines on
 * standard output. The run cases write real videos into the scratch folder, then open them with
 * the decoder and measure mean colours, because lossy encoding rules out comparing exact pixels. A
 * closing table holds command lines that must be refused, with a part of the message for each.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "cli_run.h"
#include "media/decoder.h"
#include "support/table_rows.h"
#include "support/test_clips.h"

namespace {

using test_clips::Clip;

// White text tiled over the whole frame, written as MP4.
const QByteArray kTiledText = R"({
  "layers": [{"kind": "text", "Lines": ["IIIIIIII"], "Tile": true, "Color": "#FFFFFF",
              "FontSize": 40}],
  "output": {"ComboBox_format": "MP4  (*.mp4) Optimized for portable device"}
})";

// One unreadable file makes the exit code 1 but does not silence the others: every input gets a
// line, in the order given, and the bad one carries "error" beside its name.
TEST(CliTest, ProbePrintsTheJobRecordOrAnError) {
    const QString garbage = test_clips::WriteFile("garbage.mp4", QByteArray(4000, 'x'));
    const CliRun run = RunTool({"probe", test_clips::PathOf(Clip::H264Aac), garbage});
    EXPECT_EQ(run.exitCode, 1);
    const QList<QJsonObject> lines = run.Lines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0]["FileName"].toString(), test_clips::PathOf(Clip::H264Aac));
    EXPECT_EQ(lines[0]["Width"].toInt(), 64);
    EXPECT_EQ(lines[0]["Height"].toInt(), 48);
    EXPECT_EQ(lines[0]["Duration"].toInteger(), 1000000);
    EXPECT_FALSE(lines[0]["VideoBitrateText"].toString().isEmpty());
    EXPECT_EQ(lines[1]["FileName"].toString(), garbage);
    EXPECT_EQ(lines[1]["error"].toString(), "not a video file it can read");
}

// The output names follow the project's format, here ".mp4". Without a project, as in the second
// call, they end in ".avi".
TEST(CliTest, OptionsShowWhatEachJobWouldGetAndWriteNothing) {
    const QString project = WriteProject("options.json", kTiledText);
    const QString folder = QDir(test_clips::Folder()).filePath("options_out");
    ASSERT_TRUE(QDir().mkpath(folder));
    const CliRun run = RunTool({"options", "--project", project, "--to-folder", folder,
                                test_clips::PathOf(Clip::Silent), test_clips::PathOf(Clip::Red)});
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QList<QJsonObject> lines = run.Lines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0]["OutputFile"].toString(), folder + "/silent_(new).mp4");
    EXPECT_EQ(lines[1]["OutputFile"].toString(), folder + "/red_(new).mp4");
    EXPECT_TRUE(lines[0]["Options"].toString().contains(" -c:v "));
    // The folder exists and was named as the destination, so anything the command wrote would be
    // found here.
    EXPECT_TRUE(QDir(folder).isEmpty());

    const CliRun beside = RunTool({"options", "--beside-input", test_clips::PathOf(Clip::Red)});
    ASSERT_EQ(beside.Lines().size(), 1);
    EXPECT_EQ(beside.Lines()[0]["OutputFile"].toString(), test_clips::Folder() + "/red_(new).avi");
}

TEST(CliTest, RunWatermarksEveryClip) {
    const QString project = WriteProject("run.json", kTiledText);
    const QString folder = QDir(test_clips::Folder()).filePath("run_out");
    ASSERT_TRUE(QDir().mkpath(folder));
    const CliRun run = RunTool({"run", "--project", project, "--to-folder", folder,
                                test_clips::PathOf(Clip::Red), test_clips::PathOf(Clip::Silent)});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    // Jobs side by side print their outputs in the order they finish.
    QStringList outputs = run.out.split('\n', Qt::SkipEmptyParts);
    outputs.sort();
    EXPECT_EQ(outputs, (QStringList{folder + "/red_(new).mp4", folder + "/silent_(new).mp4"}));

    // The red clip comes out with the white text in it.
    media::Decoder decoder;
    // The decoder is used in this order throughout: open the file, decode a frame, then copy it
    // out.
    ASSERT_TRUE(decoder.Open(folder + "/red_(new).mp4"));
    ASSERT_TRUE(decoder.Decode());
    QImage frame;
    ASSERT_TRUE(decoder.CopyFrame(frame));
    int64_t green = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) green += qGreen(frame.pixel(x, y));
    // A plain red frame has next to no green while white has the full 255, so a mean above 60 can
    // only come from text spread over a good part of the picture.
    EXPECT_GT(green / (frame.width() * frame.height()), 60);
}

// The mean colour of a square of the frame.
QColor MeanColour(const QImage& frame, const QRect& area) {
    // Sums are kept in 64 bits so that large areas cannot overflow them.
    int64_t r = 0, g = 0, b = 0;
    // QRect::bottom() and right() are the last row and column inside the area, hence "<=".
    // QRect(3, 3, 10, 10) runs from 3 to 12 and holds 100 pixels.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = frame.pixel(x, y);
            r += qRed(pixel);
            g += qGreen(pixel);
            b += qBlue(pixel);
        }
    // The area must not be empty, since the sums are divided by this, and it must lie inside the
    // frame.
    const int64_t n = int64_t(area.width()) * area.height();
    return QColor(int(r / n), int(g / n), int(b / n));
}

TEST(CliTest, RunDrawsAPictureAndAShape) {
    // A blue picture on the top-left quarter of the red clip, named relative to the current
    // folder, and a filled green square on the bottom-right quarter.
    QTemporaryDir work;
    // Exactly a quarter of the 32x32 frame, so at X 0 and Y 0 it covers columns and rows 0 to 15.
    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(QColor(0, 0, 255));
    ASSERT_TRUE(picture.save(work.filePath("logo.png")));
    const QString project = WriteProject("picture_and_shape.json", R"({"layers": [
        {"kind": "image", "Picture": "logo.png", "X": 0, "Y": 0},
        {"kind": "shape", "Shape": "rectangle", "Points": [[16, 16], [32, 32]], "LineWidth": 0,
         "Color": "#00FF00", "Fill": true, "FillColor": "#00FF00"}]})");
    const QString folder = QDir(test_clips::Folder()).filePath("picture_out");
    ASSERT_TRUE(QDir().mkpath(folder));
    // The current folder belongs to the whole process. It is put back before the next ASSERT,
    // which could leave the test early and keep later tests in a folder that is about to be
    // deleted.
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(work.path()));
    const CliRun run = RunTool(
        {"run", "--project", project, "--to-folder", folder, test_clips::PathOf(Clip::Red)});
    QDir::setCurrent(before);
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();

    media::Decoder decoder;
    ASSERT_TRUE(decoder.Open(folder + "/red_(new).avi"));
    ASSERT_TRUE(decoder.Decode());
    QImage frame;
    ASSERT_TRUE(decoder.CopyFrame(frame));
    // The sample squares below are placed for this size and would measure the wrong parts of any
    // other.
    ASSERT_EQ(frame.size(), QSize(32, 32));
    // Inner squares only: the lossy codec smears colours across the edges.
    const QColor picturePart = MeanColour(frame, QRect(3, 3, 10, 10));
    // Covers 19 to 28 both ways, three pixels clear of the shape's edges at 16 and 31.
    const QColor shapePart = MeanColour(frame, QRect(19, 19, 10, 10));
    // The top-right quarter, which neither layer touches, must still be red. This shows that the
    // picture and the shape stay within their bounds.
    const QColor untouched = MeanColour(frame, QRect(19, 3, 10, 10));
    EXPECT_GT(picturePart.blue(), 150);
    EXPECT_LT(picturePart.red(), 100);
    EXPECT_GT(shapePart.green(), 150);
    EXPECT_LT(shapePart.red(), 100);
    EXPECT_GT(untouched.red(), 150);
    EXPECT_LT(untouched.green(), 100);
    EXPECT_LT(untouched.blue(), 100);
}

TEST(CliTest, OldFilmFromAProjectDrawsScratchLines) {
    // Without the film clip the old film is its scratches and fading colour: on a flat grey
    // clip the scratches are the only dark columns.
    const QString project = WriteProject("old_film.json", R"({"effects": {"OldFilm": 10},
        "output": {"ComboBox_format": "AVI  (*.avi) Audio Video Interleaved",
                   "VBR_CHECK": true}})");
    const QString folder = QDir(test_clips::Folder()).filePath("old_film_out");
    ASSERT_TRUE(QDir().mkpath(folder));
    const CliRun run = RunTool(
        {"run", "--project", project, "--to-folder", folder, test_clips::PathOf(Clip::GreyRamp)});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();

    media::Decoder decoder;
    ASSERT_TRUE(decoder.Open(folder + "/grey_ramp_(new).avi"));
    QImage frame;
    // Reads on to the 60th frame, the one that CopyFrame() then hands over. The ASSERT ends the
    // test if the clip runs out sooner.
    for (int i = 0; i < 60; ++i) ASSERT_TRUE(decoder.Decode());
    ASSERT_TRUE(decoder.CopyFrame(frame));
    // The mean of the whole frame serves as the measure, as the effect also fades the colours and
    // the clip's own grey would not fit. On a grey clip one channel is enough.
    const int grey = MeanColour(frame, frame.rect()).red();
    int darkColumns = 0;
    // A column counts as dark when its mean is more than 40 below that of the frame: with a grey
    // of 120, anything under 80. The comparison adds 0 or 1.
    for (int x = 0; x < frame.width(); ++x)
        darkColumns += MeanColour(frame, QRect(x, 0, 1, frame.height())).red() < grey - 40;
    EXPECT_GE(darkColumns, 1);
    // Scratches are thin lines; half the columns being dark would mean a darkened area instead.
    EXPECT_LT(darkColumns, frame.width() / 2);
}

TEST(CliTest, OptionsShowTheTextTheEngineRunsWith) {
    // MPG without a norm writes MPEG audio, which takes no 500 kbit/s: the probe's fractional
    // bit rate becomes 500k, and the engine's nearest allowed rate replaces it.
    const QString project = WriteProject("mpg_auto.json", R"({"output": {
        "ComboBox_format": "MPG (*.mpg) Moving Pictures Experts Group", "Norm": "Auto"}})");
    const CliRun run = RunTool({"options", "--project", project, "--to-folder",
                                test_clips::Folder(), test_clips::PathOf(Clip::H264Aac)});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    ASSERT_EQ(run.Lines().size(), 1);
    const QJsonObject line = run.Lines()[0];
    // The replaced rate must stand in the option text itself, and the old 500k must be gone from
    // it, so that what is shown is what will be run.
    EXPECT_TRUE(line["Options"].toString().contains(" -b:a 384k"))
        << line["Options"].toString().toStdString();
    EXPECT_FALSE(line["Options"].toString().contains("500k"));
    // The change of rate is reported once, in words, next to the options.
    ASSERT_EQ(line["Notes"].toArray().size(), 1);
    EXPECT_EQ(line["Notes"].toArray()[0].toString(),
              "The mp2 encoder takes no 500 kbit/s at 44100 Hz: using 384 kbit/s");
}

TEST(CliTest, RunWithoutFilesTakesTheSampleClip) {
    QTemporaryDir program;
    ASSERT_TRUE(QDir(program.path()).mkpath("Data"));
    // With no input named, the tool looks for Data/Sample.mp4 under the program folder. A
    // temporary folder plays that part here, and the output lands beside the sample in Data.
    ASSERT_TRUE(QFile::copy(test_clips::PathOf(Clip::Silent), program.path() + "/Data/Sample.mp4"));
    const QString project = WriteProject("sample.json", kTiledText);
    const CliRun run =
        RunTool({"run", "--project", project, "--beside-input"}, program.path() + "/");
    // The program folder is passed with a closing slash, like the default in RunTool().
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_TRUE(QFile::exists(program.path() + "/Data/Sample_(new).mp4"));
}

struct RefusalRow {
    const char* name;
    QStringList arguments;
    const char* says;  // part of the message on the error stream
};

class CliRefusalTest : public ::testing::TestWithParam<RefusalRow> {};

// Exit code 2 stands for a command line or project that is refused, as against 1 for an input that
// could not be handled.
TEST_P(CliRefusalTest, ExitsWithTwoAndSaysWhy) {
    const CliRun run = RunTool(GetParam().arguments);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.errors.contains(GetParam().says)) << run.errors.toStdString();
}

// Opacity 300 is refused, and the message has to point to the place in the JSON,
// "layers[0].Opacity".
QString BadProject() {
    return WriteProject("bad.json",
                        R"({"layers": [{"kind": "text", "Lines": ["a"], "Opacity": 300}]})");
}

// The project files named here are written while the table is initialised, before main() runs and
// whichever tests are selected. Where a row is about one fault, the rest is kept valid: the
// missing output folder comes with a good project and an existing clip, so nothing else can cause
// the refusal.
const RefusalRow kRefusals[] = {
    {"no command", {}, "no command given"},
    {"unknown command", {"convert", "x.mp4"}, "unknown command \"convert\""},
    {"unknown option", {"options", "--fast", "x.mp4"}, "unknown or incomplete option \"--fast\""},
    {"a word with one dash before --",
     {"probe", "-reverse"},
     "unknown or incomplete option \"-reverse\" (file names that begin with \"-\" go after "
     "\"--\")"},
    {"both destinations",
     {"options", "--beside-input", "--to-folder", "/tmp", "x.mp4"},
     "exclude each other"},
    {"quiet and verbose",
     {"probe", "--quiet", "--verbose", "x.mp4"},
     "--quiet and --verbose exclude each other"},
    {"run without a project", {"run", "x.mp4"}, "run needs --project"},
    {"missing project file",
     {"run", "--project", "/no/such/project.json"},
     "cannot read project file \"/no/such/project.json\""},
    {"bad project file", {"run", "--project", BadProject()}, "layers[0].Opacity"},
    {"missing output folder",
     {"run", "--project", WriteProject("plain.json", "{}"), "--to-folder", "/no/such/folder",
      test_clips::PathOf(Clip::Silent)},
     "the output folder \"/no/such/folder\" does not exist"},
    {"huge picture ratio",
     {"run", "--project",
      WriteProject("huge.json", R"({"layers": [{"kind": "image", "Picture": "logo.png",
                                                 "AutoSize": true, "WidthRatio": 1000}]})")},
     "layers[0].WidthRatio: 1000 is outside 0..16"},
};

INSTANTIATE_TEST_SUITE_P(Cli, CliRefusalTest, ::testing::ValuesIn(kRefusals), RowName());

}  // namespace
