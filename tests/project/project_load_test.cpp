/*
 * Tests how JSON text becomes a project value and how that value is put into a layer list, effect
 * settings and an output model. Many cases take two steps, where Load parses the text and Apply
 * writes the project into a Job. Others stop after Load and look at the parsed specs. Two
 * table-driven suites cover the alignment flags and the ways to write a colour. The closing tests
 * read the example watermark from disk and draw its layer, to check the fade and the place on the
 * frame.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>

#include "project/project.h"
#include "support/table_rows.h"
#include "text_settings_expect.h"

namespace {

using layers::TMyTEXT_LAYER;
using layers::TTextLayer;
using output::OutputList;

// The format's list text, with two spaces after MP4; the loaded choice is compared with it
// exactly. Not to be confused with output::kMp4, which is the format's index in the model.
const char* const kMp4 = "MP4  (*.mp4) Optimized for portable device";

// Uses EXPECT because ASSERT only works in functions that return void. After a failed load the
// test therefore goes on with whatever the project holds, so callers assert the number of layers
// before they index into them.
project::Project Load(const QByteArray& json) {
    project::Project project;
    QString error;
    EXPECT_TRUE(project::LoadProject(json, project, error)) << error.toStdString();
    return project;
}

// The job the project describes, made in a fresh program state.
struct Job {
    layers::LayerList layerList;
    effects::TEffectSettings effects;
    output::OutputProfileModel model;
};

// A failed ASSERT leaves only this function, not the test that called it. Tests check the layer
// count next, before they reach into the list.
void Apply(const project::Project& project, Job& job) {
    QString error;
    ASSERT_TRUE(project::ApplyProject(project, job.layerList, job.effects, job.model, error))
        << error.toStdString();
}

// A layer of another kind throws, which fails the test.
const project::TextLayerSpec& TextSpec(const project::LayerSpec& layer) {
    return std::get<project::TextLayerSpec>(layer);
}

// The static_cast checks nothing at run time, so the kind is compared first and a wrong layer is
// reported here.
const TTextLayer& TextAt(const layers::LayerList& list, int index) {
    EXPECT_EQ(list.At(index).Kind, layers::TLayer::kText);
    return static_cast<const TTextLayer&>(list.At(index));
}

// The keys stand out of time order (2000000, 0, 1000000) so that sorting can be seen, and each
// names only a few fields so that the rest must come from the layer. VBR_CHECK and
// grpAudioChannels are not given, which lets the test see what they are when the file is silent.
const QByteArray kFullFile = R"({
  "layers": [
    {
      "kind": "text",
      "Lines": ["Sample", "second line"],
      "X": 62.5, "Y": 88, "Opacity": 200, "Color": "#FFFFFF", "FontName": "DejaVu Sans",
      "FontSize": 32, "Bold": true, "AlignCenter": true, "Shadow": true,
      "ShadowColor": 0, "ShadowOffset": -3, "Rotation": 15, "LineSpacing": 4,
      "Keys": [
        {"KeyTime": 2000000, "Opacity": 200, "X": 70},
        {"KeyTime": 0, "Opacity": 0},
        {"KeyTime": 1000000, "Opacity": 100, "Rotation": 45}
      ]
    },
    {"kind": "text", "Enabled": false, "Lines": ["under"], "Tile": true, "TileGap": 20}
  ],
  "effects": {"Brightness": -40, "Mosaic": 8, "OldFilm": 3, "MirrorVertical": 1},
  "output": {
    "ComboBox_format": "MP4  (*.mp4) Optimized for portable device",
    "Video_Encoder": "H264",
    "VideoBitrate": "2000",
    "Norm": "PAL",
    "Audio_Encoder": "AC3",
    "AudioBitrate": "192",
    "cboFrameSize": "1280x720 - hd720",
    "text_check": false
  }
})";

TEST(ProjectLoadTest, FullFileBuildsTheJob) {
    Job job;
    Apply(Load(kFullFile), job);

    ASSERT_EQ(job.layerList.Count(), 2);
    const TTextLayer& top = TextAt(job.layerList, 0);
    EXPECT_EQ(top.Lines, QStringList({"Sample", "second line"}));
    EXPECT_TRUE(top.Enabled);
    EXPECT_EQ(top.Settings.X, 62.5);
    EXPECT_EQ(top.Settings.Y, 88);
    EXPECT_EQ(top.Settings.Opacity, 200);
    // White is the same value with red and blue swapped, so this line can't show the byte order;
    // ColourTest does that.
    EXPECT_EQ(top.Settings.Color, 0x00FFFFFFu);
    EXPECT_EQ(top.Settings.FontName, "DejaVu Sans");
    EXPECT_EQ(top.Settings.FontSize, 32);
    EXPECT_TRUE(top.Settings.Bold);
    // The file never mentions AlignLeft. It is on in a new layer, so giving AlignCenter must have
    // switched it off.
    EXPECT_FALSE(top.Settings.AlignLeft);
    EXPECT_TRUE(top.Settings.AlignCenter);
    EXPECT_FALSE(top.Settings.AlignRight);
    EXPECT_TRUE(top.Settings.Shadow);
    EXPECT_EQ(top.Settings.ShadowColor, 0u);
    EXPECT_EQ(top.Settings.ShadowOffset, -3);
    EXPECT_EQ(top.Settings.Rotation, 15);
    EXPECT_EQ(top.Settings.LineSpacing, 4);

    // Sorted by time; each key is the layer's settings with its own fields over them.
    ASSERT_EQ(top.Keys.size(), 3u);
    EXPECT_EQ(top.Keys[0]->KeyTime, 0);
    EXPECT_EQ(top.Keys[0]->Opacity, 0);
    // This key names no Rotation, so it has the layer's 15. The key at 1000000 brings its own 45
    // but takes X from the layer, 62.5.
    EXPECT_EQ(top.Keys[0]->Rotation, 15);
    EXPECT_EQ(top.Keys[1]->KeyTime, 1000000);
    EXPECT_EQ(top.Keys[1]->Opacity, 100);
    EXPECT_EQ(top.Keys[1]->Rotation, 45);
    EXPECT_EQ(top.Keys[1]->X, 62.5);
    EXPECT_EQ(top.Keys[2]->KeyTime, 2000000);
    EXPECT_EQ(top.Keys[2]->X, 70);
    EXPECT_EQ(top.Keys[2]->FontName, "DejaVu Sans");
    EXPECT_TRUE(top.Keys[2]->AlignCenter);
    // LastKey is a plain pointer to a key that Keys owns. It must follow the sorted order: the key
    // at 2000000 is first in the file but last here.
    EXPECT_EQ(top.LastKey, top.Keys.back().get());

    const TTextLayer& under = TextAt(job.layerList, 1);
    EXPECT_FALSE(under.Enabled);
    EXPECT_EQ(under.Lines, QStringList({"under"}));
    EXPECT_TRUE(under.Settings.Tile);
    EXPECT_EQ(under.Settings.TileGap, 20);
    EXPECT_TRUE(under.Keys.empty());
    EXPECT_EQ(under.LastKey, nullptr);

    // Comparing the whole struct also catches an effect that changed without being named in the
    // file.
    effects::TEffectSettings expected;
    expected.Brightness = -40;
    expected.Mosaic = 8;
    expected.OldFilm = 3;
    expected.MirrorVertical = 1;
    EXPECT_EQ(job.effects, expected);

    const output::OutputProfileModel& model = job.model;
    EXPECT_EQ(model.List(OutputList::ComboBox_format).selected, output::kMp4);
    // Choosing a format refills the codec lists from its profile, so the entries are checked along
    // with the choice. The right text over the wrong list would otherwise pass.
    EXPECT_EQ(model.List(OutputList::Video_Encoder).entries,
              QStringList({"Auto", "MPEG4", "H264"}));
    EXPECT_EQ(model.List(OutputList::Video_Encoder).Text(), "H264");
    EXPECT_EQ(model.List(OutputList::Audio_Encoder).Text(), "AC3");
    EXPECT_EQ(model.List(OutputList::VideoBitrate).Text(), "2000");
    EXPECT_EQ(model.List(OutputList::Norm).Text(), "PAL");
    EXPECT_EQ(model.List(OutputList::AudioBitrate).Text(), "192");
    EXPECT_EQ(model.List(OutputList::cboFrameSize).Text(), "1280x720 - hd720");
    // Not named in the file, so this is what the list shows when the format is chosen and nothing
    // else picks an entry.
    EXPECT_EQ(model.List(OutputList::grpAudioChannels).Text(), "Stereo");
    EXPECT_FALSE(model.VBR_CHECK());
    EXPECT_FALSE(model.text_check());
}

TEST(ProjectLoadTest, MissingFieldsTakeTheDefaultsOfANewLayer) {
    const project::Project project = Load(R"({"layers": [{"kind": "text", "Lines": ["a"]}]})");
    ASSERT_EQ(project.Layers.size(), 1u);
    // The loaded settings are compared with a default-built layer, so the loader and the struct
    // can't drift apart. The literal values below pin a few defaults themselves, and would catch a
    // change made in both places.
    const TMyTEXT_LAYER fresh;
    ExpectSameInputs(TextSpec(project.Layers[0]).Settings, fresh);
    EXPECT_EQ(TextSpec(project.Layers[0]).Settings.X, 10);
    EXPECT_EQ(TextSpec(project.Layers[0]).Settings.Y, 30);
    EXPECT_TRUE(TextSpec(project.Layers[0]).Settings.AlignLeft);
    EXPECT_TRUE(TextSpec(project.Layers[0]).Enabled);
    EXPECT_TRUE(TextSpec(project.Layers[0]).Keys.empty());
}

// Sixteen must come through unchanged, neither refused nor cut down. The test stops before Apply,
// so the picture is only a name here and no image file is set up for it.
TEST(ProjectLoadTest, SizeRatiosLoadUpToTheirLimit) {
    const project::Project project = Load(
        R"({"layers": [{"kind": "image", "Picture": "logo.png", "AutoSize": true,
                        "WidthRatio": 16, "HeightRatio": 16}]})");
    ASSERT_EQ(project.Layers.size(), 1u);
    const auto& image = std::get<project::ImageLayerSpec>(project.Layers[0]);
    EXPECT_EQ(image.Settings.WidthRatio, 16);
    EXPECT_EQ(image.Settings.HeightRatio, 16);
}

TEST(ProjectLoadTest, EmptyProjectLeavesAFreshWindowAlone) {
    const project::Project project = Load("{}");
    EXPECT_TRUE(project.Layers.empty());
    EXPECT_EQ(project.Effects, effects::TEffectSettings{});
    EXPECT_EQ(project.Output, project::OutputChoices{});

    Job job;
    // Set away from its default so that the reset shows. Applying a project replaces the effects
    // as a whole; it doesn't merge them with what the window had.
    job.effects.Blur = 4;
    Apply(project, job);
    EXPECT_EQ(job.layerList.Count(), 0);
    EXPECT_EQ(job.effects, effects::TEffectSettings{});
    // No format was named, so no profile is applied: the codec lists keep their first entries.
    const output::OutputProfileModel fresh;
    // Walks the lists by number, which relies on the OutputList values running from 0 without gaps
    // up to the count. The index is printed on failure to tell which list differs.
    for (int i = 0; i < output::kOutputListCount; ++i) {
        const auto list = static_cast<OutputList>(i);
        EXPECT_EQ(job.model.List(list).entries, fresh.List(list).entries) << i;
        EXPECT_EQ(job.model.List(list).selected, fresh.List(list).selected) << i;
    }
}

TEST(ProjectLoadTest, ApplyReplacesTheLayersOfTheList) {
    Job job;
    // An old layer is put in first: a count of 1 afterwards shows it was replaced, where adding to
    // the list would give 2.
    job.layerList.Insert(0, std::make_unique<TTextLayer>(QStringList{"old"}));
    Apply(Load(R"({"layers": [{"kind": "text", "Lines": ["new"]}]})"), job);
    ASSERT_EQ(job.layerList.Count(), 1);
    EXPECT_EQ(TextAt(job.layerList, 0).Lines, QStringList({"new"}));
}

TEST(ProjectLoadTest, ApplyChangesNothingWhenTheModelRefusesAChoice) {
    // The layers and effects are fine by themselves and only the bit rate is refused. The refusal
    // must still keep all three parts from changing, so a partly applied project can't be left
    // behind.
    const project::Project project = Load(R"({
        "layers": [{"kind": "text", "Lines": ["new"]}],
        "effects": {"Noise": 30},
        "output": {"VideoBitrate": "1200"}})");
    Job job;
    job.layerList.Insert(0, std::make_unique<TTextLayer>(QStringList{"old"}));
    job.effects.Blur = 2;
    job.model.SetVbr(true);  // the video bit rate is locked in this window

    QString error;
    EXPECT_FALSE(project::ApplyProject(project, job.layerList, job.effects, job.model, error));
    // The message starts with the place in the file, followed by the model's own reason. Rewording
    // either part breaks this exact comparison.
    EXPECT_EQ(error.toStdString(),
              "output.VideoBitrate: list VideoBitrate can not be changed while VBR_CHECK is on");
    ASSERT_EQ(job.layerList.Count(), 1);
    EXPECT_EQ(TextAt(job.layerList, 0).Lines, QStringList({"old"}));
    EXPECT_EQ(job.effects.Blur, 2);
    EXPECT_EQ(job.effects.Noise, 0);
    EXPECT_EQ(job.model.List(OutputList::VideoBitrate).Text(), "Keep Original");
}

TEST(ProjectLoadTest, KeysOfEqualTimeKeepTheirFileOrder) {
    const project::Project project = Load(R"({"layers": [{"kind": "text", "Lines": ["a"],
        "Keys": [{"KeyTime": 5, "Opacity": 1}, {"KeyTime": 0, "Opacity": 2},
                 {"KeyTime": 5, "Opacity": 3}, {"KeyTime": 5, "Opacity": 4}]}]})");
    ASSERT_EQ(project.Layers.size(), 1u);
    // Opacity marks each key's place in the file. Time 0 moves key 2 to the front, and the three
    // keys at time 5 stay as 1, 3, 4. A sort that isn't stable could mix those three up.
    std::vector<int> order;
    for (const TMyTEXT_LAYER& key : TextSpec(project.Layers[0]).Keys) order.push_back(key.Opacity);
    EXPECT_EQ(order, std::vector<int>({2, 1, 3, 4}));
}

struct AlignRow {
    const char* name;
    const char* fields;  // the layer's fields besides kind and Lines
    bool left, center, right;
};

class AlignmentTest : public ::testing::TestWithParam<AlignRow> {};

TEST_P(AlignmentTest, OneAlignmentHolds) {
    const AlignRow& row = GetParam();
    // The comma is added only when there are fields, because JSON allows none before the closing
    // brace. A row with "AlignRight": true ends as "Lines": ["a"], "AlignRight": true}]}, while
    // the empty row closes right after the lines.
    const QByteArray json = QByteArray(R"({"layers": [{"kind": "text", "Lines": ["a"])") +
                            (*row.fields ? ", " : "") + row.fields + "}]}";
    const project::Project project = Load(json);
    ASSERT_EQ(project.Layers.size(), 1u);
    const TMyTEXT_LAYER& settings = TextSpec(project.Layers[0]).Settings;
    EXPECT_EQ(settings.AlignLeft, row.left);
    EXPECT_EQ(settings.AlignCenter, row.center);
    EXPECT_EQ(settings.AlignRight, row.right);
}

// Alignment starts at left. A true for centre or right takes it over from left, even if the file
// doesn't turn left off, while a false for a flag that is already off leaves left in place.
const AlignRow kAlignRows[] = {
    {"default is left", "", true, false, false},
    {"centre alone switches left off", R"("AlignCenter": true)", false, true, false},
    {"right alone switches left off", R"("AlignRight": true)", false, false, true},
    {"left given true", R"("AlignLeft": true)", true, false, false},
    {"all given", R"("AlignLeft": false, "AlignCenter": false, "AlignRight": true)", false, false,
     true},
    {"false for the others changes nothing", R"("AlignCenter": false, "AlignRight": false)", true,
     false, false},
};

INSTANTIATE_TEST_SUITE_P(Project, AlignmentTest, ::testing::ValuesIn(kAlignRows), RowName());

// A key's alignment starts from its layer, not from a new layer's left. The key at 0 names nothing
// and stays right; the key at 1 names centre, which must switch off the right it took over.
TEST(ProjectLoadTest, KeyAlignmentStartsFromTheLayers) {
    const project::Project project = Load(R"({"layers": [{"kind": "text", "Lines": ["a"],
        "AlignRight": true, "Keys": [{"KeyTime": 0}, {"KeyTime": 1, "AlignCenter": true}]}]})");
    ASSERT_EQ(project.Layers.size(), 1u);
    const auto& keys = TextSpec(project.Layers[0]).Keys;
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_TRUE(keys[0].AlignRight);
    EXPECT_FALSE(keys[0].AlignLeft);
    EXPECT_TRUE(keys[1].AlignCenter);
    EXPECT_FALSE(keys[1].AlignRight);
    EXPECT_FALSE(keys[1].AlignLeft);
}

struct ColourRow {
    const char* name;
    // Pasted into the JSON untouched, so hex colours bring their own quotes and numbers have none.
    const char* value;  // as written in the file
    uint32_t colour;    // the Windows colour value it stands for
};

class ColourTest : public ::testing::TestWithParam<ColourRow> {};

TEST_P(ColourTest, ReadsAsAWindowsColour) {
    const ColourRow& row = GetParam();
    // The same value goes into all three colour fields, so a field read by another rule would fail
    // its own check.
    const QByteArray json =
        QByteArray(R"({"layers": [{"kind": "text", "Lines": ["a"], "Color": )") + row.value +
        R"(, "ShadowColor": )" + row.value + R"(, "FillColor": )" + row.value + "}]}";
    const project::Project project = Load(json);
    ASSERT_EQ(project.Layers.size(), 1u);
    EXPECT_EQ(TextSpec(project.Layers[0]).Settings.Color, row.colour);
    EXPECT_EQ(TextSpec(project.Layers[0]).Settings.ShadowColor, row.colour);
    EXPECT_EQ(TextSpec(project.Layers[0]).Settings.FillColor, row.colour);
}

// Windows keeps red in the lowest byte. "#FF8000" has red FF, green 80 and blue 00, which gives
// 0x000080FF. Plain numbers are in that order already: 16711680 is 0x00FF0000, blue. The system
// colours have the top bit set, and 2147483648 is one more than a signed 32-bit number can hold,
// so they must not be read as int.
const ColourRow kColourRows[] = {
    {"hex orange swaps red and blue", R"("#FF8000")", 0x000080FFu},
    {"hex lower case", R"("#0a0b0c")", 0x000C0B0Au},
    {"hex white", R"("#FFFFFF")", 0x00FFFFFFu},
    {"number is taken as it is", "255", 0x000000FFu},
    {"number blue", "16711680", 0x00FF0000u},
    {"first system colour", "2147483648", 0x80000000u},
    {"last system colour", "2147483678", 0x8000001Eu},
};

INSTANTIATE_TEST_SUITE_P(Project, ColourTest, ::testing::ValuesIn(kColourRows), RowName());

// The folder macro has to be a string literal, since it is joined to the file name at compile
// time. If the file can't be opened, the failure is recorded and the empty result then fails to
// load as well.
QByteArray ReadExample() {
    QFile file(QStringLiteral(TESSALON_EXAMPLES_DIR "/watermark.json"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    return file.readAll();
}

TEST(ProjectLoadTest, ExampleFileLoads) {
    const project::Project project = Load(ReadExample());
    ASSERT_EQ(project.Layers.size(), 1u);
    const project::TextLayerSpec& layer = TextSpec(project.Layers[0]);
    EXPECT_EQ(layer.Lines, QStringList({"Tessalon"}));
    EXPECT_EQ(layer.Settings.Color, 0x00FFFFFFu);
    // Only a range is checked, so the example's opacity can be tuned as long as the mark stays
    // partly see-through.
    EXPECT_GT(layer.Settings.Opacity, 0);
    EXPECT_LT(layer.Settings.Opacity, 255);
    EXPECT_TRUE(layer.Settings.Shadow);
    ASSERT_EQ(layer.Keys.size(), 2u);
    EXPECT_EQ(layer.Keys[0].KeyTime, 0);
    EXPECT_EQ(layer.Keys[0].Opacity, 0);
    EXPECT_EQ(layer.Keys[1].KeyTime, 1000000);
    // The fade must end at the layer's own opacity, whatever value the example gives it.
    EXPECT_EQ(layer.Keys[1].Opacity, layer.Settings.Opacity);
    EXPECT_EQ(project.Output.Format, QString(kMp4));
}

// Counts the pixels that aren't black and widens `area` to hold them. The caller passes an empty
// rectangle, because it is only ever extended. Lit pixels at (400, 300) and (410, 305) give left
// 400, top 300, right 410 and bottom 305. The mask drops the alpha byte, which is FF in an opaque
// frame and would make black count as lit.
int LitPixels(const QImage& frame, QRect& area) {
    int lit = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            if ((frame.pixel(x, y) & 0xFFFFFF) != 0) {
                ++lit;
                area |= QRect(x, y, 1, 1);
            }
    return lit;
}

TEST(ProjectLoadTest, ExampleWatermarkFadesInAtTheBottomRight) {
    Job job;
    Apply(Load(ReadExample()), job);
    ASSERT_EQ(job.layerList.Count(), 1);
    layers::TLayer& layer = job.layerList.At(0);

    QImage start(640, 360, QImage::Format_RGB32);
    start.fill(Qt::black);
    layer.Draw(start, true, 0);
    QRect none;
    EXPECT_EQ(LitPixels(start, none), 0) << "the first key is fully transparent";

    QImage later(640, 360, QImage::Format_RGB32);
    later.fill(Qt::black);
    // This time lies past the example's last key at 1000000, so the fade is over.
    layer.Draw(later, true, 2000000);
    QRect area;
    EXPECT_GT(LitPixels(later, area), 50);
    // With the left edge at 320 or more and the top at 180 or more, everything lit lies in the
    // bottom right quarter. A black shadow on the black frame isn't counted.
    EXPECT_GE(area.left(), 640 / 2);
    EXPECT_GE(area.top(), 360 / 2);
}

}  // namespace
