/*
 * Feeds option texts to media::SplitOptionText and media::ParseOptionText and checks either the
 * result or the exact refusal message. Each table row becomes one test through the parameterised
 * fixtures. The first half stops at the word list, so quoting and blanks are settled there; the
 * second half goes on to media::OutputSettings, which settings_description::Describe turns into
 * one line of text for comparing. Both calls report through a bool, an output argument and an
 * error string. The tests hold them to the same rule: success replaces the output whole, and a
 * refusal leaves it untouched.
 */
#include "media/option_text.h"

#include <gtest/gtest.h>

#include "settings_description.h"
#include "support/table_rows.h"

using settings_description::Describe;

namespace {

// Splitting into words.

struct SplitRow {
    const char* name;
    const char* text;
    // An empty list and a list holding one empty word are different results: blanks alone give no
    // word, while a pair of quotation marks with nothing between them gives one.
    QStringList words;
};

// Blanks end a word only outside quotation marks, and the marks themselves are dropped without
// ending it. So pad="a b"c d is read as pad= followed by a b followed by c, giving the single word
// pad=a bc, and then d. A backslash counts as an escape only in front of a quotation mark; in
// C:\Out\x and in \n (here a backslash and the letter n) it stays in the word.
const SplitRow kSplitRows[] = {
    {"empty text", "", {}},
    {"only blanks", " \t \r\n ", {}},
    {"leading space of every built text", " -b:v 1200k", {"-b:v", "1200k"}},
    {"double space after the fixed quality",
     " -qscale 6  -b:a 128k",
     {"-qscale", "6", "-b:a", "128k"}},
    {"tabs and line breaks separate", "-ac\t2\r\n-ar   8000 ", {"-ac", "2", "-ar", "8000"}},
    {"filter chain in quotation marks",
     " -vf \"pad=852:480:106:0:black,scale=1280:720\" -sn",
     {"-vf", "pad=852:480:106:0:black,scale=1280:720", "-sn"}},
    {"spaces inside quotation marks are kept",
     "-vf \"scale=720:576, hflip\"",
     {"-vf", "scale=720:576, hflip"}},
    {"quoted part joins its neighbours", "pad=\"a b\"c d", {"pad=a bc", "d"}},
    {"empty quotation marks are an empty word", "-vf \"\" -sn", {"-vf", "", "-sn"}},
    {"escaped mark inside quotation marks", "\"text=\\\"hi there\\\"\"", {"text=\"hi there\""}},
    {"escaped mark outside quotation marks", "a\\\"b", {"a\"b"}},
    {"other backslashes are ordinary", "C:\\Out\\x \\n", {"C:\\Out\\x", "\\n"}},
};

class OptionSplitTest : public ::testing::TestWithParam<SplitRow> {};

TEST_P(OptionSplitTest, Words) {
    // The list starts with a stale entry, so a splitter that appended to its output instead of
    // replacing it would fail even on the empty text, where no words are expected.
    QStringList words{"left over"};
    QString error;
    // A failed split ends the test here and prints the splitter's own message, since comparing the
    // words would then say nothing useful.
    ASSERT_TRUE(media::SplitOptionText(GetParam().text, words, error)) << error.toStdString();
    EXPECT_EQ(words, GetParam().words);
    EXPECT_TRUE(error.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Media, OptionSplitTest, ::testing::ValuesIn(kSplitRows), RowName());

struct UnclosedRow {
    const char* name;
    const char* text;
    // The position counts characters from 1, leading blanks included, and names the mark that was
    // left open. The message then repeats the text from that mark to the end.
    const char* error;
};

// In the first text the blank is character 1, -vf takes 2 to 4, another blank is 5 and the mark is
// 6. In the third text the marks at 1 and 3 form a pair, so the open one is at 5, not at 1. An
// escaped mark never closes a quoted part, which is why the second text is refused although it
// ends in a mark.
const UnclosedRow kUnclosedRows[] = {
    {"filter chain never closed", " -vf \"scale=720:576",
     "Unclosed quotation mark at character 6 of the option text: \"scale=720:576"},
    {"escaped mark does not close", "-vf \"a\\\"",
     "Unclosed quotation mark at character 5 of the option text: \"a\\\""},
    {"third mark opens again", "\"a\" \"b",
     "Unclosed quotation mark at character 5 of the option text: \"b"},
};

class OptionSplitRefusalTest : public ::testing::TestWithParam<UnclosedRow> {};

TEST_P(OptionSplitRefusalTest, NamesWhereTheMarkOpened) {
    // The earlier content must come through the refusal unchanged, so words read before the open
    // mark was noticed may not leak into the caller's list.
    QStringList words{"kept"};
    QString error;
    EXPECT_FALSE(media::SplitOptionText(GetParam().text, words, error));
    EXPECT_EQ(error, GetParam().error);
    EXPECT_EQ(words, QStringList{"kept"});
}

INSTANTIATE_TEST_SUITE_P(Media, OptionSplitRefusalTest, ::testing::ValuesIn(kUnclosedRows),
                         RowName());

// Reading the options.

struct ParseRow {
    // Handed to RowName() when the tests are created, so a failure can be traced to its row.
    const char* name;
    const char* text;
    const char* settings;  // as settings_description::Describe writes them
};

// Scaled values are expected in base units: 12.2k gives 12200, 2M gives 2000000, and 96000.4 is
// rounded to 96000. Frame rates become fractions in lowest terms, so 29.97 is 2997/100 and 50/2 is
// 25/1. A tag packs its first letter into the lowest byte: D, I, V, X are 44, 49, 56, 58, giving
// 0x58564944. A target fills only what the text leaves open, wherever it stands: with pal-dvd,
// -b:v 1200k beats the 6000000 that the target supplies otherwise. Of two targets the first leaves
// no trace.
const ParseRow kParseRows[] = {
    {"divx in avi scaled to hd720",
     " -b:v 1200k -b:a 128k -ac 2 -c:a libmp3lame -c:v mpeg4 -tag:v DIVX -vstrict unofficial -r "
     "15000/1001 -aspect 1.77777777777778 -vf \"pad=852:480:106:0:black,scale=1280:720\"",
     "vb=1200000 ab=128000 ac=2 r=15000/1001 vcodec=mpeg4 acodec=libmp3lame vtag=0x58564944 "
     "vstrict=-1 aspect=1.77777777777778(1.77777777777778) "
     "vf=\"pad=852:480:106:0:black,scale=1280:720\""},
    {"fixed quality instead of a video bit rate", " -qscale 6  -b:a 128k -ac 2",
     "ab=128000 ac=2 q=6"},
    {"3gp audio: the second audio bit rate wins", " -b:v 1200k -b:a 128k -b:a 12.2k -ac 1 -ar 8000",
     "vb=1200000 ab=12200 ac=1 ar=8000"},
    {"pal dvd: the text's values win, the target fills the rest",
     " -b:v 1200k -b:a 128k -ac 2 -target pal-dvd -aspect 1.25 -vf \"scale=720:576\"",
     "vb=1200000 ab=128000 ac=2 ar=48000 r=25/1 vcodec=mpeg2video acodec=ac3 aspect=1.25(1.25) "
     "vf=\"scale=720:576\" target=pal-dvd size=720x576 g=15 maxrate=9000000 minrate=0 "
     "bufsize=1835008 pix=yuv420p muxer=dvd packet=2048 muxrate=10080000"},
    {"ntsc vcd from an mpg choice",
     " -b:v 1150k -b:a 224k -target ntsc-vcd -aspect 1.33333333333333 -vf \"scale=320:240\" -sn",
     "vb=1150000 ab=224000 ac=2 ar=44100 r=30000/1001 vcodec=mpeg1video acodec=mp2 "
     "aspect=1.33333333333333(1.33333333333333) vf=\"scale=320:240\" sn target=ntsc-vcd "
     "size=352x240 g=18 maxrate=1150000 minrate=1150000 bufsize=327680 muxer=vcd packet=2324 "
     "muxrate=1411200 preload=440000"},
    {"dvd without a norm leaves the norm's values open", " -b:v 1200k -b:a 128k -target dvd -sn",
     "vb=1200000 ab=128000 ar=48000 vcodec=mpeg2video acodec=ac3 sn target=dvd maxrate=9000000 "
     "minrate=0 bufsize=1835008 pix=yuv420p muxer=dvd packet=2048 muxrate=10080000"},
    {"x264 with experimental aac on four processors",
     " -b:a 96k -c:a aac -astrict experimental -c:v libx264 -threads 4 -sn",
     "ab=96000 vcodec=libx264 acodec=aac astrict=-2 threads=4 sn"},
    {"volume alone without a leading space", "-vol 255", "vol=255"},
    {"flash video at a flash sample rate", " -b:v 800k -b:a 64k -ar 22050 -c:v flv",
     "vb=800000 ab=64000 ar=22050 vcodec=flv"},
    {"ntsc decimal frame rate stays exact", " -r 29.97 -aspect 16:9",
     "r=2997/100 aspect=16:9(1.77777777777778)"},
    {"film decimal frame rate", "-r 23.97", "r=2397/100"},
    {"whole frame rate", "-r 25", "r=25/1"},
    {"frame rate in lowest terms", "-r 50/2 -aspect 4/3", "r=25/1 aspect=4/3(1.33333333333333)"},
    {"bit rates in M, plain bits and rounded", "-b:v 2M -b:a 96000.4", "vb=2000000 ab=96000"},
    {"sample rate in kilohertz", "-ar 44.1k -ac 6", "ac=6 ar=44100"},
    {"the last of each repeated option wins",
     "-c:v mpeg4 -c:v libxvid -r 25 -r 15000/1001 -vf \"scale=1:1\" -vf hflip -target vcd "
     "-target pal-dvd",
     "vb=6000000 ab=448000 ar=48000 r=15000/1001 vcodec=libxvid acodec=ac3 vf=\"hflip\" "
     "target=pal-dvd size=720x576 g=15 maxrate=9000000 minrate=0 bufsize=1835008 pix=yuv420p "
     "muxer=dvd packet=2048 muxrate=10080000"},
    {"strictness by number and by name", "-vstrict 2 -astrict strict", "vstrict=2 astrict=1"},
    {"codec tag as a hexadecimal number", "-tag:v 0x34363248", "vtag=0x34363248"},
    {"threads left to the codec", "-threads auto -qscale 2.5", "q=2.5 threads=0"},
    {"quoted filter with an escaped quotation mark",
     "-vf \"drawtext=text=\\\"a b\\\",scale=640:480\"",
     "vf=\"drawtext=text=\"a b\",scale=640:480\""},
    {"empty text sets nothing", "", ""},
};

// The plain TEST cases further down use the same suite name. They do not clash with this fixture,
// because the instantiated suite carries the prefix Media/ in its name.
class OptionTextTest : public ::testing::TestWithParam<ParseRow> {};

TEST_P(OptionTextTest, Reads) {
    media::OutputSettings settings;
    QString error;
    ASSERT_TRUE(media::ParseOptionText(GetParam().text, settings, error)) << error.toStdString();
    // Comparing text rather than the struct shows at once which setting differs. A setting that
    // was filled without being asked for fails too, because it appears as an extra entry; the
    // empty text must therefore describe as an empty string.
    EXPECT_EQ(Describe(settings), GetParam().settings);
}

INSTANTIATE_TEST_SUITE_P(Media, OptionTextTest, ::testing::ValuesIn(kParseRows), RowName());

struct RefusalRow {
    const char* name;
    const char* text;
    // Compared as a whole, so the option name, the value as it was read and the hint about the
    // expected form are all fixed. Changing a hint in the parser means changing it here.
    const char* error;
};

// The word after an option that takes a value is used as its value even when it looks like an
// option: in -b:v -b:a 128k the value of -b:v is -b:a, and that is what the message quotes. A
// value is missing only when the text ends. Quotation marks around nothing count as a value that
// is present but invalid. The frame rate 4294967296/1 is 2 to the power 32, one more than 32
// unsigned bits can hold. The last row shows a splitter message passed on unaltered.
const RefusalRow kRefusalRows[] = {
    {"unknown option", " -b:v 1200k -foo 3", "Unknown option -foo"},
    {"options are case sensitive", "-B:V 1200k", "Unknown option -B:V"},
    {"a lone dash", "-sn -", "Unknown option -"},
    {"value missing at the end", " -b:a 128k -b:v", "Missing value for option -b:v"},
    {"empty video bit rate", " -b:v k -b:a 128k",
     "Invalid value \"k\" for option -b:v: expected a bit rate such as 1200k, 12.2k or 2M"},
    {"empty audio bit rate in quotation marks", " -b:a \"\"",
     "Invalid value \"\" for option -b:a: expected a bit rate such as 128k, 12.2k or 2M"},
    {"zero bit rate", " -b:v 0k",
     "Invalid value \"0k\" for option -b:v: expected a bit rate such as 1200k, 12.2k or 2M"},
    {"an option taken as a value", " -b:v -b:a 128k",
     "Invalid value \"-b:a\" for option -b:v: expected a bit rate such as 1200k, 12.2k or 2M"},
    {"channels not a number", " -ac x",
     "Invalid value \"x\" for option -ac: expected a channel count from 1 to 64"},
    {"half a channel", " -ac 2.5",
     "Invalid value \"2.5\" for option -ac: expected a channel count from 1 to 64"},
    {"no channels", " -ac 0",
     "Invalid value \"0\" for option -ac: expected a channel count from 1 to 64"},
    {"negative sample rate", " -ar -5",
     "Invalid value \"-5\" for option -ar: expected a sample rate in Hz such as 44100"},
    {"zero frame rate", " -r 0",
     "Invalid value \"0\" for option -r: expected a frame rate above 0 such as 25, 29.97 or "
     "30000/1001"},
    {"frame rate over zero", " -r 25/0",
     "Invalid value \"25/0\" for option -r: expected a frame rate above 0 such as 25, 29.97 or "
     "30000/1001"},
    {"negative frame rate", " -r -25",
     "Invalid value \"-25\" for option -r: expected a frame rate above 0 such as 25, 29.97 or "
     "30000/1001"},
    {"frame rate beyond 32 bits", " -r 4294967296/1",
     "Invalid value \"4294967296/1\" for option -r: expected a frame rate above 0 such as 25, "
     "29.97 or 30000/1001"},
    {"super video cd target", " -target svcd",
     "Invalid value \"svcd\" for option -target: expected vcd or dvd, bare or after pal-, ntsc- "
     "or film-"},
    {"unknown norm", " -target secam-dvd",
     "Invalid value \"secam-dvd\" for option -target: expected vcd or dvd, bare or after pal-, "
     "ntsc- or film-"},
    {"encoder name with a space", " -c:v \"lib x264\"",
     "Invalid value \"lib x264\" for option -c:v: expected an encoder name such as mpeg4"},
    {"codec tag of three letters", " -tag:v DIV",
     "Invalid value \"DIV\" for option -tag:v: expected a four-character code such as DIVX"},
    {"unknown strictness", " -vstrict loose",
     "Invalid value \"loose\" for option -vstrict: expected very, strict, normal, unofficial, "
     "experimental or a number from -2 to 2"},
    {"strictness out of range", " -astrict -3",
     "Invalid value \"-3\" for option -astrict: expected very, strict, normal, unofficial, "
     "experimental or a number from -2 to 2"},
    {"negative quality", " -qscale -1",
     "Invalid value \"-1\" for option -qscale: expected a quality from 0 to 255"},
    {"aspect over zero", " -aspect 16:0",
     "Invalid value \"16:0\" for option -aspect: expected a ratio above 0 such as 16:9 or 1.25"},
    {"aspect as a word", " -aspect wide",
     "Invalid value \"wide\" for option -aspect: expected a ratio above 0 such as 16:9 or 1.25"},
    {"empty filter graph", " -vf \"\"",
     "Invalid value \"\" for option -vf: expected a filter graph"},
    {"negative thread count", " -threads -1",
     "Invalid value \"-1\" for option -threads: expected a thread count from 0 to 1024, or auto"},
    {"negative volume", " -vol -1",
     "Invalid value \"-1\" for option -vol: expected a volume of 0 or more, where 256 keeps the "
     "loudness"},
    {"stray word first", "1200k -b:a 128k", "Unexpected \"1200k\" where an option was expected"},
    {"stray word after a value", " -b:v 1200k 128k",
     "Unexpected \"128k\" where an option was expected"},
    {"value after a flag", " -sn 4", "Unexpected \"4\" after option -sn, which takes no value"},
    {"unclosed quotation mark", " -vf \"scale=720:576",
     "Unclosed quotation mark at character 6 of the option text: \"scale=720:576"},
};

class OptionTextRefusalTest : public ::testing::TestWithParam<RefusalRow> {};

// The settings are not looked at here; what a refusal does to them is the subject of
// ARefusedTextLeavesTheSettingsAsTheyWere.
TEST_P(OptionTextRefusalTest, SaysWhy) {
    media::OutputSettings settings;
    QString error;
    EXPECT_FALSE(media::ParseOptionText(GetParam().text, settings, error));
    EXPECT_EQ(error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(Media, OptionTextRefusalTest, ::testing::ValuesIn(kRefusalRows),
                         RowName());

// The second text has two valid options in front of the bad one. A parser writing straight into
// the caller's settings would already have changed the video bit rate to 800000 and the channels
// to 1 by the time it met -r 0, so results have to be held back until the whole text is accepted.
TEST(OptionTextTest, ARefusedTextLeavesTheSettingsAsTheyWere) {
    media::OutputSettings settings;
    QString error;
    ASSERT_TRUE(media::ParseOptionText(" -b:v 1200k -target pal-vcd -sn", settings, error));
    // Copied after the first parse, so the comparison covers the values the target filled in as
    // well as those named in the text.
    const media::OutputSettings before = settings;
    EXPECT_FALSE(media::ParseOptionText(" -b:v 800k -ac 1 -r 0", settings, error));
    EXPECT_EQ(settings, before);
}

// The first text sets a bit rate, a target with all it brings, and the flag -sn. After the second
// text nothing but the audio bit rate may be described, so parsing must start from fresh settings
// and not merge into the old ones.
TEST(OptionTextTest, ASuccessReplacesEarlierSettingsWhole) {
    media::OutputSettings settings;
    QString error;
    ASSERT_TRUE(media::ParseOptionText(" -b:v 1200k -target pal-vcd -sn", settings, error));
    ASSERT_TRUE(media::ParseOptionText(" -b:a 96k", settings, error));
    EXPECT_EQ(Describe(settings), "ab=96000");
}

}  // namespace
