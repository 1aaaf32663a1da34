/*
 * Checks two ways of arriving at output settings without typing them as options one by one:
 * records filled in directly, which CheckOutputSettings passes or refuses, and whole option texts,
 * which OutputFromOptionText turns into an output. Refusals are compared word for word, so a
 * change to a message has to be made in the table too. For the texts, ParseOptionText is the
 * reference, both for the settings of a good text and for the error of a bad one.
 */
#include "media/settings_check.h"

#include <gtest/gtest.h>

#include <functional>

#include "media/option_text.h"
#include "media/output_from_text.h"
#include "settings_description.h"
#include "support/table_rows.h"

using settings_description::Describe;

namespace {

// Settings written straight into the record, as no option text could give them.

struct CheckRow {
    const char* name;
    // Gets a default record and changes it, so a refusal row can break a single field and leave
    // the rest unset.
    std::function<void(media::OutputSettings&)> set;
    const char* error;  // null: the settings pass
};

// Messages quote the value in its printed form: -128000 bits appears as -128k, while 1000000000001
// is no whole number of thousands and is written out in full. Several limits are tested from both
// sides, such as 64 channels taken and 65 refused, or 1024 threads taken and 1025 refused.
const CheckRow kCheckRows[] = {
    {"nothing set", [](media::OutputSettings&) {}, nullptr},
    {"the widest values the reader takes",
     [](media::OutputSettings& s) {
         s.videoBitRate = 1;
         // The largest bit rate taken; one more is refused in a row below. It does not fit in 32
         // bits.
         s.audioBitRate = 1000000000000;
         s.audioChannels = 64;
         s.sampleRate = 1;
         s.frameRate = media::Rational{1, 1};
         // The two strictness fields take one end of the range each, -2 here and 2 for audio; the
         // rows with 3 and -3 lie just outside.
         s.videoStrictness = -2;
         s.audioStrictness = 2;
         s.fixedQuality = 255;
         s.threads = 1024;
         // Silence is a valid volume, and only values below 0 are refused.
         s.volume = 0;
     },
     nullptr},
    {"a target's rate control of 0 is no limit",
     [](media::OutputSettings& s) {
         // The target has to be set first, since ApplyTargetDefaults is given nothing but the
         // record.
         s.target = media::TargetPresetNamed("pal-dvd");
         media::ApplyTargetDefaults(s);
     },
     nullptr},
    {"video bit rate of 0", [](media::OutputSettings& s) { s.videoBitRate = 0; },
     "Invalid value \"0k\" for option -b:v: expected a bit rate such as 1200k, 12.2k or 2M"},
    {"negative audio bit rate", [](media::OutputSettings& s) { s.audioBitRate = -128000; },
     "Invalid value \"-128k\" for option -b:a: expected a bit rate such as 128k, 12.2k or 2M"},
    {"bit rate beyond the reader's",
     [](media::OutputSettings& s) { s.videoBitRate = 1000000000001; },
     "Invalid value \"1000000000001\" for option -b:v: expected a bit rate such as 1200k, "
     "12.2k or 2M"},
    {"no channels", [](media::OutputSettings& s) { s.audioChannels = 0; },
     "Invalid value \"0\" for option -ac: expected a channel count from 1 to 64"},
    {"too many channels", [](media::OutputSettings& s) { s.audioChannels = 65; },
     "Invalid value \"65\" for option -ac: expected a channel count from 1 to 64"},
    {"sample rate of 0", [](media::OutputSettings& s) { s.sampleRate = 0; },
     "Invalid value \"0\" for option -ar: expected a sample rate in Hz such as 44100"},
    {"frame rate of 0",
     [](media::OutputSettings& s) {
         // The fraction is well formed but its value is 0, which is no frame rate. The message
         // shows both parts, 0/1.
         s.frameRate = media::Rational{0, 1};
     },
     "Invalid value \"0/1\" for option -r: expected a frame rate above 0 such as 25, 29.97 or "
     "30000/1001"},
    {"frame rate over nothing",
     [](media::OutputSettings& s) {
         // A numerator above 0 is not enough: over 0 the fraction has no value at all, and it gets
         // the same message as a rate of 0.
         s.frameRate = media::Rational{25, 0};
     },
     "Invalid value \"25/0\" for option -r: expected a frame rate above 0 such as 25, 29.97 or "
     "30000/1001"},
    {"video encoder name with a space",
     [](media::OutputSettings& s) { s.videoCodec = QStringLiteral("lib x264"); },
     "Invalid value \"lib x264\" for option -c:v: expected an encoder name such as mpeg4"},
    {"empty audio encoder name", [](media::OutputSettings& s) { s.audioCodec = QString(); },
     "Invalid value \"\" for option -c:a: expected an encoder name such as libmp3lame"},
    {"strictness beyond very", [](media::OutputSettings& s) { s.videoStrictness = 3; },
     "Invalid value \"3\" for option -vstrict: expected very, strict, normal, unofficial, "
     "experimental or a number from -2 to 2"},
    {"strictness below experimental", [](media::OutputSettings& s) { s.audioStrictness = -3; },
     "Invalid value \"-3\" for option -astrict: expected very, strict, normal, unofficial, "
     "experimental or a number from -2 to 2"},
    {"negative quality", [](media::OutputSettings& s) { s.fixedQuality = -1; },
     "Invalid value \"-1\" for option -qscale: expected a quality from 0 to 255"},
    {"aspect of 0",
     [](media::OutputSettings& s) {
         // The record holds the ratio both as text and as a number; the message quotes the text.
         s.aspect = media::DisplayAspect{"0:9", 0.0};
     },
     "Invalid value \"0:9\" for option -aspect: expected a ratio above 0 such as 16:9 or 1.25"},
    {"blank filter graph", [](media::OutputSettings& s) { s.videoFilters = QStringLiteral("  "); },
     "Invalid value \"  \" for option -vf: expected a filter graph"},
    {"too many threads", [](media::OutputSettings& s) { s.threads = 1025; },
     "Invalid value \"1025\" for option -threads: expected a thread count from 0 to 1024, or "
     "auto"},
    {"negative volume", [](media::OutputSettings& s) { s.volume = -1; },
     "Invalid value \"-1\" for option -vol: expected a volume of 0 or more, where 256 keeps the "
     "loudness"},
    {"negative buffer size", [](media::OutputSettings& s) { s.bufferSize = -400000; },
     "Invalid value \"-400k\" for option -bufsize: expected a buffer size in bits such as 400k"},
};

class SettingsCheckTest : public ::testing::TestWithParam<CheckRow> {};

TEST_P(SettingsCheckTest, RefusesWhatTheReaderWouldRefuse) {
    media::OutputSettings settings;
    GetParam().set(settings);
    QString error;
    const bool passed = media::CheckOutputSettings(settings, error);
    // A null error means the row must pass, and then the message is not looked at. Otherwise the
    // check must fail with exactly this text.
    if (!GetParam().error) {
        EXPECT_TRUE(passed) << error.toStdString();
    } else {
        EXPECT_FALSE(passed);
        EXPECT_EQ(error, QString(GetParam().error));
    }
}

INSTANTIATE_TEST_SUITE_P(Media, SettingsCheckTest, ::testing::ValuesIn(kCheckRows), RowName());

// An output read from its text.

TEST(OutputFromOptionText, KeepsTheTextAsThePrintedFormOfItsSettings) {
    // The leading space and the quotes around the filter are part of the test, as the text must
    // come back unchanged in Options.
    const QString text = QStringLiteral(" -b:v 1200k -b:a 128k -target pal-dvd -vf \"scale=1:1\"");
    const std::optional<media::TOutputOptions> output =
        media::OutputFromOptionText(QStringLiteral("/out/a.mpg"), text);
    ASSERT_TRUE(output);
    media::OutputSettings parsed;
    QString error;
    ASSERT_TRUE(media::ParseOptionText(text, parsed, error)) << error.toStdString();
    // Compared as text first, because a failure then shows which setting differs; the next line
    // compares the records themselves.
    EXPECT_EQ(Describe(output->Settings), Describe(parsed));
    EXPECT_EQ(output->Settings, parsed);
    EXPECT_EQ(output->Options, text);
    EXPECT_EQ(output->FileName, QStringLiteral("/out/a.mpg"));
}

TEST(OutputFromOptionText, GivesNothingForATextThatDoesNotRead) {
    // Four ways to fail: a value that is no bit rate, an option the reader does not know, a quote
    // that is never closed, and an option with its value missing.
    const char* const texts[] = {" -b:v fast", " -foo 3", " -vf \"scale=1:1", " -ac"};
    for (const char* text : texts) {
        // New for each text, so a message left from the one before cannot pass for this one's.
        QString error;
        // The error argument may be left out, as the test above does.
        EXPECT_FALSE(media::OutputFromOptionText(QStringLiteral("/out/a.avi"), text, &error))
            << text;
        media::OutputSettings unused;
        QString readerError;
        EXPECT_FALSE(media::ParseOptionText(text, unused, readerError));
        EXPECT_EQ(error, readerError) << text;
        // Needed beside the comparison, which two empty messages would also satisfy.
        EXPECT_FALSE(error.isEmpty()) << text;
    }
}

}  // namespace
