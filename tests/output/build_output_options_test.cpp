/*
 * Runs a table of jobs through BuildOutputOptions and compares the option text, the output file
 * name and the folder field with fixed expected values. A row's picks go into a fresh
 * OutputProfileModel, its other fields fill a BuildContext, and one build follows. The context's
 * questions about files and encoders are answered from the row, so no real disk or encoder list is
 * asked through them. The picks and the names taken by earlier jobs must be in place before the
 * build, because both change its result.
 */
#include "output/build_output_options.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QStringList>
#include <vector>

#include "choose.h"
#include "format_entries.h"
#include "support/table_rows.h"

using output::BuildContext;
using output::BuildOutputOptions;
using output::Destination;
using output::OutputJob;
using output::OutputList;
using output::OutputProfileModel;
using output::TOutputOptions;

namespace {

using enum OutputList;

// One choice in one list. The entry is given by its text and not by its index, because the codec
// lists are refilled when the format changes and the same text can then stand at another position.
struct Pick {
    // Rows write the list without `OutputList::`, which the `using enum` above allows.
    OutputList list;
    // Has to equal an entry exactly, case included, at the moment the pick is applied: "XviD" is
    // found after AVI was chosen but not after MP4.
    const char* entry;
};

// One job queued with the choices of `picks`, applied in order (a format before its codecs).
// The expected texts are worked out by hand from the rules of the builder.
struct BuildCase {
    // The rows use designated initializers, which C++ accepts only in declaration order, so moving
    // a field here means reordering it in the rows too. Fields a row leaves out keep the defaults
    // below, which keeps a row down to what it is about.
    const char* name = nullptr;
    // A row without a format pick stays on the model's starting AVI with the wider starting codec
    // lists, which is how one row can pair H264 and FLAC with an .avi name.
    std::vector<Pick> picks = {};
    // Source path, video and audio bit rate in bits per second, width and height. The rows expect
    // the two rates to be treated differently. Video is cut to whole kbit/s: 1200999 gives 1200k,
    // and 999 gives 0 and so no -b:v at all. Audio has to be a whole number of kbit/s up to 500,
    // otherwise 500 is written: 96000 gives 96k, while 125587 and 96500 give 500k. A rate of -1 or
    // 0 counts as unknown, which drops the video option but gives 128k for audio.
    OutputJob job = {"/in/clip.avi", 1200000, 128000, 640, 480};
    // When set, the expected text has -qscale 6 in the place of -b:v; the audio bit rate stays.
    bool vbr = false;
    // When false, the expected text ends with -sn, after the thread count.
    bool subtitles = true;
    // With kToFolder the output goes to `folder`; with kOriginalImageFolders it goes beside the
    // source, so /v/a.avi leads to a name in /v.
    Destination destination = Destination::kToFolder;
    // May be given with or without its closing slash: "/out" and "/out/" both lead to
    // /out/clip_(new).avi and never to a doubled slash.
    QString folder = "/out";
    // Shows up as -threads in the libx264 rows that set it to 4. The default of 1 adds no such
    // option, which keeps the other expected texts independent of the machine running the test.
    int processors = 1;
    // Whether the look-up reports the libfaac encoder. MP4 uses it in place of aac whatever audio
    // was chosen, while MOV uses it for "Auto" but keeps aac when AAC was chosen.
    bool libfaac = false;
    // Names the file look-up reports as existing. With /v/a_(new).avi and /v/a_(new_1).avi taken,
    // the first free name is /v/a_(new_2).avi.
    QStringList onDisk = {};
    // Outputs promised to earlier jobs, which block a name even though no such file exists yet.
    // They are combined with onDisk: (new) held by the batch and (new_1) on disk give (new_2). The
    // comparison has to see through spelling, since /v/./a_(new).avi is the same file as
    // /v/a_(new).avi.
    QStringList earlierInBatch = {};
    // Compared character by character, so the leading space and the two spaces after "-qscale 6"
    // belong to the expectation. A row has to set it, because a null pointer becomes a null
    // QString, which compares equal to an empty one.
    const char* options = nullptr;
    // Full path. It keeps the spelling of the source folder ("/v/./") and cuts only the last
    // suffix, so my.clip.v2.avi becomes my.clip.v2_(new).avi. Some formats add their own part: the
    // norm and "dvd" or "vcd", or "rv20" for RM.
    const char* fileName = nullptr;
    // The folder field after the build. The default expects "/out" to come back with a closing
    // slash; rows that write beside the source set "/out", because the field is then left as it
    // was.
    QString folderAfter = "/out/";
};

// In the first row 640x480 goes to 1280x720. At a height of 480 that shape needs 480 * 1280 / 720
// = 853.33 columns, so 106 are added on both sides and 640 + 212 gives pad=852:480:106:0. The bars
// come before the scale, so the picture keeps its shape. In the rounding row 699x578 goes to 5:4:
// 578 * 1.25 = 722.5 is taken as 722, the missing 23 columns give 11 a side, made even as 10, and
// 699 + 20 = 719 becomes a canvas of 720.
const BuildCase kCases[] = {
    {.name = "worked example, bars left and right",
     .picks = {{ComboBox_format, kAvi}, {cboFrameSize, "1280x720 - hd720"}},
     .options = " -b:v 1200k -b:a 128k -ac 2 -c:a libmp3lame -c:v mpeg4 -tag:v DIVX -vstrict "
                "unofficial -aspect 1.77777777777778 -vf "
                "\"pad=852:480:106:0:black,scale=1280:720\"",
     .fileName = "/out/clip_(new).avi"},
    {.name = "VBR replaces the video bit rate",
     .picks = {{ComboBox_format, kAvi}},
     .vbr = true,
     .options = " -qscale 6  -b:a 128k -ac 2 -c:a libmp3lame -c:v mpeg4 -tag:v DIVX -vstrict "
                "unofficial",
     .fileName = "/out/clip_(new).avi"},
    {.name = "fractional audio bit rate becomes 500",
     .picks = {{ComboBox_format, kAvi}},
     .job = {"/in/clip.avi", 1200000, 125587, 640, 480},
     .options = " -b:v 1200k -b:a 500k -ac 2 -c:a libmp3lame -c:v mpeg4 -tag:v DIVX -vstrict "
                "unofficial",
     .fileName = "/out/clip_(new).avi"},
    {.name = "audio bit rate 96 is kept",
     .picks = {{ComboBox_format, kAvi}},
     .job = {"/in/clip.avi", 1200000, 96000, 640, 480},
     .options = " -b:v 1200k -b:a 96k -ac 2 -c:a libmp3lame -c:v mpeg4 -tag:v DIVX -vstrict "
                "unofficial",
     .fileName = "/out/clip_(new).avi"},
    {.name = "audio bit rate above 500 becomes 500",
     .picks = {{ComboBox_format, kAvi}},
     .job = {"/in/clip.avi", 1200000, 640000, 640, 480},
     .options = " -b:v 1200k -b:a 500k -ac 2 -c:a libmp3lame -c:v mpeg4 -tag:v DIVX -vstrict "
                "unofficial",
     .fileName = "/out/clip_(new).avi"},
    {.name = "chosen bit rates win over the probe",
     .picks = {{ComboBox_format, kAvi}, {VideoBitrate, "900"}, {AudioBitrate, "192"}},
     .job = {"/in/clip.avi", -1, 125587, 640, 480},
     .options = " -b:v 900k -b:a 192k -ac 2 -c:a libmp3lame -c:v mpeg4 -tag:v DIVX -vstrict "
                "unofficial",
     .fileName = "/out/clip_(new).avi"},
    {.name = "unknown probed video bit rate emits no video bit rate",
     .picks = {{ComboBox_format, kAvi}},
     .job = {"/in/clip.avi", -1, 128000, 640, 480},
     .options = " -b:a 128k -ac 2 -c:a libmp3lame -c:v mpeg4 -tag:v DIVX -vstrict unofficial",
     .fileName = "/out/clip_(new).avi"},
    {.name = "a probed video bit rate of 0 emits no video bit rate",
     .picks = {{ComboBox_format, kAvi}},
     .job = {"/in/clip.avi", 0, 128000, 640, 480},
     .options = " -b:a 128k -ac 2 -c:a libmp3lame -c:v mpeg4 -tag:v DIVX -vstrict unofficial",
     .fileName = "/out/clip_(new).avi"},
    {.name = "a probed video bit rate under 1 kbit/s emits no video bit rate",
     .picks = {{ComboBox_format, kAvi}},
     .job = {"/in/clip.avi", 999, 128000, 640, 480},
     .options = " -b:a 128k -ac 2 -c:a libmp3lame -c:v mpeg4 -tag:v DIVX -vstrict unofficial",
     .fileName = "/out/clip_(new).avi"},
    {.name = "a probed video bit rate of 1 kbit/s is written",
     .picks = {{ComboBox_format, kAvi}},
     .job = {"/in/clip.avi", 1000, 128000, 640, 480},
     .options = " -b:v 1k -b:a 128k -ac 2 -c:a libmp3lame -c:v mpeg4 -tag:v DIVX -vstrict "
                "unofficial",
     .fileName = "/out/clip_(new).avi"},
    {.name = "a fraction of a kbit/s of the video is cut",
     .picks = {{ComboBox_format, kAvi}},
     .job = {"/in/clip.avi", 1200999, 128000, 640, 480},
     .options = " -b:v 1200k -b:a 128k -ac 2 -c:a libmp3lame -c:v mpeg4 -tag:v DIVX -vstrict "
                "unofficial",
     .fileName = "/out/clip_(new).avi"},
    {.name = "unknown probed audio bit rate gets 128",
     .picks = {{ComboBox_format, kAvi}},
     .job = {"/in/clip.avi", 1200000, -1, 640, 480},
     .options = " -b:v 1200k -b:a 128k -ac 2 -c:a libmp3lame -c:v mpeg4 -tag:v DIVX -vstrict "
                "unofficial",
     .fileName = "/out/clip_(new).avi"},
    {.name = "a probed audio bit rate of 0 is not known either",
     .picks = {{ComboBox_format, kAvi}},
     .job = {"/in/clip.avi", 1200000, 0, 640, 480},
     .options = " -b:v 1200k -b:a 128k -ac 2 -c:a libmp3lame -c:v mpeg4 -tag:v DIVX -vstrict "
                "unofficial",
     .fileName = "/out/clip_(new).avi"},
    {.name = "audio bit rate 500 is kept",
     .picks = {{ComboBox_format, kAvi}},
     .job = {"/in/clip.avi", 1200000, 500000, 640, 480},
     .options = " -b:v 1200k -b:a 500k -ac 2 -c:a libmp3lame -c:v mpeg4 -tag:v DIVX -vstrict "
                "unofficial",
     .fileName = "/out/clip_(new).avi"},
    {.name = "half a kbit/s of audio becomes 500",
     .picks = {{ComboBox_format, kAvi}},
     .job = {"/in/clip.avi", 1200000, 96500, 640, 480},
     .options = " -b:v 1200k -b:a 500k -ac 2 -c:a libmp3lame -c:v mpeg4 -tag:v DIVX -vstrict "
                "unofficial",
     .fileName = "/out/clip_(new).avi"},
    {.name = "FLV at 48000 gets 44100",
     .picks = {{ComboBox_format, kFlv}, {Audio_SampleRate, "48000"}},
     .options = " -b:v 1200k -b:a 128k -ac 2 -ar 44100",
     .fileName = "/out/clip_(new).flv"},
    {.name = "FLV keeping the original rate gets 44100",
     .picks = {{ComboBox_format, kFlv}},
     .options = " -b:v 1200k -b:a 128k -ac 2 -ar 44100",
     .fileName = "/out/clip_(new).flv"},
    {.name = "SWF keeps 22050",
     .picks = {{ComboBox_format, kSwf}, {Audio_SampleRate, "22050"}},
     .options = " -b:v 1200k -b:a 128k -ac 2 -ar 22050",
     .fileName = "/out/clip_(new).swf"},
    {.name = "3GP at qcif, bars top and bottom",
     .picks = {{ComboBox_format, k3gp}},
     .options = " -b:v 1200k -b:a 128k -b:a 12.2k -ac 1 -ar 8000 -aspect 1.22222222222222 -vf "
                "\"pad=640:524:0:22:black,scale=176:144\"",
     .fileName = "/out/clip_(new).3gp"},
    {.name = "3GP at its first size resizes",
     .picks = {{ComboBox_format, k3gp}, {cboFrameSize, "128x96 - sqcif"}},
     .options = " -b:v 1200k -b:a 128k -b:a 12.2k -ac 1 -ar 8000 -aspect 1.33333333333333 -vf "
                "\"scale=128:96\"",
     .fileName = "/out/clip_(new).3gp"},
    {.name = "DVD PAL",
     .picks = {{ComboBox_format, kDvd}, {Norm, "PAL"}},
     .options = " -b:v 1200k -b:a 128k -target pal-dvd -ac 2 -aspect 1.25 -vf "
                "\"scale=720:576,pad=720:612:0:18:black,scale=720:576\"",
     .fileName = "/out/clip_(new)_pal_dvd.mpg"},
    {.name = "DVD NTSC from HD: scaled to the norm's frame before its bars",
     .picks = {{ComboBox_format, kDvd}},
     .job = {"/in/clip.avi", 1200000, 128000, 1280, 720},
     .options = " -b:v 1200k -b:a 128k -target ntsc-dvd -ac 2 -aspect 1.5 -vf "
                "\"scale=720:480,pad=720:568:0:44:black,scale=720:480\"",
     .fileName = "/out/clip_(new)_ntsc_dvd.mpg"},
    {.name = "DVD PAL from a source at the norm's size",
     .picks = {{ComboBox_format, kDvd}, {Norm, "PAL"}},
     .job = {"/in/clip.avi", 1200000, 128000, 720, 576},
     .options = " -b:v 1200k -b:a 128k -target pal-dvd -ac 2 -aspect 1.25 -vf "
                "\"scale=720:576\"",
     .fileName = "/out/clip_(new)_pal_dvd.mpg"},
    {.name = "VCD NTSC, bars left and right in the norm frame",
     .picks = {{ComboBox_format, kVcd}},
     .options = " -b:v 1200k -b:a 128k -target ntsc-vcd -ac 2 -aspect 1.46666666666667 -vf "
                "\"scale=352:240,pad=384:240:16:0:black,scale=352:240\"",
     .fileName = "/out/clip_(new)_ntsc_vcd.mpg"},
    {.name = "DVD with Norm Auto leaves the frame to the target",
     .picks = {{ComboBox_format, kDvd}, {Norm, "Auto"}},
     .options = " -b:v 1200k -b:a 128k -target dvd -ac 2",
     .fileName = "/out/clip_(new)_auto_dvd.mpg"},
    {.name = "MPG NTSC small source without a size",
     .picks = {{ComboBox_format, kMpg}},
     .job = {"/in/clip.avi", 1200000, 128000, 320, 240},
     .options = " -b:v 1200k -b:a 128k -target ntsc-vcd -ac 2 -c:v mpeg1video -aspect "
                "1.33333333333333 -vf \"scale=320:240\"",
     .fileName = "/out/clip_(new).mpg"},
    {.name = "MPG NTSC with a size keeps the DVD target",
     .picks = {{ComboBox_format, kMpg}, {cboFrameSize, "1280x720 - hd720"}},
     .options = " -b:v 1200k -b:a 128k -target ntsc-dvd -ac 2 -c:v mpeg1video -aspect "
                "1.77777777777778 -vf \"scale=720:480,pad=960:480:120:0:black,scale=1280:720\"",
     .fileName = "/out/clip_(new).mpg"},
    {.name = "DivX with a chosen frame rate",
     .picks = {{ComboBox_format, kAvi}, {grpFrameRate, "25"}},
     .options = " -b:v 1200k -b:a 128k -ac 2 -r 25 -c:a libmp3lame -c:v mpeg4 -tag:v DIVX "
                "-vstrict unofficial",
     .fileName = "/out/clip_(new).avi"},
    {.name = "XviD",
     .picks = {{ComboBox_format, kAvi}, {Video_Encoder, "XviD"}},
     .options = " -b:v 1200k -b:a 128k -ac 2 -c:a libmp3lame -c:v libxvid",
     .fileName = "/out/clip_(new).avi"},
    {.name = "volume, channels, sample rate, frame rate and aspect as chosen",
     .picks = {{ComboBox_format, kAvi},
               {AudioVolume, "255"},
               {grpAudioChannels, "5.1 Channel Surround"},
               {Audio_SampleRate, "22050"},
               {grpFrameRate, "29.97"},
               {grpAspectRatio, "16:9"}},
     .options = " -vol 255 -b:v 1200k -b:a 128k -ac 6 -ar 22050 -r 29.97 -c:a libmp3lame -c:v "
                "mpeg4 -tag:v DIVX -vstrict unofficial -aspect 16:9",
     .fileName = "/out/clip_(new).avi"},
    {.name = "MP4 H264 on four processors",
     .picks = {{ComboBox_format, kMp4}, {Video_Encoder, "H264"}},
     .processors = 4,
     .options = " -b:v 1200k -b:a 128k -ac 2 -c:a aac -astrict experimental -c:v libx264 "
                "-threads 4",
     .fileName = "/out/clip_(new).mp4"},
    {.name = "MP4 H264 on one processor",
     .picks = {{ComboBox_format, kMp4}, {Video_Encoder, "H264"}},
     .options = " -b:v 1200k -b:a 128k -ac 2 -c:a aac -astrict experimental -c:v libx264",
     .fileName = "/out/clip_(new).mp4"},
    {.name = "MP4 takes libfaac whatever audio was chosen",
     .picks = {{ComboBox_format, kMp4}, {Audio_Encoder, "AC3"}},
     .libfaac = true,
     .options = " -b:v 1200k -b:a 128k -ac 2 -c:a libfaac -c:v mpeg4",
     .fileName = "/out/clip_(new).mp4"},
    {.name = "MOV with automatic audio takes the AAC encoder",
     .picks = {{ComboBox_format, kMov}, {Audio_Encoder, "Auto"}},
     .libfaac = true,
     .options = " -b:v 1200k -b:a 128k -ac 2 -c:a libfaac",
     .fileName = "/out/clip_(new).mov"},
    {.name = "MOV with AAC chosen keeps aac",
     .picks = {{ComboBox_format, kMov}},
     .libfaac = true,
     .options = " -b:v 1200k -b:a 128k -ac 2 -c:a aac -astrict experimental",
     .fileName = "/out/clip_(new).mov"},
    {.name = "WMV always wmv2 and wmav2",
     .picks = {{ComboBox_format, kWmv}, {Video_Encoder, "WMV3"}, {Audio_Encoder, "WMAV1"}},
     .options = " -b:v 1200k -b:a 128k -ac 2 -c:a wmav2 -c:v wmv2",
     .fileName = "/out/clip_(new).wmv"},
    {.name = "RM always rv20",
     .picks = {{ComboBox_format, kRm}, {Video_Encoder, "RV10"}},
     .options = " -b:v 1200k -b:a 128k -ac 2 -c:v rv20",
     .fileName = "/out/clip_(new)_rv20.rm"},
    {.name = "MKV without subtitles ends with -sn",
     .picks = {{ComboBox_format, kMkv}, {cboFrameSize, "1280x720 - hd720"}},
     .subtitles = false,
     .processors = 4,
     .options = " -b:v 1200k -b:a 128k -ac 2 -c:v libx264 -aspect 1.77777777777778 -vf "
                "\"pad=852:480:106:0:black,scale=1280:720\" -threads 4 -sn",
     .fileName = "/out/clip_(new).mkv"},
    {.name = "codec entries offered before any format change",
     .picks = {{Video_Encoder, "H264"}, {Audio_Encoder, "FLAC"}},
     .options = " -b:v 1200k -b:a 128k -ac 2 -c:a flac -c:v libx264",
     .fileName = "/out/clip_(new).avi"},
    {.name = "portrait source, chosen aspect replaced",
     .picks = {{ComboBox_format, kAvi}, {cboFrameSize, "640x480 - vga"}, {grpAspectRatio, "16:9"}},
     .job = {"/in/clip.avi", 1200000, 128000, 480, 640},
     .options = " -b:v 1200k -b:a 128k -ac 2 -c:a libmp3lame -c:v mpeg4 -tag:v DIVX -vstrict "
                "unofficial -aspect 1.33333333333333 -vf "
                "\"pad=852:640:186:0:black,scale=640:480\"",
     .fileName = "/out/clip_(new).avi"},
    {.name = "a half rounds to even",
     .picks = {{ComboBox_format, kAvi}, {cboFrameSize, "720x576 - PAL/SECAM"}},
     .job = {"/in/clip.avi", 1200000, 128000, 699, 578},
     .options = " -b:v 1200k -b:a 128k -ac 2 -c:a libmp3lame -c:v mpeg4 -tag:v DIVX -vstrict "
                "unofficial -aspect 1.25 -vf \"pad=720:578:10:0:black,scale=720:576\"",
     .fileName = "/out/clip_(new).avi"},
    {.name = "original folder takes the first free number",
     .picks = {{ComboBox_format, kAvi}},
     .job = {"/v/a.avi", 1200000, 128000, 640, 480},
     .destination = Destination::kOriginalImageFolders,
     .onDisk = {"/v/a_(new).avi", "/v/a_(new_1).avi"},
     .options = " -b:v 1200k -b:a 128k -ac 2 -c:a libmp3lame -c:v mpeg4 -tag:v DIVX -vstrict "
                "unofficial",
     .fileName = "/v/a_(new_2).avi",
     .folderAfter = "/out"},
    {.name = "an earlier job of the batch holds the name",
     .picks = {{ComboBox_format, kAvi}},
     .job = {"/other/clip.avi", 1200000, 128000, 640, 480},
     .onDisk = {"/out/clip_(new_1).avi"},
     .earlierInBatch = {"/out/clip_(new).avi"},
     .options = " -b:v 1200k -b:a 128k -ac 2 -c:a libmp3lame -c:v mpeg4 -tag:v DIVX -vstrict "
                "unofficial",
     .fileName = "/out/clip_(new_2).avi"},
    {.name = "another spelling of an earlier job's output",
     .picks = {{ComboBox_format, kAvi}},
     .job = {"/v/./a.mp4", 1200000, 128000, 640, 480},
     .destination = Destination::kOriginalImageFolders,
     .earlierInBatch = {"/v/a_(new).avi"},
     .options = " -b:v 1200k -b:a 128k -ac 2 -c:a libmp3lame -c:v mpeg4 -tag:v DIVX -vstrict "
                "unofficial",
     .fileName = "/v/./a_(new_1).avi",
     .folderAfter = "/out"},
    {.name = "folder with its closing slash and a dotted name",
     .picks = {{ComboBox_format, kAvi}},
     .job = {"/in/my.clip.v2.avi", 1200000, 128000, 640, 480},
     .folder = "/out/",
     .options = " -b:v 1200k -b:a 128k -ac 2 -c:a libmp3lame -c:v mpeg4 -tag:v DIVX -vstrict "
                "unofficial",
     .fileName = "/out/my.clip.v2_(new).avi"},
};

// Needs no state of its own: model, context and folder field are locals of the test body, so
// nothing carries over from one row to the next.
class BuildOutputOptionsTest : public ::testing::TestWithParam<BuildCase> {};

// Replays the row as a user would, builds once and checks the whole result. The EXPECT checks do
// not stop the test, so one run shows a wrong text and a wrong name together.
TEST_P(BuildOutputOptionsTest, GivesTheOptionTextAndOutputName) {
    const BuildCase& row = GetParam();
    OutputProfileModel choices;
    // A missing entry fails the test, but the ASSERT inside Choose returns from Choose only; the
    // later picks and the build still run, so look at the first failure. The format has to come
    // before its codecs because choosing it refills their lists and selects its own defaults.
    for (const Pick& pick : row.picks) Choose(choices, pick.list, pick.entry);
    choices.SetVbr(row.vbr);
    choices.SetTextCheck(row.subtitles);

    BuildContext context;
    context.destination = row.destination;
    context.folder = row.folder;
    context.processorCount = row.processors;
    // Exact string match against the row's list. Capturing the row by reference is fine because
    // the parameter outlives the context, which is local to this test.
    context.fileExists = [&row](const QString& name) { return row.onDisk.contains(name); };
    // Says yes to one name only, and only if the row asks for it, so a build that depended on
    // another encoder's presence would be told it is missing.
    context.hasEncoder = [&row](const QString& name) { return row.libfaac && name == "libfaac"; };
    // Has to happen before the build, which picks the first name that is neither on disk nor
    // remembered.
    for (const QString& name : row.earlierInBatch) context.RememberOutput(name);
    // A copy that the build may rewrite through the pointer, while context.folder keeps the row's
    // spelling.
    QString folderField = row.folder;

    const TOutputOptions built = BuildOutputOptions(row.job, choices, context, &folderField);

    EXPECT_EQ(built.Options, QString(row.options));
    EXPECT_EQ(built.FileName, QString(row.fileName));
    EXPECT_EQ(folderField, row.folderAfter);
    // These two are the same for every row, whatever the format or the choices, so they are
    // checked here and not kept in the table.
    EXPECT_TRUE(built.VideoHook);
    EXPECT_EQ(built.HookBitsPerPixel, 32);
}

// Makes one test for each row of the table, so a new row needs no further code. GoogleTest wants
// the names made by the last argument to be unique within the suite.
INSTANTIATE_TEST_SUITE_P(Output, BuildOutputOptionsTest, ::testing::ValuesIn(kCases), RowName());

}  // namespace
