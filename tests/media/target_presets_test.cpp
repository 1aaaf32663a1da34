/*
 * Checks the disc targets from three sides: the values each preset holds, how a bare target gets
 * its norm and how its defaults mix with an option text, and whether ffmpeg writes the same stream
 * values for the same target. Table rows feed the parameterized tests, and Describe flattens a
 * preset or a whole settings object into one line, so a single comparison covers the fields it
 * writes. The last group runs ffmpeg and ffprobe and therefore needs both tools on the search
 * path.
 */
#include "media/target_presets.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>

#include "media/option_text.h"
#include "settings_description.h"
#include "support/table_rows.h"

using settings_description::Describe;

namespace {

struct PresetRow {
    const char* name;
    const char* target;
    const char* preset;  // as settings_description::Describe writes it
};

// The rows for a bare "vcd" or "dvd" end before size, r and g: those three depend on the norm and
// stay open until it is known. The film row differs from the NTSC one in its frame rate,
// 24000/1001 against 30000/1001.
const PresetRow kPresetRows[] = {
    {"pal vcd", "pal-vcd",
     "pal-vcd muxer=vcd mpeg1video/mp2 vb=1150000 max=1150000 min=1150000 buf=327680 ab=224000 "
     "ar=44100 ac=2 packet=2324 muxrate=1411200 preload=440000 size=352x288 r=25/1 g=15"},
    {"ntsc vcd", "ntsc-vcd",
     "ntsc-vcd muxer=vcd mpeg1video/mp2 vb=1150000 max=1150000 min=1150000 buf=327680 ab=224000 "
     "ar=44100 ac=2 packet=2324 muxrate=1411200 preload=440000 size=352x240 r=30000/1001 g=18"},
    {"film vcd", "film-vcd",
     "film-vcd muxer=vcd mpeg1video/mp2 vb=1150000 max=1150000 min=1150000 buf=327680 ab=224000 "
     "ar=44100 ac=2 packet=2324 muxrate=1411200 preload=440000 size=352x240 r=24000/1001 g=18"},
    {"vcd without a norm", "vcd",
     "vcd muxer=vcd mpeg1video/mp2 vb=1150000 max=1150000 min=1150000 buf=327680 ab=224000 "
     "ar=44100 ac=2 packet=2324 muxrate=1411200 preload=440000"},
    {"pal dvd", "pal-dvd",
     "pal-dvd muxer=dvd mpeg2video/ac3 pix=yuv420p vb=6000000 max=9000000 min=0 buf=1835008 "
     "ab=448000 ar=48000 packet=2048 muxrate=10080000 size=720x576 r=25/1 g=15"},
    {"ntsc dvd", "ntsc-dvd",
     "ntsc-dvd muxer=dvd mpeg2video/ac3 pix=yuv420p vb=6000000 max=9000000 min=0 buf=1835008 "
     "ab=448000 ar=48000 packet=2048 muxrate=10080000 size=720x480 r=30000/1001 g=18"},
    {"dvd without a norm", "dvd",
     "dvd muxer=dvd mpeg2video/ac3 pix=yuv420p vb=6000000 max=9000000 min=0 buf=1835008 "
     "ab=448000 ar=48000 packet=2048 muxrate=10080000"},
};

class TargetPresetTest : public ::testing::TestWithParam<PresetRow> {};

// Goes from name to preset and back to the name, so a preset filed under the wrong name fails even
// when its values are right.
TEST_P(TargetPresetTest, HoldsTheDiscValues) {
    const std::optional<media::TargetPreset> preset = media::TargetPresetNamed(GetParam().target);
    ASSERT_TRUE(preset.has_value());
    EXPECT_EQ(Describe(*preset), GetParam().preset);
    EXPECT_EQ(media::TargetName(*preset), GetParam().target);
}

INSTANTIATE_TEST_SUITE_P(Media, TargetPresetTest, ::testing::ValuesIn(kPresetRows), RowName());

// Names must match exactly, case and spaces included: "PAL-DVD" and " dvd" are refused although
// "pal-dvd" and "dvd" exist. A norm needs a disc after it and must stand in front, which rules out
// "pal-" and "dvd-pal".
TEST(TargetPresetTest, OnlyVideoAndDigitalVideoDiscsAreOffered) {
    for (const char* name : {"svcd", "pal-svcd", "dv", "pal-dv50", "PAL-DVD", "Dvd", "pal-", "",
                             "dvd-pal", "secam-vcd", "pal-ntsc-dvd", " dvd"}) {
        EXPECT_FALSE(media::TargetPresetNamed(name).has_value()) << name;
    }
}

// The norm of a bare target, guessed from the input's frame rate.

struct NormRow {
    const char* name;
    const char* target;
    media::Rational inputRate;
    const char* resolved;  // the target's name afterwards, or the error
};

// The rows bound how loosely a rate may match. 2997/100 is 29.97 and differs from 30000/1001 by
// about 0.00003, which still counts as NTSC; 30/1 is about 0.03 away and is refused. 50/2 shows
// that the value counts, not the way the fraction is written.
const NormRow kNormRows[] = {
    {"pal rate", "dvd", {25, 1}, "pal-dvd"},
    {"pal rate not in lowest terms", "vcd", {50, 2}, "pal-vcd"},
    {"ntsc rate", "dvd", {30000, 1001}, "ntsc-dvd"},
    {"ntsc rate written as 29.97", "vcd", {2997, 100}, "ntsc-vcd"},
    {"ntsc film rate is ntsc", "dvd", {24000, 1001}, "ntsc-dvd"},
    {"a norm already named stays", "pal-dvd", {30000, 1001}, "pal-dvd"},
    {"thirty whole frames",
     "dvd",
     {30, 1},
     "Could not tell PAL from NTSC for target dvd by the input frame rate (30/1); name the norm "
     "as in pal-dvd or ntsc-dvd"},
    {"twenty-four whole frames",
     "vcd",
     {24, 1},
     "Could not tell PAL from NTSC for target vcd by the input frame rate (24/1); name the norm "
     "as in pal-vcd or ntsc-vcd"},
    {"fifty frames",
     "dvd",
     {50, 1},
     "Could not tell PAL from NTSC for target dvd by the input frame rate (50/1); name the norm "
     "as in pal-dvd or ntsc-dvd"},
    {"unknown rate",
     "dvd",
     {0, 0},
     "Could not tell PAL from NTSC for target dvd by the input frame rate (unknown); name the "
     "norm as in pal-dvd or ntsc-dvd"},
};

class TargetNormTest : public ::testing::TestWithParam<NormRow> {};

// Success and failure share one column: a resolved preset must equal the one found under the full
// name, norm-dependent values included, while a refusal must give the error text and leave the
// preset as it was.
TEST_P(TargetNormTest, FollowsTheInputFrameRate) {
    media::TargetPreset preset = *media::TargetPresetNamed(GetParam().target);
    const media::TargetPreset before = preset;
    QString error;
    if (media::ResolveTargetNorm(preset, GetParam().inputRate, error)) {
        EXPECT_EQ(media::TargetName(preset), GetParam().resolved);
        EXPECT_EQ(preset, *media::TargetPresetNamed(GetParam().resolved));
    } else {
        EXPECT_EQ(error, GetParam().resolved);
        EXPECT_EQ(preset, before);
    }
}

INSTANTIATE_TEST_SUITE_P(Media, TargetNormTest, ::testing::ValuesIn(kNormRows), RowName());

// How the option text and a target meet.

TEST(TargetOptionsTest, TheTextWinsWhereverTheTargetStands) {
    QStringList parts{"-target ntsc-vcd", "-ar 22050", "-c:a ac3", "-b:v 900k", "-r 25", "-ac 1"};
    // next_permutation walks upwards and stops after the last order, so only a sorted start
    // reaches all of them: six different parts give 720 texts.
    std::sort(parts.begin(), parts.end());
    // The text supplies vb, ac, ar, r and acodec, and the target fills in the rest. The group size
    // stays at the 18 of ntsc-vcd although the text sets 25 frames per second, so a rate in the
    // text does not pull in PAL values.
    const QString expected =
        "vb=900000 ab=224000 ac=1 ar=22050 r=25/1 vcodec=mpeg1video acodec=ac3 target=ntsc-vcd "
        "size=352x240 g=18 maxrate=1150000 minrate=1150000 bufsize=327680 muxer=vcd packet=2324 "
        "muxrate=1411200 preload=440000";
    do {
        const QString text = QLatin1Char(' ') + parts.join(QLatin1Char(' '));
        media::OutputSettings settings;
        QString error;
        ASSERT_TRUE(media::ParseOptionText(text, settings, error)) << error.toStdString();
        EXPECT_EQ(Describe(settings), expected) << text.toStdString();
    } while (std::next_permutation(parts.begin(), parts.end()));
}

TEST(TargetOptionsTest, ABareTargetTakesItsNormFromTheInputLater) {
    media::OutputSettings settings;
    QString error;
    ASSERT_TRUE(media::ParseOptionText(" -b:v 2000k -target dvd -r 25", settings, error));
    // The norm follows the input's 30000/1001 and not the "-r 25" of the text, hence 720x480 and
    // g=18 next to r=25/1 in the result. It has to be resolved before the defaults are applied, or
    // size and group size would still be missing.
    ASSERT_TRUE(media::ResolveTargetNorm(*settings.target, {30000, 1001}, error));
    media::ApplyTargetDefaults(settings);
    const QString resolved =
        "vb=2000000 ab=448000 ar=48000 r=25/1 vcodec=mpeg2video acodec=ac3 target=ntsc-dvd "
        "size=720x480 g=18 maxrate=9000000 minrate=0 bufsize=1835008 pix=yuv420p muxer=dvd "
        "packet=2048 muxrate=10080000";
    EXPECT_EQ(Describe(settings), resolved);
    // Applying the defaults a second time must change nothing, since the fields are filled by
    // then.
    media::ApplyTargetDefaults(settings);
    EXPECT_EQ(Describe(settings), resolved);
}

TEST(TargetOptionsTest, WithoutATargetNothingIsFilledIn) {
    media::OutputSettings settings;
    settings.audioChannels = 2;
    media::ApplyTargetDefaults(settings);
    EXPECT_EQ(Describe(settings), "ac=2");
}

// The presets against what the ffmpeg tool writes for the same targets.

struct ToolRow {
    const char* name;
    const char* target;
    const char* inputRate;
};

// Several rows feed a rate that belongs to the other norm, such as 30000/1001 into pal-dvd, to
// show that a named norm decides the output rate. The bare targets get a rate from which the norm
// can be told.
const ToolRow kToolRows[] = {
    {"pal vcd", "pal-vcd", "25"},         {"ntsc vcd", "ntsc-vcd", "25"},
    {"pal dvd", "pal-dvd", "30000/1001"}, {"ntsc dvd", "ntsc-dvd", "25"},
    {"bare dvd at 25 fps", "dvd", "25"},  {"bare vcd at 29.97 fps", "vcd", "30000/1001"},
};

// Waits without a time limit and does not report the exit code; a caller sees a failure by what is
// absent from the output or the disk.
QString RunTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(-1);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// The entries of the first stream of a kind, joined by commas. A stream with side data gets a
// trailing comma and an empty line, which are left out.
QString StreamFacts(const QString& path, const char* stream, const char* entries) {
    const QString text =
        RunTool("ffprobe", {"-v", "error", "-select_streams", stream, "-show_entries",
                            QStringLiteral("stream=%1").arg(entries), "-of", "csv=p=0", path});
    // Keeps the first line, so "mp2,44100,1,224000," followed by an empty line becomes
    // "mp2,44100,1,224000".
    QString line = text.section(QLatin1Char('\n'), 0, 0);
    while (line.endsWith(QLatin1Char(','))) line.chop(1);
    return line;
}

class TargetToolTest : public ::testing::TestWithParam<ToolRow> {};

TEST_P(TargetToolTest, AgreesWithTheFfmpegTool) {
    const ToolRow& row = GetParam();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("out.mpg");
    // The 160x120 picture and the 22050 Hz tone match no preset, so the size and sample rate found
    // in the file must come from the target.
    RunTool("ffmpeg", {"-v", "error", "-f", "lavfi", "-i",
                       QStringLiteral("testsrc=d=0.4:s=160x120:r=%1").arg(row.inputRate), "-f",
                       "lavfi", "-i", "sine=d=0.4:sample_rate=22050", "-target", row.target, path});
    // RunTool passes on no exit code, so the file's existence is the sign that ffmpeg accepted the
    // target.
    ASSERT_TRUE(QFileInfo::exists(path));

    media::TargetPreset preset = *media::TargetPresetNamed(row.target);
    // Knows just the two rates used in kToolRows; a row with another rate would be taken for
    // 30000/1001 here.
    const media::Rational input =
        QString(row.inputRate) == "25" ? media::Rational{25, 1} : media::Rational{30000, 1001};
    QString error;
    ASSERT_TRUE(media::ResolveTargetNorm(preset, input, error)) << error.toStdString();

    EXPECT_EQ(StreamFacts(path, "v:0", "codec_name,width,height,r_frame_rate"),
              QStringLiteral("%1,%2,%3,%4/%5")
                  .arg(preset.videoCodec)
                  .arg(preset.frameSize.width)
                  .arg(preset.frameSize.height)
                  .arg(preset.frameRate.num)
                  .arg(preset.frameRate.den));
    // The sine source is mono: a target without a channel count keeps it.
    EXPECT_EQ(StreamFacts(path, "a:0", "codec_name,sample_rate,channels,bit_rate"),
              QStringLiteral("%1,%2,%3,%4")
                  .arg(preset.audioCodec)
                  .arg(preset.sampleRate)
                  .arg(preset.channels.value_or(1))
                  .arg(preset.audioBitRate));
}

INSTANTIATE_TEST_SUITE_P(Media, TargetToolTest, ::testing::ValuesIn(kToolRows), RowName());

}  // namespace
