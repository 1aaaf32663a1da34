/*
 * Checks how the output section of a project file names formats, codecs, sizes and rates, and that
 * those names lead back to the entries the window shows. The first tests walk through the lists
 * and convert entries to values and back. The table tests then send whole documents through
 * LoadProject, and the accepted output rows go on through ApplyProject into a model. SaveProject
 * is checked on the raw JSON, without the loader in between. Refused documents must give their
 * exact message and leave the caller's project as it was. The closing tests cover the words that
 * belong to one version only.
 */
#include "project/output_keys.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <string>

#include "output/format_profiles.h"
#include "output/output_profile_model.h"
#include "project/project.h"
#include "support/table_rows.h"

// The output section of version 2: stable keys and values for every choice of the window.
namespace {

using output::OutputList;

// Every entry each list can show: as the window opens and after each format's profile.
QList<QStringList> EntriesOf(OutputList list) {
    // The result holds 13 lists: the one before a format is chosen, then one for each of the 12
    // formats. Many entries come back repeatedly, so callers have to merge them before counting.
    QList<QStringList> all{output::InitialEntries(list)};
    // 12 matches the number of words expected in EveryFormatHasAShortWord. A format added at the
    // end would not be visited here until this bound grows with it.
    for (int format = 0; format < 12; ++format) {
        // A new model for each format keeps choices made under the previous one from affecting the
        // entries.
        output::OutputProfileModel model;
        model.SelectFormat(format);
        all.append(model.List(list).entries);
    }
    return all;
}

// Both directions are tested: list to key and back through FindOutputKey, then entry to id and
// back through EntryOfId. One without the other would let a file be written that can't be read
// again.
TEST(OutputKeysTest, EveryEntryOfEveryListHasItsOwnValue) {
    QSet<QString> keys;
    for (int i = 0; i < output::kOutputListCount; ++i) {
        // The cast relies on the enumerators running from 0 to kOutputListCount - 1 without gaps.
        const auto list = static_cast<OutputList>(i);
        // One test covers all lists, so the trace adds the key of the current list to a failure.
        SCOPED_TRACE(project::OutputKey(list).toStdString());
        // This has to come before the insert below, after which the set would contain the key in
        // every case.
        EXPECT_FALSE(keys.contains(project::OutputKey(list)));
        keys.insert(project::OutputKey(list));
        EXPECT_EQ(project::FindOutputKey(project::OutputKey(list)), list);
        // A set, so that an entry offered by several formats counts once and the size comparison
        // at the end is between distinct texts.
        QSet<QString> entries;
        for (const QStringList& shown : EntriesOf(list))
            for (const QString& entry : shown) entries.insert(entry);
        QSet<QString> ids;
        for (const QString& entry : entries) {
            // An undefined value means that the entry has no id. The ASSERT then leaves the whole
            // test, so later lists are not examined in that run.
            const QJsonValue id = project::IdOfEntry(list, entry);
            ASSERT_FALSE(id.isUndefined()) << entry.toStdString();
            EXPECT_EQ(project::EntryOfId(list, id), entry);
            // Ids can be numbers or strings; ShownId turns both into text so that they fit one
            // set. Two entries with the same id would leave this set smaller than `entries`.
            ids.insert(project::ShownId(id));
        }
        EXPECT_EQ(ids.size(), entries.size()) << "one value an entry";
    }
}

TEST(OutputKeysTest, EveryFormatHasAShortWord) {
    const output::OutputProfileModel model;
    QStringList ids;
    // The words are collected in list order and compared in that order, so two swapped words fail
    // as well as a wrong one. An id that is not a string becomes an empty string through
    // toString() and fails too.
    for (const QString& entry : model.List(OutputList::ComboBox_format).entries)
        ids.append(project::IdOfEntry(OutputList::ComboBox_format, entry).toString());
    EXPECT_EQ(ids, QStringList({"avi", "mpg", "mp4", "wmv", "mkv", "mov", "rm", "3gp", "flv", "swf",
                                "vcd", "dvd"}));
}

// One accepted output section and the state of the model it must lead to. Rows that leave out the
// last two fields expect VBR off and subtitles on, which is what a file without those names has to
// give.
struct LoadRow {
    const char* name;
    const char* output;  // the output section of a version 2 file
    // Only the lists named here are compared; a row says nothing about the others.
    std::vector<std::pair<OutputList, const char*>> shown;  // lists and the entries they show
    bool vbr = false;
    bool subtitles = true;
};

class OutputLoadTest : public ::testing::TestWithParam<LoadRow> {};

// Runs both stages of opening a project: LoadProject turns the text into a Project, and
// ApplyProject moves that into the model whose lists are then compared.
TEST_P(OutputLoadTest, ChoosesTheEntries) {
    const LoadRow& row = GetParam();
    project::Project project;
    QString error;
    // The row's object is placed inside a complete document: {"format": "mpg"} becomes {"version":
    // 2, "output": {"format": "mpg"}}.
    ASSERT_TRUE(project::LoadProject(QByteArray(R"({"version": 2, "output": )") + row.output + "}",
                                     project, error))
        << error.toStdString();
    layers::LayerList list;
    effects::TEffectSettings effects;
    output::OutputProfileModel model;
    // The model changes only in this step, so a failure ends the test instead of comparing lists
    // that were not filled from the file.
    ASSERT_TRUE(project::ApplyProject(project, list, effects, model, error)) << error.toStdString();
    for (const auto& [which, entry] : row.shown)
        EXPECT_EQ(model.List(which).Text(), entry) << project::OutputKey(which).toStdString();
    EXPECT_EQ(model.VBR_CHECK(), row.vbr);
    EXPECT_EQ(model.text_check(), row.subtitles);
}

// The expected texts show the translation: "1280x720" selects "1280x720 - hd720", "5.1" selects
// "5.1 Channel Surround", and the number 23.97 selects the text "23.97". The first row names just
// a format, so its MPEG1VIDEO and NTSC have to come from the format's profile.
const LoadRow kLoads[] = {
    {"format only takes its profile",
     R"({"format": "mpg"})",
     {{OutputList::ComboBox_format, "MPG (*.mpg) Moving Pictures Experts Group"},
      {OutputList::Video_Encoder, "MPEG1VIDEO"},
      {OutputList::Norm, "NTSC"}}},
    {"numbers for bit rates and rates",
     R"({"format": "mp4", "videoBitrate": 2000, "audioBitrate": 128, "frameRate": 23.97,
         "sampleRate": 44100, "volume": 0})",
     {{OutputList::VideoBitrate, "2000"},
      {OutputList::AudioBitrate, "128"},
      {OutputList::grpFrameRate, "23.97"},
      {OutputList::Audio_SampleRate, "44100"},
      {OutputList::AudioVolume, "0"}}},
    {"keep for Keep Original",
     R"({"videoBitrate": "keep", "audioBitrate": "keep", "size": "keep", "frameRate": "keep",
         "sampleRate": "keep", "volume": "keep", "channels": "keep"})",
     {{OutputList::VideoBitrate, "Keep Original"},
      {OutputList::cboFrameSize, "Keep Original"},
      {OutputList::grpAudioChannels, "Keep Original"},
      {OutputList::AudioVolume, "Keep Original"}}},
    {"words for the other lists",
     R"({"format": "mp4", "videoCodec": "h264", "audioCodec": "ac3", "size": "1280x720",
         "aspect": "16:9", "norm": "pal", "channels": "5.1"})",
     {{OutputList::Video_Encoder, "H264"},
      {OutputList::Audio_Encoder, "AC3"},
      {OutputList::cboFrameSize, "1280x720 - hd720"},
      {OutputList::grpAspectRatio, "16:9"},
      {OutputList::Norm, "PAL"},
      {OutputList::grpAudioChannels, "5.1 Channel Surround"}}},
    {"the sizes of 3GP",
     R"({"format": "3gp", "size": "128x96"})",
     {{OutputList::cboFrameSize, "128x96 - sqcif"}}},
    {"VBR and no subtitles",
     R"({"format": "dvd", "vbr": true, "subtitles": false})",
     {{OutputList::VideoBitrate, "Keep Original"}},
     true,
     false},
    {"codecs of a window no format was chosen in",
     R"({"videoCodec": "xvid", "audioCodec": "flac"})",
     {{OutputList::Video_Encoder, "XviD"}, {OutputList::Audio_Encoder, "FLAC"}}},
};

INSTANTIATE_TEST_SUITE_P(Project, OutputLoadTest, ::testing::ValuesIn(kLoads), RowName());

// Reads the saved bytes back as plain JSON and not with LoadProject, which could accept a wrong
// name that SaveProject had written.
TEST(OutputKeysTest, SavedFilesUseOnlyTheStableWords) {
    layers::LayerList list;
    auto shape = std::make_unique<layers::TSignLayer>(layers::kShapeEllipse);
    // Coordinates are fixed point with 65536 for one unit, so these are the corners (0, 0) and (1,
    // 1). An ellipse takes exactly two.
    shape->Settings.Points = {{0, 0}, {65536, 65536}};
    list.Insert(0, std::move(shape));
    output::OutputProfileModel model;
    // The format has to be selected first: it decides which entries the lists hold, and the
    // indexes below count within those lists.
    model.SelectFormat(output::kMp4);
    model.Select(OutputList::cboFrameSize, 15);  // 1280x720 - hd720
    model.Select(OutputList::grpFrameRate, 4);   // 23.97
    const QByteArray saved = project::SaveProject(list, {}, model);
    const QJsonObject root = QJsonDocument::fromJson(saved).object();
    EXPECT_EQ(root["version"].toInt(), 2);
    const QJsonObject out = root["output"].toObject();
    // QJsonObject::keys() returns sorted names, hence the alphabetical order. All 14 must be
    // present although the test chose only three of them.
    EXPECT_EQ(out.keys(), QStringList({"aspect", "audioBitrate", "audioCodec", "channels", "format",
                                       "frameRate", "norm", "sampleRate", "size", "subtitles",
                                       "vbr", "videoBitrate", "videoCodec", "volume"}));
    EXPECT_EQ(out["format"].toString(), "mp4");
    EXPECT_EQ(out["size"].toString(), "1280x720");
    EXPECT_EQ(out["frameRate"].toDouble(), 23.97);
    EXPECT_TRUE(saved.contains("\"frameRate\": 23.97,")) << saved.toStdString();
    // The codecs were not selected above; they are what the model holds after SelectFormat.
    EXPECT_EQ(out["videoCodec"].toString(), "mpeg4");
    EXPECT_EQ(out["audioCodec"].toString(), "aac");
    EXPECT_EQ(out["videoBitrate"].toString(), "keep");
    EXPECT_EQ(out["channels"].toString(), "stereo");
    EXPECT_EQ(out["norm"].toString(), "auto");
    // Shapes are shapes in the file, whatever the code calls them.
    EXPECT_EQ(root["layers"].toArray()[0].toObject()["kind"].toString(), "shape");
    // Lower case first, so that the class name's "Sign" is found in any spelling. A future name
    // containing these four letters would fail here as well.
    EXPECT_FALSE(saved.toLower().contains("sign")) << saved.toStdString();
}

struct BadOutput {
    const char* name;
    std::string json;
    std::string message;
};

class BadVersionTwoTest : public ::testing::TestWithParam<BadOutput> {};

// Compares the whole message, including the choices it lists, so a new entry in one of those lists
// also changes rows below.
TEST_P(BadVersionTwoTest, IsRefusedWithItsReason) {
    const BadOutput& row = GetParam();
    project::Project project;
    project.Effects.Noise = 3;  // must survive a failed load
    QString error;
    EXPECT_FALSE(project::LoadProject(QByteArray::fromStdString(row.json), project, error));
    EXPECT_EQ(error.toStdString(), row.message);
    EXPECT_EQ(project.Effects.Noise, 3);
}

// Works by joining adjacent literals, so the argument must be a string literal and not a
// std::string. V2(R"({"format": 4})") gives {"version": 2, "output": {"format": 4}}.
#define V2(output) R"({"version": 2, "output": )" output "}"

// Two refusals are kept apart: "opus" is unknown as a codec, while "divx" is known but not offered
// for mp4. Quotes in a message show the JSON type: the number 128 is an entry, the string "128" is
// not. The first row also has an unknown "timeline", yet the version must be what is reported.
const BadOutput kBadFiles[] = {
    // The version.
    {"newer version", R"({"version": 3, "layers": [], "timeline": {}})",
     "version: 3 is newer than this program reads (up to 2); open the file with a newer version "
     "of the program"},
    {"version zero", R"({"version": 0})", "version: 0 is outside 1..2"},
    {"version as a string", R"({"version": "2"})", "version: expected an integer, got a string"},
    {"version fraction", R"({"version": 1.5})", "version: expected an integer, got 1.5"},

    // Names and kinds of values.
    {"a window name in version 2",
     V2(R"({"ComboBox_format": "MP4  (*.mp4) Optimized for portable device"})"),
     R"(unknown name "ComboBox_format" in output)"},
    {"unknown format", V2(R"({"format": "xyz"})"),
     R"(output.format: unknown format "xyz"; expected one of "avi", "mpg", "mp4", "wmv", )"
     R"("mkv", "mov", "rm", "3gp", "flv", "swf", "vcd", "dvd")"},
    {"format by its shown text", V2(R"({"format": "MP4  (*.mp4) Optimized for portable device"})"),
     R"(output.format: unknown format "MP4  (*.mp4) Optimized for portable device"; expected )"
     R"(one of "avi", "mpg", "mp4", "wmv", "mkv", "mov", "rm", "3gp", "flv", "swf", "vcd", "dvd")"},
    {"format a number", V2(R"({"format": 4})"), "output.format: expected a string, got a number"},
    {"bit rate a boolean", V2(R"({"videoBitrate": true})"),
     R"(output.videoBitrate: expected a number or "keep", got a boolean)"},
    {"vbr a string", V2(R"({"vbr": "yes"})"), "output.vbr: expected a boolean, got a string"},
    {"subtitles a number", V2(R"({"subtitles": 1})"),
     "output.subtitles: expected a boolean, got a number"},

    // Values the lists do not hold.
    {"bit rate not in the list", V2(R"({"audioBitrate": 100})"),
     R"(output.audioBitrate: unknown audio bit rate 100; expected one of "keep", 16, 32, 64, 80, )"
     "96, 128, 160, 192, 256, 320, 360, 400, 480"},
    {"bit rate as a string", V2(R"({"audioBitrate": "128"})"),
     R"(output.audioBitrate: unknown audio bit rate "128"; expected one of "keep", 16, 32, 64, )"
     "80, 96, 128, 160, 192, 256, 320, 360, 400, 480"},
    {"frame rate not in the list", V2(R"({"frameRate": 24})"),
     R"(output.frameRate: unknown frame rate 24; expected one of "keep", 10, 12, 15, 23.97, 25, )"
     "29.97, 30"},
    {"unknown codec", V2(R"({"format": "mp4", "audioCodec": "opus"})"),
     R"(output.audioCodec: unknown audio codec "opus"; expected one of "auto", "aac", "ac3", )"
     R"("mp3")"},
    {"codec not offered for the format", V2(R"({"format": "mp4", "videoCodec": "divx"})"),
     R"(output.videoCodec: "divx" is not offered for format "mp4"; expected one of "auto", )"
     R"("mpeg4", "h264")"},
    {"codec not offered without a format", V2(R"({"audioCodec": "mp2"})"),
     R"(output.audioCodec: "mp2" is not offered without a format; expected one of "auto", )"
     R"("aac", "ac3", "flac", "mp3")"},
    {"size not offered for 3GP", V2(R"({"format": "3gp", "size": "keep"})"),
     R"(output.size: "keep" is not offered for format "3gp"; expected one of "128x96", )"
     R"("176x144", "352x288", "704x576")"},
    {"size set by the disc", V2(R"({"format": "vcd", "size": "keep"})"),
     R"(output.size: can not be set for format "vcd", which sets it itself)"},
    {"bit rate locked by VBR", V2(R"({"vbr": true, "videoBitrate": 1200})"),
     "output.videoBitrate: can not be set while vbr is true"},
    {"channels by the shown text", V2(R"({"channels": "Stereo"})"),
     R"(output.channels: unknown channel layout "Stereo"; expected one of "keep", "mono", )"
     R"("stereo", "5.1")"},

    // Blend modes are words of their own in version 2.
    {"blend mode by the shown text",
     R"({"version": 2, "layers": [{"kind": "image", "Picture": "a.png", "BlendMode": "Linear Dodge"}]})",
     R"(layers[0].BlendMode: "Linear Dodge" is not one of "normal", "linear-dodge", )"
     R"("linear-burn", "multiply", "screen", "lighten", "darken", "exclusion", "difference")"},
};

#undef V2

INSTANTIATE_TEST_SUITE_P(Project, BadVersionTwoTest, ::testing::ValuesIn(kBadFiles), RowName());

// `value` is JSON text, so words carry their own quotes and a number has none. `mode` is the
// position in the list of blend modes, from 0 for normal to 8 for difference.
struct BlendRow {
    const char* name;
    int version;
    const char* value;
    int32_t mode;
};

class BlendWordsTest : public ::testing::TestWithParam<BlendRow> {};

TEST_P(BlendWordsTest, EachVersionReadsItsOwnWords) {
    const BlendRow& row = GetParam();
    project::Project project;
    QString error;
    // Each arg() call fills the lowest placeholder left, so the version has to be passed before
    // the value.
    ASSERT_TRUE(project::LoadProject(
        QStringLiteral(R"({"version": %1, "layers": [{"kind": "image", "Picture": "a.png",
                           "BlendMode": %2}]})")
            .arg(row.version)
            .arg(QLatin1String(row.value))
            .toUtf8(),
        project, error))
        << error.toStdString();
    // std::get throws if the layer was read as another kind, which GoogleTest reports as a
    // failure.
    EXPECT_EQ(std::get<project::ImageLayerSpec>(project.Layers[0]).Settings.BlendMode, row.mode);
}

// Version 2 still takes plain numbers: 4 stays 4, the position of "screen". "Linear Burn" is a
// version 1 spelling and gives 2, the position "linear-burn" has in version 2.
const BlendRow kBlendWords[] = {
    {"v2 normal", 2, R"("normal")", 0},
    {"v2 linear dodge", 2, R"("linear-dodge")", 1},
    {"v2 difference", 2, R"("difference")", 8},
    {"v2 number", 2, "4", 4},
    {"v1 named explicitly", 1, R"("Linear Burn")", 2},
};

INSTANTIATE_TEST_SUITE_P(Project, BlendWordsTest, ::testing::ValuesIn(kBlendWords), RowName());

TEST(OutputKeysTest, VersionOneNamedExplicitlyReadsTheWindowsNames) {
    project::Project project;
    QString error;
    ASSERT_TRUE(project::LoadProject(
        R"({"version": 1, "output": {"ComboBox_format": "MKV  (*.mkv) Matroska video"}})", project,
        error))
        << error.toStdString();
    // The loaded project keeps the format as the window's full text, neither as an index nor as a
    // short word.
    EXPECT_EQ(project.Output.Format, QString("MKV  (*.mkv) Matroska video"));
}

}  // namespace
