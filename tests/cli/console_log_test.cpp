#include "cli/console_log.h"

#include <gtest/gtest.h>

#include <QTextStream>

#include "cli/error_stream.h"
#include "support/table_rows.h"

extern "C" {
#include <libavutil/log.h>
}

// The libraries' lines and the engine's notes as pictor-cli prints them: under the file they
// are about, at the verbosity asked for, a repeated line once per file unless verbose.
namespace {

struct Step {
    enum Kind { kSubject, kLibrary, kNote } kind;
    const char* text;
    // Used by kLibrary steps; the other two kinds ignore it.
    int level = AV_LOG_WARNING;
};

// A file's lines, a second file, then no file; the address in a line is its context's, and a
// note may name its file in front.
const Step kSteps[] = {
    {Step::kSubject, "/in/a.mp4"},
    {Step::kLibrary, "[rv20 @ 0x1a] clipping"},
    {Step::kLibrary, "[rv20 @ 0x2b] clipping"},
    {Step::kLibrary, "[libx264 @ 0x3c] kb/s:600", AV_LOG_INFO},
    {Step::kLibrary, "[rm @ 0x4d] too large", AV_LOG_ERROR},
    {Step::kNote, "using 384 kbit/s"},
    {Step::kNote, "/in/a.mp4: 3 damaged packets or pictures were skipped"},
    {Step::kSubject, "/in/b.mp4"},
    {Step::kLibrary, "[rv20 @ 0x5e] clipping"},
    {Step::kSubject, ""},
    {Step::kLibrary, "[rv20 @ 0x6f] clipping"},
    {Step::kLibrary, "[hevc @ 0x70] odd"},
};

struct LogRow {
    const char* name;
    Verbosity verbosity;
    QStringList printed;
};

class ConsoleLogTest : public ::testing::TestWithParam<LogRow> {};

TEST_P(ConsoleLogTest, PrintsEachLineUnderItsFileAtTheVerbosityAskedFor) {
    QString text;
    QTextStream stream(&text);
    {
        // The inner block ends both objects before the text is read, the log first because it was
        // given the stream.
        ErrorStream errors(stream, false);
        ConsoleLog log(GetParam().verbosity, errors);
        for (const Step& step : kSteps) {
            switch (step.kind) {
                case Step::kSubject:
                    log.SetSubject(QString::fromUtf8(step.text));
                    break;
                case Step::kLibrary:
                    // A null context gives av_log no name or address to add, so the bracketed
                    // prefix is part of the step's text.
                    av_log(nullptr, step.level, "%s\n", step.text);
                    log.Flush();
                    break;
                case Step::kNote:
                    log.Note(QString::fromUtf8(step.text));
                    break;
            }
        }
    }
    stream.flush();
    EXPECT_EQ(text.split('\n', Qt::SkipEmptyParts), GetParam().printed);
}

const LogRow kLogRows[] = {
    {"normal",
     Verbosity::kNormal,
     {"a.mp4: [rv20 @ 0x1a] clipping", "a.mp4: [rm @ 0x4d] too large", "a.mp4: using 384 kbit/s",
      "a.mp4: 3 damaged packets or pictures were skipped", "b.mp4: [rv20 @ 0x5e] clipping",
      "[hevc @ 0x70] odd"}},
    {"quiet", Verbosity::kQuiet, {"a.mp4: [rm @ 0x4d] too large"}},
    {"verbose",
     Verbosity::kVerbose,
     {"a.mp4: [rv20 @ 0x1a] clipping", "a.mp4: [rv20 @ 0x2b] clipping",
      "a.mp4: [libx264 @ 0x3c] kb/s:600", "a.mp4: [rm @ 0x4d] too large", "a.mp4: using 384 kbit/s",
      "a.mp4: 3 damaged packets or pictures were skipped", "b.mp4: [rv20 @ 0x5e] clipping",
      "[rv20 @ 0x6f] clipping", "[hevc @ 0x70] odd"}},
};

INSTANTIATE_TEST_SUITE_P(Cli, ConsoleLogTest, ::testing::ValuesIn(kLogRows), RowName());

}  // namespace
