/*
 * Checks how planning turns options that a target, container or encoder cannot take into ones it
 * can, without running a job. Each row's text goes through AddTask and SetOutput, and
 * PlannedOutput then gives back the option text and the notes, both compared exactly. The last
 * test covers the helpers that replace, append and remove single options within such a text.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "encoder_outputs.h"
#include "media/encoder.h"
#include "media/option_edit.h"
#include "support/table_rows.h"
#include "support/test_clips.h"

using media::Encoder;
using test_clips::Clip;

namespace {

// An output the target, the container or an encoder would refuse as written, and what the
// planning makes of it: the text the run uses and the log lines that say why.
struct FitRow {
    const char* name;
    Clip clip;
    // Written without its dot and joined to "fit."; the suffix of the output name selects the
    // container.
    const char* extension;
    const char* options;
    // Compared character by character, so spacing, quotation marks and the order of options count
    // too.
    const char* planned;  // the option text the run uses
    // The expected log lines in order. An empty list demands that planning says nothing.
    QStringList notes;
};

// Values move to one the encoder takes, and sizes round up: 35x27 becomes 36x28 for steps of two,
// 62x46 becomes 64x48 for steps of four. A correcting scale goes behind the filters already given,
// since it must act on their result. For RealMedia, 1920x1080 is 2073600 pixels, over the limit of
// 921600; two thirds of each side gives 1280x720, exactly the limit. Options the planner adds
// itself, such as -bufsize and -maxrate, come at the end. The last row guards against needless
// changes.
const FitRow kFits[] = {
    {"mp2 takes no 500k",
     Clip::H264Aac,
     "mpg",
     " -b:a 500k -c:a mp2",
     " -b:a 384k -c:a mp2",
     {"The mp2 encoder takes no 500 kbit/s at 44100 Hz: using 384 kbit/s"}},
    {"a Video CD keeps its own rates and no fixed quality",
     Clip::H264Aac,
     "mpg",
     " -qscale 6  -b:v 3000k -b:a 128k -target pal-vcd",
     " -b:v 1150k -b:a 224k -target pal-vcd",
     {"The pal-vcd target plays at a constant rate: no fixed quality (-qscale 6)",
      "The pal-vcd target plays at a constant rate: video at 1150 kbit/s instead of 3000 kbit/s",
      "The pal-vcd target plays at a constant rate: sound at 224 kbit/s instead of 128 kbit/s"}},
    {"a DVD's video rate stays under its greatest",
     Clip::H264Aac,
     "mpg",
     " -b:v 20000k -target ntsc-dvd",
     " -b:v 9000k -target ntsc-dvd",
     {"The ntsc-dvd target plays video at up to 9000 kbit/s: video at 9000 kbit/s instead of "
      "20000 kbit/s"}},
    {"LAME opens with 500k but writes 320k: the note says so",
     Clip::H264Aac,
     "avi",
     " -b:a 500k -c:a libmp3lame",
     " -b:a 320k -c:a libmp3lame",
     {"The libmp3lame encoder takes no 500 kbit/s at 44100 Hz: using 320 kbit/s"}},
    {"MPEG-2 layer III below 32 kHz has other rates",
     Clip::H264Aac,
     "avi",
     " -b:a 192k -ar 22050 -c:a libmp3lame",
     " -b:a 160k -ar 22050 -c:a libmp3lame",
     {"The libmp3lame encoder takes no 192 kbit/s at 22050 Hz: using 160 kbit/s"}},
    {"an MPEG-4 time base finer than 1/65535 gets the nearest common rate",
     Clip::H264Aac,
     "avi",
     " -c:v mpeg4 -r 70000/1",
     " -c:v mpeg4 -r 60/1",
     {"The mpeg4 encoder takes no 70000 fps: using 60 fps"}},
    {"MP3 has no 5.1: a downmix to stereo",
     Clip::H264Aac,
     "avi",
     " -ac 6 -c:a libmp3lame",
     " -ac 2 -c:a libmp3lame",
     {"The libmp3lame encoder has no 6-channel sound: downmixing to stereo"}},
    {"WMA takes no 96 kHz",
     Clip::H264Aac,
     "wmv",
     " -ar 96000 -c:a wmav2",
     " -ar 48000 -c:a wmav2",
     {"The wmav2 encoder takes no 96000 Hz sound: using 48000 Hz"}},
    {"WMV takes even sizes only",
     Clip::OddSize,
     "wmv",
     " -c:v wmv2",
     " -c:v wmv2 -vf \"scale=36:28\"",
     {"The wmv2 encoder takes no pictures of that size: 35x27 pictures become 36x28"}},
    {"RealVideo 2 takes sizes in fours after the filters",
     Clip::H264Aac,
     "rm",
     " -c:v rv20 -vf \"scale=62:46\"",
     " -c:v rv20 -vf \"scale=62:46,scale=64:48\" -bufsize 400k -maxrate 8000k",
     {"The rv20 encoder takes no pictures of that size: 62x46 pictures become 64x48"}},
    {"RealMedia keeps its pictures small enough for its packets",
     Clip::H264Aac,
     "rm",
     " -c:v rv20 -vf \"scale=1920:1080\"",
     " -c:v rv20 -vf \"scale=1920:1080,scale=1280:720\" -bufsize 400k -maxrate 8000k",
     {"RealMedia keeps pictures within its packets only up to 921600 pixels (1280x720): "
      "1920x1080 pictures become 1280x720"}},
    {"RealMedia keeps its bit rate within its packets",
     Clip::Silent,
     "rm",
     " -b:v 20000k",
     " -b:v 8000k -bufsize 400k -maxrate 8000k",
     {"RealMedia keeps pictures within its packets up to 8000 kbit/s: video at 8000 kbit/s "
      "instead of 20000 kbit/s"}},
    {"what every encoder takes is left alone",
     Clip::H264Aac,
     "mp4",
     " -b:a 128k -c:a aac -ac 2",
     " -b:a 128k -c:a aac -ac 2",
     {}},
};

class EncoderFit : public testing::TestWithParam<FitRow> {};

TEST_P(EncoderFit, PlansWhatTheRunCanWrite) {
    const FitRow& row = GetParam();
    Encoder encoder;
    const int task = encoder.AddTask({test_clips::PathOf(row.clip)});
    ASSERT_GE(task, 0) << encoder.LastError().toStdString();
    // No run is started, so nothing is written and rows with the same extension can share this
    // name.
    const QString output =
        QDir(test_clips::Folder()).filePath(QString("fit.%1").arg(row.extension));
    ASSERT_GE(encoder.SetOutput(task, encoder_outputs::FromText(output, row.options)), 0)
        << encoder.LastError().toStdString();
    // Valid only after SetOutput has accepted the output, hence the ASSERT before it.
    const Encoder::Plan plan = encoder.PlannedOutput(task);
    EXPECT_EQ(plan.options, row.planned);
    EXPECT_EQ(plan.notes, row.notes);
}

INSTANTIATE_TEST_SUITE_P(Outputs, EncoderFit, testing::ValuesIn(kFits), RowName());

TEST(OptionEditTest, ReplacesAppendsAndRemovesWholeOptions) {
    using media::WithOption;
    using media::WithoutOption;
    // An option already present is replaced where it stands, so the order of the others is kept.
    EXPECT_EQ(WithOption(" -b:a 500k -ac 2", "-b:a", "384k"), " -b:a 384k -ac 2");
    // An option not yet present goes to the end, after a single space.
    EXPECT_EQ(WithOption(" -ac 2", "-ar", "48000"), " -ac 2 -ar 48000");
    // Filter graphs keep their quotation marks; values with spaces get them.
    EXPECT_EQ(WithOption(" -vf \"pad=4:4:0:0:black\" -sn", "-vf", "scale=2:2"),
              " -vf \"scale=2:2\" -sn");
    EXPECT_EQ(WithOption("", "-x", "a b"), " -x \"a b\"");
    // The value goes with its option, and the double space that followed does not stay behind.
    EXPECT_EQ(WithoutOption(" -qscale 6  -b:a 128k -sn", "-qscale"), " -b:a 128k -sn");
    // The false says that -sn takes no value, so only the flag itself is removed. With a value
    // assumed, an option following it could be lost.
    EXPECT_EQ(WithoutOption(" -b:a 128k -sn", "-sn", false), " -b:a 128k");
    // Whole thousands are shortened with a k. 12200 is not one, so it is written out in full
    // instead of losing its last 200 as 12k.
    EXPECT_EQ(media::BitRateText(384000), "384k");
    EXPECT_EQ(media::BitRateText(12200), "12200");
}

}  // namespace
