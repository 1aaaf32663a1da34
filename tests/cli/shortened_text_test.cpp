#include "cli/shortened_text.h"

#include <gtest/gtest.h>

#include "project/shown_text.h"
#include "support/table_rows.h"

// Values echoed in messages are cut to 80 characters, and no line of a message is longer than
// 300, so a huge value can never flood the error stream.
namespace {

struct CutRow {
    const char* name;
    QString text;
    QString shortened;
    QString withShortLines;
};

class ShortenedTextTest : public ::testing::TestWithParam<CutRow> {};

TEST_P(ShortenedTextTest, CutsOnlyWhatIsTooLong) {
    EXPECT_EQ(project::Shown(GetParam().text), GetParam().shortened);
    EXPECT_EQ(WithShortLines(GetParam().text), GetParam().withShortLines);
}

const QString k80(80, 'a');
const QString k300(300, 'b');
// A character outside the basic plane is two UTF-16 units: it is kept or left out whole.
const QString kClef = QString::fromUtf8("\xF0\x9D\x84\x9E");

const CutRow kCutRows[] = {
    {"short", "clip.mp4", "clip.mp4", "clip.mp4"},
    {"exactly 80", k80, k80, k80},
    {"81", k80 + "z", k80 + "...", k80 + "z"},
    {"a long value", QString(10'000, 'c'), QString(80, 'c') + "...", QString(300, 'c') + "..."},
    {"each line on its own", k300 + "x\nshort\n" + k300, k300.left(80) + "...",
     k300 + "...\nshort\n" + k300},
    {"no half a character", QString(79, 'a') + kClef, QString(79, 'a') + "...",
     QString(79, 'a') + kClef},
};

INSTANTIATE_TEST_SUITE_P(Cli, ShortenedTextTest, ::testing::ValuesIn(kCutRows), RowName());

}  // namespace
