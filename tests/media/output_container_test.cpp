/*
 * Checks how the name of the container writer is chosen for an output file.
 * media::ContainerForFile goes by the extension alone and refuses names it can not place, while
 * media::ContainerForOutput lets a target in the parsed options decide first. Every name expected
 * from an extension is also looked up with media::MuxerAvailable, so the table can not drift away
 * from what the linked library offers.
 */
#include "media/output_container.h"

#include <gtest/gtest.h>

#include "media/option_text.h"
#include "support/table_rows.h"

namespace {

struct ContainerRow {
    const char* name;
    const char* fileName;
    const char* muxer;
};

const ContainerRow kContainerRows[] = {
    {"avi", "/v/a_(new).avi", "avi"},
    {"mpg", "/v/a_(new).mpg", "mpeg"},
    {"mp4", "/v/a_(new).mp4", "mp4"},
    {"wmv", "/v/a_(new).wmv", "asf"},
    {"mkv", "/v/a_(new).mkv", "matroska"},
    {"mov", "/v/a_(new).mov", "mov"},
    {"real media with its codec in the name", "/v/a_(new)_rv20.rm", "rm"},
    {"3gp", "/v/a_(new).3gp", "3gp"},
    {"flv", "/v/a_(new).flv", "flv"},
    {"swf", "/v/a_(new).swf", "swf"},
    {"extension in capitals", "/v/CLIP.AVI", "avi"},
    {"dots in the folder and the name", "/v.1/a.b_(new_2).mkv", "matroska"},
};

class ContainerTest : public ::testing::TestWithParam<ContainerRow> {};

TEST_P(ContainerTest, ByExtension) {
    QString error;
    EXPECT_EQ(media::ContainerForFile(GetParam().fileName, error), GetParam().muxer);
    EXPECT_TRUE(error.isEmpty());
}

// Catches a library built without one of the muxers, which the name mapping alone would not
// notice.
TEST_P(ContainerTest, TheLibraryHasTheMuxer) {
    EXPECT_TRUE(media::MuxerAvailable(GetParam().muxer)) << GetParam().muxer;
}

INSTANTIATE_TEST_SUITE_P(Media, ContainerTest, ::testing::ValuesIn(kContainerRows), RowName());

// The disc muxers come from targets and not from extensions, so the table above does not reach
// them. The made-up and empty names show that the lookup can also say no.
TEST(ContainerTest, TheLibraryHasTheDiscMuxersAndNoInventedOne) {
    EXPECT_TRUE(media::MuxerAvailable("vcd"));
    EXPECT_TRUE(media::MuxerAvailable("dvd"));
    EXPECT_FALSE(media::MuxerAvailable("tessalon"));
    EXPECT_FALSE(media::MuxerAvailable(""));
}

struct RefusedRow {
    const char* name;
    const char* fileName;
};

// The extension is looked for after the last slash only, so the folder in /v.avi/a does not help,
// and a trailing dot counts as no extension.
const RefusedRow kRefusedRows[] = {
    {"ogg", "/v/a_(new).ogg"},
    {"no extension", "/v/a_(new)"},
    {"disc name without mpg", "/v/a_(new)_pal_dvd"},
    {"extension only in the folder", "/v.avi/a"},
    {"trailing dot", "/v/a."},
};

class ContainerRefusalTest : public ::testing::TestWithParam<RefusedRow> {};

TEST_P(ContainerRefusalTest, NamesTheFile) {
    QString error;
    // An empty name marks the refusal; the reason is in the error text, with the file name filled
    // in as it was given.
    EXPECT_TRUE(media::ContainerForFile(GetParam().fileName, error).isEmpty());
    EXPECT_EQ(error, QStringLiteral("No output format for the file name \"%1\": the name must end "
                                    "in .avi, .mpg, .mp4, .wmv, .mkv, .mov, .rm, .3gp, .flv, .swf")
                         .arg(GetParam().fileName));
}

INSTANTIATE_TEST_SUITE_P(Media, ContainerRefusalTest, ::testing::ValuesIn(kRefusedRows), RowName());

struct OutputRow {
    const char* name;
    const char* fileName;
    const char* options;
    const char* muxer;
};

// The row with .ogg and a dvd target succeeds although ContainerForFile refuses that extension, so
// with a target the file name must not be able to cause a refusal.
const OutputRow kOutputRows[] = {
    {"dvd target over mpg", "/v/a_(new)_pal_dvd.mpg", " -target pal-dvd", "dvd"},
    {"vcd target over mpg", "/v/a_(new).mpg", " -b:v 1150k -target ntsc-vcd -sn", "vcd"},
    {"bare target before its norm is known", "/v/a_(new)_auto_vcd.mpg", " -target vcd", "vcd"},
    {"target whatever the extension", "/v/a_(new).avi", " -target dvd", "dvd"},
    {"target with an unknown extension", "/v/a_(new).ogg", " -target dvd", "dvd"},
    {"mpg without a target", "/v/a_(new).mpg", " -b:v 1200k -sn", "mpeg"},
    {"mkv without a target", "/v/a_(new).mkv", " -c:v libx264", "matroska"},
};

class OutputContainerTest : public ::testing::TestWithParam<OutputRow> {};

TEST_P(OutputContainerTest, TargetFirstThenExtension) {
    media::OutputSettings settings;
    QString error;
    // The settings come from the real parser, so these rows also depend on the target being
    // recognised there.
    ASSERT_TRUE(media::ParseOptionText(GetParam().options, settings, error));
    EXPECT_EQ(media::ContainerForOutput(GetParam().fileName, settings, error), GetParam().muxer);
}

INSTANTIATE_TEST_SUITE_P(Media, OutputContainerTest, ::testing::ValuesIn(kOutputRows), RowName());

}  // namespace
