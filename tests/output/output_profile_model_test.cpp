/*
 * Checks how the lists of OutputProfileModel react to one another: what they hold at the start,
 * what choosing a format refills, selects or locks, and what it leaves alone. The tests drive a
 * fresh model through Choose, Select and the setters, then read entries, shown text and the
 * enabled flag back through List. Choosing a format overwrites codecs, norm and frame size, so the
 * order of the calls is part of what is tested. A table at the end covers the profile of each
 * format.
 */
#include "output/output_profile_model.h"

#include <gtest/gtest.h>

#include <QStringList>

#include "choose.h"
#include "format_entries.h"
#include "support/table_rows.h"

using output::OutputList;
using output::OutputProfileModel;

namespace {

using enum OutputList;

// The full frame-size list, "Keep Original" included in the thirty. It is shared by the test of
// the starting state and the one that expects the list back after 3GP has cut it to four.
const QStringList kThirtySizes = {
    "Keep Original",      "128x96 - sqcif",     "160x120 - qqvga",    "176x144 - qcif",
    "320x200 - cga",      "320x240 - qvga",     "352x288 - cif",      "640x350 - ega",
    "640x480 - vga",      "704x576 - 4cif",     "720x480 - NTSC",     "720x576 - PAL/SECAM",
    "800x600 - svga",     "852x480 - hd480",    "1024x768 - xga",     "1280x720 - hd720",
    "1280x1024 - sxga",   "1366x768 - wxga",    "1600x1024 - wsxga",  "1600x1200 - uxga",
    "1920x1080 - hd1080", "1920x1200 - wuxga",  "2048x1536 - qxga",   "2560x1600 - woxga",
    "2560x2048 - qsxga",  "3200x2048 - wqsxga", "3840x2400 - wquxga", "5120x4096 - hsxga",
    "6400x4096 - whsxga", "7680x4800 - whuxga"};

// The starting state is not the AVI profile, although AVI is shown: the video list has five
// entries, H264 and MPEG4 among them, where the profile has three.
TEST(OutputProfileModelTest, StartsAsTheWindowIsCreated) {
    const OutputProfileModel choices;
    EXPECT_EQ(choices.List(ComboBox_format).entries,
              QStringList({kAvi, kMpg, kMp4, kWmv, kMkv, kMov, kRm, k3gp, kFlv, kSwf, kVcd, kDvd}));
    EXPECT_EQ(choices.List(ComboBox_format).selected, 0);
    EXPECT_EQ(choices.List(cboFrameSize).entries, kThirtySizes);
    EXPECT_EQ(choices.List(VideoBitrate).entries.size(), 27);
    EXPECT_EQ(choices.List(VideoBitrate).entries.last(), "50000");
    EXPECT_EQ(choices.List(Video_Encoder).entries,
              QStringList({"Auto", "DivX", "XviD", "H264", "MPEG4"}));
    EXPECT_EQ(choices.List(grpFrameRate).entries,
              QStringList({"Keep Original", "10", "12", "15", "23.97", "25", "29.97", "30"}));
    EXPECT_EQ(choices.List(grpAspectRatio).entries,
              QStringList({"Auto", "4:3", "16:9", "37:20", "47:20"}));
    EXPECT_EQ(choices.List(Norm).entries, QStringList({"Auto", "PAL", "NTSC"}));
    EXPECT_EQ(choices.List(grpAudioChannels).entries,
              QStringList({"Keep Original", "Mono", "Stereo", "5.1 Channel Surround"}));
    EXPECT_EQ(choices.List(Audio_Encoder).entries,
              QStringList({"Auto", "AAC", "AC3", "FLAC", "MP3"}));
    EXPECT_EQ(choices.List(AudioBitrate).entries.size(), 14);
    EXPECT_EQ(choices.List(AudioBitrate).entries.last(), "480");
    EXPECT_EQ(choices.List(Audio_SampleRate).entries,
              QStringList({"Keep Original", "8000", "11025", "22050", "44100", "48000"}));
    EXPECT_EQ(choices.List(AudioVolume).entries,
              QStringList({"Keep Original", "255", "225", "200", "180", "150", "100", "50", "0"}));

    // In the order of the OutputList values, since the loop below turns its counter into the enum.
    // A list added to the enum needs its text here at the same position, or the index runs past
    // the end.
    const QStringList shown = {kAvi,
                               "Keep Original",
                               "Keep Original",
                               "DivX",
                               "Keep Original",
                               "Auto",
                               "Auto",
                               "Stereo",
                               "MP3",
                               "Keep Original",
                               "Keep Original",
                               "Keep Original"};
    for (int i = 0; i < output::kOutputListCount; ++i) {
        const auto& list = choices.List(static_cast<OutputList>(i));
        EXPECT_EQ(list.Text(), shown[i]) << "list " << i;
        EXPECT_TRUE(list.enabled) << "list " << i;
    }
    EXPECT_FALSE(choices.VBR_CHECK());
    EXPECT_TRUE(choices.text_check());
}

// AVI is already shown in a new model, yet choosing it still applies its profile. Video shrinks
// from five entries to three and audio from five to two, while MP3 stays the shown text although
// its index moves from 4 to 1.
TEST(OutputProfileModelTest, ExtraCodecEntriesVanishOnceAviIsChosen) {
    OutputProfileModel choices;
    Choose(choices, ComboBox_format, kAvi);
    EXPECT_EQ(choices.List(Video_Encoder).entries, QStringList({"Auto", "DivX", "XviD"}));
    EXPECT_EQ(choices.List(Audio_Encoder).entries, QStringList({"Auto", "MP3"}));
    EXPECT_EQ(choices.List(Audio_Encoder).Text(), "MP3");
}

// Goes through DVD first because it locks the frame size and sets the norm to NTSC, the two things
// AVI has to undo.
TEST(OutputProfileModelTest, AviAfterDvdUnlocksTheSizesAndRestoresItsProfile) {
    OutputProfileModel choices;
    Choose(choices, ComboBox_format, kDvd);
    // ASSERT and not EXPECT: if DVD had not changed these two, the checks after AVI would pass
    // without proving anything.
    ASSERT_FALSE(choices.List(cboFrameSize).enabled);
    ASSERT_EQ(choices.List(Norm).Text(), "NTSC");

    Choose(choices, ComboBox_format, kAvi);
    EXPECT_TRUE(choices.List(cboFrameSize).enabled);
    EXPECT_EQ(choices.List(cboFrameSize).Text(), "Keep Original");
    EXPECT_EQ(choices.List(Video_Encoder).entries, QStringList({"Auto", "DivX", "XviD"}));
    EXPECT_EQ(choices.List(Video_Encoder).Text(), "DivX");
    EXPECT_EQ(choices.List(Norm).Text(), "Auto");
}

TEST(OutputProfileModelTest, ThreeGpOffersFourSizesWithQcif) {
    OutputProfileModel choices;
    // A size that 3GP does not offer, so the old choice cannot survive and qcif has to come from
    // the profile.
    Choose(choices, cboFrameSize, "1280x720 - hd720");
    Choose(choices, ComboBox_format, k3gp);
    EXPECT_EQ(choices.List(cboFrameSize).entries,
              QStringList({"128x96 - sqcif", "176x144 - qcif", "352x288 - cif", "704x576 - 4cif"}));
    EXPECT_EQ(choices.List(cboFrameSize).Text(), "176x144 - qcif");
    EXPECT_TRUE(choices.List(cboFrameSize).enabled);

    // Any later format brings all thirty sizes back.
    Choose(choices, ComboBox_format, kFlv);
    EXPECT_EQ(choices.List(cboFrameSize).entries, kThirtySizes);
}

// MP4 comes second on purpose: the norm is NTSC by then, so "Auto" shows that MP4 sets it and does
// not merely leave the starting value.
TEST(OutputProfileModelTest, MpgChoosesNtscWhileMp4ChoosesAuto) {
    OutputProfileModel choices;
    Choose(choices, ComboBox_format, kMpg);
    EXPECT_EQ(choices.List(Norm).Text(), "NTSC");
    Choose(choices, ComboBox_format, kMp4);
    EXPECT_EQ(choices.List(Norm).Text(), "Auto");
}

// The profile is applied when the format changes, not whenever it is picked. Choosing MP4 twice
// keeps vga and H264; going to AVI and back applies the profile again and drops both.
TEST(OutputProfileModelTest, PickingTheShownFormatAgainKeepsItsChoicesAndAnotherResetsThem) {
    OutputProfileModel choices;
    Choose(choices, ComboBox_format, kMp4);
    Choose(choices, cboFrameSize, "640x480 - vga");
    Choose(choices, Video_Encoder, "H264");
    Choose(choices, ComboBox_format, kMp4);
    EXPECT_EQ(choices.List(cboFrameSize).Text(), "640x480 - vga");
    EXPECT_EQ(choices.List(Video_Encoder).Text(), "H264");
    Choose(choices, ComboBox_format, kAvi);
    Choose(choices, ComboBox_format, kMp4);
    EXPECT_EQ(choices.List(cboFrameSize).Text(), "Keep Original");
    EXPECT_NE(choices.List(Video_Encoder).Text(), "H264");
}

// The seven choices all differ from the starting texts, so a format change that reset one of them
// would show.
TEST(OutputProfileModelTest, FormatChangeLeavesTheOtherListsAlone) {
    OutputProfileModel choices;
    Choose(choices, VideoBitrate, "900");
    Choose(choices, grpFrameRate, "25");
    Choose(choices, grpAspectRatio, "16:9");
    Choose(choices, grpAudioChannels, "Mono");
    Choose(choices, AudioBitrate, "192");
    Choose(choices, Audio_SampleRate, "22050");
    Choose(choices, AudioVolume, "50");
    Choose(choices, ComboBox_format, kWmv);
    EXPECT_EQ(choices.List(VideoBitrate).Text(), "900");
    EXPECT_EQ(choices.List(grpFrameRate).Text(), "25");
    EXPECT_EQ(choices.List(grpAspectRatio).Text(), "16:9");
    EXPECT_EQ(choices.List(grpAudioChannels).Text(), "Mono");
    EXPECT_EQ(choices.List(AudioBitrate).Text(), "192");
    EXPECT_EQ(choices.List(Audio_SampleRate).Text(), "22050");
    EXPECT_EQ(choices.List(AudioVolume).Text(), "50");
}

TEST(OutputProfileModelTest, IndexesOutsideAListAreIgnored) {
    OutputProfileModel choices;
    // The format list has twelve entries, so 11 is the last valid index and 12 the first one
    // outside.
    choices.Select(ComboBox_format, 12);
    // -1 is also what indexOf gives for an entry that is not there.
    choices.Select(AudioVolume, -1);
    EXPECT_EQ(choices.List(ComboBox_format).Text(), kAvi);
    EXPECT_EQ(choices.List(Video_Encoder).entries.size(), 5);  // no profile applied
    EXPECT_EQ(choices.List(AudioVolume).Text(), "Keep Original");
}

TEST(OutputProfileModelTest, VbrLocksTheVideoBitRate) {
    OutputProfileModel choices;
    choices.SetVbr(true);
    EXPECT_TRUE(choices.VBR_CHECK());
    EXPECT_FALSE(choices.List(VideoBitrate).enabled);
    choices.SetVbr(false);
    EXPECT_TRUE(choices.List(VideoBitrate).enabled);
}

// Three locks overlap here: VCD's on the frame size, VBR's on the video bit rate and the general
// one. Lifting the general lock also lifts VCD's, but VBR's stays because it follows the check box
// and not the format.
TEST(OutputProfileModelTest, ActivationUnlocksEveryListButKeepsVbrsLock) {
    OutputProfileModel choices;
    Choose(choices, ComboBox_format, kVcd);
    choices.SetVbr(true);
    choices.DisableAllLists();
    for (int i = 0; i < output::kOutputListCount; ++i) {
        EXPECT_FALSE(choices.List(static_cast<OutputList>(i)).enabled) << "list " << i;
    }

    choices.EnableAllLists();
    EXPECT_TRUE(choices.List(cboFrameSize).enabled);  // even though VCD had locked it
    EXPECT_FALSE(choices.List(VideoBitrate).enabled);
    EXPECT_TRUE(choices.List(ComboBox_format).enabled);
    EXPECT_TRUE(choices.List(AudioVolume).enabled);
}

// What each format puts into the codec lists, the norm and the frame-size list.
struct ProfileCase {
    const char* name;
    const char* format;
    QStringList video;
    // The entry selected after the format was chosen, which has to be one of `video`. It is not
    // simply the first one: AVI shows "DivX", while MOV shows "Auto".
    const char* videoShown;
    QStringList audio;
    const char* audioShown;
    // "NTSC" for MPG, VCD and DVD, "Auto" for the others.
    const char* norm;
    // False for VCD and DVD, the two formats that lock the frame size.
    bool sizesEnabled;
};

// One row per entry of the format list, in the same order. A new format needs a row here as well
// as its place in the test of the starting state.
const ProfileCase kProfiles[] = {
    {"AVI", kAvi, {"Auto", "DivX", "XviD"}, "DivX", {"Auto", "MP3"}, "MP3", "Auto", true},
    {"MPG",
     kMpg,
     {"Auto", "MPEG1VIDEO", "MPEG2VIDEO"},
     "MPEG1VIDEO",
     {"Auto"},
     "Auto",
     "NTSC",
     true},
    {"MP4",
     kMp4,
     {"Auto", "MPEG4", "H264"},
     "MPEG4",
     {"Auto", "AAC", "AC3", "MP3"},
     "AAC",
     "Auto",
     true},
    {"WMV",
     kWmv,
     {"Auto", "WMV1", "WMV2", "WMV3"},
     "WMV2",
     {"Auto", "WMAV1", "WMAV2"},
     "WMAV2",
     "Auto",
     true},
    {"MKV", kMkv, {"Auto", "AVC1"}, "AVC1", {"Auto"}, "Auto", "Auto", true},
    {"MOV", kMov, {"Auto", "MPEG4"}, "Auto", {"Auto", "AAC", "AC3", "MP3"}, "AAC", "Auto", true},
    {"RM", kRm, {"Auto", "RV10", "RV20"}, "Auto", {"Auto"}, "Auto", "Auto", true},
    {"3GP", k3gp, {"Auto", "H263"}, "Auto", {"Auto"}, "Auto", "Auto", true},
    {"FLV", kFlv, {"Auto", "FLV"}, "Auto", {"Auto", "AAC", "MP3"}, "Auto", "Auto", true},
    {"SWF", kSwf, {"Auto", "FLV"}, "Auto", {"Auto", "MP3"}, "Auto", "Auto", true},
    {"VCD",
     kVcd,
     {"Auto", "MPEG1VIDEO", "MPEG2VIDEO"},
     "Auto",
     {"Auto", "MP2"},
     "Auto",
     "NTSC",
     false},
    {"DVD",
     kDvd,
     {"Auto", "MPEG1VIDEO", "MPEG2VIDEO"},
     "Auto",
     {"Auto", "AC3", "MP2", "MP3"},
     "Auto",
     "NTSC",
     false},
};

class FormatProfileTest : public ::testing::TestWithParam<ProfileCase> {};

// Applies one format to a new model and compares what the profile controls.
TEST_P(FormatProfileTest, FillsTheCodecListsAndNorm) {
    const ProfileCase& row = GetParam();
    OutputProfileModel choices;
    // No row expects PAL, so a matching norm proves that the format wrote it. Without this step
    // the "Auto" rows would pass on the starting value.
    Choose(choices, Norm, "PAL");
    Choose(choices, ComboBox_format, row.format);
    EXPECT_EQ(choices.List(Video_Encoder).entries, row.video);
    EXPECT_EQ(choices.List(Video_Encoder).Text(), row.videoShown);
    EXPECT_EQ(choices.List(Audio_Encoder).entries, row.audio);
    EXPECT_EQ(choices.List(Audio_Encoder).Text(), row.audioShown);
    EXPECT_EQ(choices.List(Norm).Text(), row.norm);
    EXPECT_EQ(choices.List(cboFrameSize).enabled, row.sizesEnabled);
}

INSTANTIATE_TEST_SUITE_P(Output, FormatProfileTest, ::testing::ValuesIn(kProfiles), RowName());

}  // namespace
