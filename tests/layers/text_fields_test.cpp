/*
 * Checks the fields in braces that a text layer fills in for each job and frame, such as the file
 * name, date or timecode. The first tests call FillFields directly with a FieldContext and a time
 * in microseconds and compare strings. The layer tests then draw the same text twice, once through
 * fields and once written out or on a fresh layer, and demand equal pixels. That ties filling to
 * layout, to the rows a layer reports and to what it caches between frames.
 */
#include "layers/text_fields.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLocale>
#include <string>

#include "imaging/touched_rows.h"
#include "layers/draw_layers.h"
#include "text_fixtures.h"

namespace {

using text_fixtures::kSecond;

layers::FieldContext Job(int32_t rateNum = 25, int32_t rateDen = 1) {
    layers::FieldContext context;
    // Two dots in the name show where it is split: the extension is what follows the last one, so
    // {file} gives beach.day.
    context.InputPath = QStringLiteral("/videos/trip/beach.day.mp4");
    context.FrameRateNum = rateNum;
    context.FrameRateDen = rateDen;
    context.BatchStart = QDateTime(QDate(2026, 3, 7), QTime(14, 5, 9));
    // Counted from 0, while {job} counts from 1 and shows 3.
    context.JobIndex = 2;
    context.JobCount = 5;
    return context;
}

// Dates and times in the user's locale are checked in one whose short forms are fixed.
class GermanLocale {
public:
    // The default locale is global to the process. m_before is initialised before this body runs,
    // so it holds the old default, and the destructor puts that back for the tests that follow.
    GermanLocale() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
    ~GermanLocale() { QLocale::setDefault(m_before); }

private:
    QLocale m_before;
};

// Both strings are read as UTF-8, which the German month name with its umlaut depends on. Text
// that is no valid field, such as an unknown name, a format on {file} or an unclosed brace, is
// expected back unchanged.
struct FillCase {
    const char* line;
    const char* filled;
};

// Job 3 of 5, 3.52 s into a 25 fps input, the batch started on 7 March 2026 at 14:05:09.
constexpr FillCase kFillCases[] = {
    {"{file}", "beach.day"},
    {"{ext}", "mp4"},
    {"{file}.{ext}", "beach.day.mp4"},
    {"{date}", "07.03.26"},
    {"{time}", "14:05"},
    {"{date:yyyy-MM-dd}", "2026-03-07"},
    {"{time:HH.mm.ss}", "14.05.09"},
    {"{date:d MMMM yyyy}", "7 M\u00e4rz 2026"},
    {"{timecode}", "00:00:03:13"},
    {"{seconds} s", "3 s"},
    {"frame {frame}", "frame 88"},
    {"{job} of {jobs}", "3 of 5"},
    {"{{file}}", "{file}"},
    {"a {{ b }} c", "a { b } c"},
    {"{nothing}", "{nothing}"},
    {"{file:x}", "{file:x}"},
    {"{file", "{file"},
    {"{ file}", "{ file}"},
    {"}{", "}{"},
    {"{}", "{}"},
    {"{{{file}}}", "{beach.day}"},
    {"Plain text", "Plain text"},
};

TEST(TextFieldsTest, FillsEachFieldForTheJobAndTime) {
    const GermanLocale locale;
    // 3.52 s at 25 fps is frame 88, and 88 = 3 * 25 + 13 gives the timecode 00:00:03:13.
    for (const FillCase& c : kFillCases)
        EXPECT_EQ(layers::FillFields(QString::fromUtf8(c.line), Job(), 3520000).toStdString(),
                  std::string(c.filled))
            << c.line;
    // Kept out of the table because the expected separators depend on the platform.
    EXPECT_EQ(layers::FillFields(QStringLiteral("{folder}"), Job(), 0),
              QDir::toNativeSeparators(QStringLiteral("/videos/trip")));
}

TEST(TextFieldsTest, NamesOfAnInputWithoutFolderOrExtension) {
    layers::FieldContext context = Job();
    // A bare name has the folder "."; an empty path, checked next, must leave all three fields
    // empty instead.
    context.InputPath = QStringLiteral("clip");
    EXPECT_EQ(layers::FillFields(QStringLiteral("[{file}|{ext}|{folder}]"), context, 0),
              QStringLiteral("[clip||.]"));
    context.InputPath.clear();
    EXPECT_EQ(layers::FillFields(QStringLiteral("[{file}|{ext}|{folder}]"), context, 0),
              QStringLiteral("[||]"));
}

struct TimeCase {
    int32_t rateNum;
    int32_t rateDen;
    int64_t timeUs;
    const char* timecode;
    int64_t frame;
    int64_t seconds;
};

// Times go to the nearest frame: 39999 us is 0.999975 frames at 25 fps and counts as 1. At
// 30000/1001 the last timecode part restarts with the first frame of each real second. Second 60
// begins at frame 1798.2, so frame 1799 shows 00 and frame 1800, at 60.06 s, shows 01; counting 30
// frames to the second would show 00. Hours run on past 99, and negative times count as 0.
constexpr TimeCase kTimeCases[] = {
    {25, 1, 0, "00:00:00:00", 0, 0},
    {25, 1, 40000, "00:00:00:01", 1, 0},
    {25, 1, 39999, "00:00:00:01", 1, 0},  // stored a microsecond early
    {25, 1, 960000, "00:00:00:24", 24, 0},
    {25, 1, 1000000, "00:00:01:00", 25, 1},
    {25, 1, 3723040000, "01:02:03:01", 93076, 3723},
    {25, 1, 360000000000, "100:00:00:00", 9000000, 360000},
    {30000, 1001, 967633, "00:00:00:29", 29, 0},
    {30000, 1001, 1001000, "00:00:01:00", 30, 1},
    {30000, 1001, 1968633, "00:00:01:29", 59, 1},
    {30000, 1001, 2002000, "00:00:02:00", 60, 2},
    {30000, 1001, 60060000, "00:01:00:01", 1800, 60},
    {0, 0, 1040000, "00:00:01:01", 26, 1},  // unknown rate: 25 a second
    {25, 1, -40000, "00:00:00:00", 0, 0},
};

TEST(TextFieldsTest, TimecodeFrameAndSecondsFollowTheFrameTime) {
    for (const TimeCase& c : kTimeCases) {
        const layers::FieldContext context = Job(c.rateNum, c.rateDen);
        const QString label =
            QStringLiteral("%1/%2 fps at %3 us").arg(c.rateNum).arg(c.rateDen).arg(c.timeUs);
        EXPECT_EQ(layers::FillFields(QStringLiteral("{timecode}"), context, c.timeUs).toStdString(),
                  std::string(c.timecode))
            << label.toStdString();
        EXPECT_EQ(layers::FillFields(QStringLiteral("{frame}"), context, c.timeUs),
                  QString::number(c.frame))
            << label.toStdString();
        EXPECT_EQ(layers::FillFields(QStringLiteral("{seconds}"), context, c.timeUs),
                  QString::number(c.seconds))
            << label.toStdString();
    }
}

// The text layer with fields, against a layer showing the expected text as written.

using text_fixtures::Frame;
using text_fixtures::Layer;

// One style for each way of placing text: plain, turned with a shadow, stroked, on a circle, tiled
// and scrolling. The layer tests below run through them all, so a new mode added here is covered
// by both.
const text_fixtures::Style kModes[] = {
    [](layers::TMyTEXT_LAYER& s) { s.X = 10, s.Y = 30; },
    [](layers::TMyTEXT_LAYER& s) { s.X = 10, s.Y = 30, s.Shadow = true, s.Rotation = 20; },
    [](layers::TMyTEXT_LAYER& s) { s.X = 10, s.Y = 30, s.Stroke = true, s.StrokeWidth = 2; },
    [](layers::TMyTEXT_LAYER& s) { s.X = 30, s.Y = 50, s.Circle = true, s.RadiusX = 60; },
    [](layers::TMyTEXT_LAYER& s) { s.Tile = true, s.TileGap = 10; },
    [](layers::TMyTEXT_LAYER& s) {
        s.X = 5, s.Y = 30, s.Scroll = true, s.ScrollLoop = true, s.ScrollBoxSize = 150;
    },
};

TEST(TextFieldsLayerTest, FilledLinesDrawAsTheirTextWrittenOutInEveryMode) {
    // 61.08 s at 25 fps is two frames into second 61, hence the 00:01:01:02 written out below.
    const int64_t time = 61 * kSecond + 80000;
    for (const text_fixtures::Style& mode : kModes) {
        // Gives the index of the failing mode. The loop variable has to stay a reference into
        // kModes, since the subtraction means nothing for a copy.
        SCOPED_TRACE(&mode - kModes);
        QImage filled = Frame(240, 120);
        Layer({QStringLiteral("{file} {{{job}/{jobs}}}"), QStringLiteral("{timecode}")}, mode)
            ->DrawFilled(filled, true, time, Job());
        QImage written = Frame(240, 120);
        Layer({QStringLiteral("beach.day {3/5}"), QStringLiteral("00:01:01:02")}, mode)
            ->Draw(written, true, time);
        EXPECT_EQ(filled, written);
        // Two blank frames would be equal as well, so the text must have left a mark.
        EXPECT_NE(filled, Frame(240, 120));
    }
}

TEST(TextFieldsLayerTest, LinesWithoutAJobOrWithoutFieldsDrawAsBefore) {
    for (const text_fixtures::Style& mode : kModes) {
        // No job: the braces are drawn as written.
        for (const QStringList& lines :
             {QStringList{QStringLiteral("{file} {{x}}")},
              QStringList{QStringLiteral("Plain"), QStringLiteral("Two")}}) {
            layers::LayerList withoutJob;
            // Goes through a list and DrawLayers with no job given, while the expected frame comes
            // from the layer's own Draw.
            withoutJob.Insert(0, Layer(lines, mode));
            QImage drawn = Frame(240, 120);
            layers::DrawLayers(withoutJob, drawn, true, kSecond);
            QImage asBefore = Frame(240, 120);
            Layer(lines, mode)->Draw(asBefore, true, kSecond);
            EXPECT_EQ(drawn, asBefore);
        }
        // A job changes nothing in lines without fields.
        const QStringList plain{QStringLiteral("Plain"), QStringLiteral("Two")};
        QImage withJob = Frame(240, 120);
        Layer(plain, mode)->DrawFilled(withJob, true, kSecond, Job());
        QImage asBefore = Frame(240, 120);
        Layer(plain, mode)->Draw(asBefore, true, kSecond);
        EXPECT_EQ(withJob, asBefore);
    }
}

TEST(TextFieldsLayerTest, RowsComeFromTheFilledText) {
    // The first line is empty once filled for an input without extension, so only the second
    // line's rows are drawn; unfilled, both lines are.
    layers::FieldContext job = Job();
    job.InputPath = QStringLiteral("/videos/clip");
    layers::LayerList list;
    list.Insert(0, Layer({QStringLiteral("{ext}"), QStringLiteral("{file}")},
                         [](layers::TMyTEXT_LAYER& s) { s.X = 5, s.Y = 30; }));
    QImage scratch = Frame(200, 100);
    const imaging::RowRange filledRows = layers::RowsLayersDraw(list, scratch, 0, &job);
    // Refilled so that both measurements start from the same pixels.
    scratch = Frame(200, 100);
    const imaging::RowRange plainRows = layers::RowsLayersDraw(list, scratch, 0);

    QImage drawn = Frame(200, 100);
    layers::DrawLayers(list, drawn, true, 0, {}, &job);
    const QRect changed = text_fixtures::ChangedArea(Frame(200, 100), drawn);
    ASSERT_FALSE(changed.isEmpty());
    // The reported rows may be wider than the painted ones but must contain them. Bottom is one
    // past the last row, while QRect::bottom() is the last row itself, hence the + 1.
    EXPECT_LE(filledRows.Top, changed.top());
    EXPECT_GE(filledRows.Bottom, changed.bottom() + 1);
    // Shows that the empty first line really paints nothing: the pixels start below the row where
    // the unfilled text would begin.
    EXPECT_GT(changed.top(), plainRows.Top);
    EXPECT_GT(filledRows.Top, plainRows.Top);
}

TEST(TextFieldsLayerTest, AChangingTimecodeLeavesTheCachesExact) {
    // Hundreds of frames, each with a new timecode (past every cache's capacity), then the
    // frame of a fresh layer: the same pixels, the unchanged line included.
    const QStringList lines{QStringLiteral("{file}"), QStringLiteral("{timecode}")};
    const text_fixtures::Style place = [](layers::TMyTEXT_LAYER& s) { s.X = 5, s.Y = 30; };
    auto played = Layer(lines, place);
    QImage frame = Frame(200, 80);
    int64_t time = 0;
    for (int n = 0; n < 400; ++n) {
        // One frame at 25 fps, so the timecode differs on each pass. The loop ends at 399 * 40000
        // us = 15.96 s, and time keeps that value for the fresh layer.
        time = n * 40000;
        // Without a new background the timecodes of all passes would pile up on one another.
        frame = Frame(200, 80);
        played->DrawFilled(frame, true, time, Job());
    }
    QImage fresh = Frame(200, 80);
    Layer(lines, place)->DrawFilled(fresh, true, time, Job());
    EXPECT_EQ(frame, fresh);
}

}  // namespace
