#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "layer_settings_expect.h"
#include "project/project.h"
#include "support/table_rows.h"
#include "text_settings_expect.h"

namespace {

using layers::TFixedPoint;
using layers::TMyTEXT_LAYER;
using layers::TTextLayer;
using output::OutputList;

// Every input field away from its default.
TMyTEXT_LAYER Unusual() {
    TMyTEXT_LAYER s;
    // Needs all 17 digits to come back as the same double, so a writer that rounds would be
    // caught.
    s.X = 12.345678901234567;
    s.Y = -3.5;
    s.AutoSize = true;
    s.FontSizeRatio = 0.0625;
    s.LineSpacingRatio = 0.01171875;
    s.Opacity = 17;
    // Its three colour bytes all differ, so a swap of red and blue on the way out or back can't go
    // unseen.
    s.Color = 0x00123456;
    s.Rotation = -720;
    s.RotationDial = 33;
    s.Tile = true;
    s.TileGap = 9;
    s.Scroll = true;
    s.ScrollVertical = 1;
    s.ScrollBoxSize = 321.5;
    s.ScrollSpeed = 7.25;
    s.ScrollLoop = true;
    s.FadeEnd = true;
    s.FadeStart = true;
    s.Bold = true;
    s.Italic = true;
    // The last character is two bytes in UTF-8, so a step that treated the text as Latin-1 would
    // change the name.
    s.FontName = QString::fromUtf8("Liberation Serif \xC3\xA9");
    s.FontSize = 77;
    s.LineSpacing = -4;
    s.LetterSpacing = -5;
    // Left is on by default and has to be cleared by hand, since plain assignment doesn't enforce
    // that one alignment holds.
    s.AlignLeft = false;
    s.AlignCenter = false;
    s.AlignRight = true;
    s.ScaleX = 150;
    s.ScaleY = 20000;
    s.Shadow = true;
    s.ShadowColor = 0x80000005;  // a system colour
    s.ShadowOffset = -100;
    s.Stroke = true;
    s.StrokeWidth = 0;
    s.StrokeFill = true;
    s.FillColor = 0x00ABCDEF;
    s.Circle = true;
    s.RadiusX = 1;
    s.RadiusY = 10000;
    s.ArcStart = 90;
    s.ArcEnd = -270;
    return s;
}

std::unique_ptr<TTextLayer> UnusualLayer() {
    // The empty line in the middle must survive, not be dropped or joined to its neighbours.
    auto layer = std::make_unique<TTextLayer>(QStringList{"first", "", "third line"});
    layer->Enabled = false;
    // Must come before AddKey, because a new key starts as a copy of these settings. The saved
    // file bears this out: the first key differs from the layer only in KeyTime and Opacity.
    layer->Settings = Unusual();
    layer->AddKey();
    layer->LastKey->KeyTime = 0;
    layer->LastKey->Opacity = 0;
    // The second key starts from the layer again, not from the key before it, so its opacity is 17
    // and not 0. LastKey points at the new key after each call.
    layer->AddKey();
    layer->LastKey->KeyTime = 1500000;
    layer->LastKey->X = 90;
    layer->LastKey->Rotation = 360;
    layer->LastKey->AlignRight = false;
    layer->LastKey->AlignCenter = true;
    return layer;
}

void ExpectSameLayer(const TTextLayer& a, const TTextLayer& b) {
    EXPECT_EQ(a.Enabled, b.Enabled);
    EXPECT_EQ(a.Lines, b.Lines);
    ExpectSameInputs(a.Settings, b.Settings);
    // An ASSERT, because the loop below uses one index for both key lists.
    ASSERT_EQ(a.Keys.size(), b.Keys.size());
    for (std::size_t i = 0; i < a.Keys.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "key " << i);
        ExpectSameInputs(*a.Keys[i], *b.Keys[i]);
    }
    // Only the reloaded layer's pointer is checked, against its own keys, as pointers of two
    // layers can't be equal. The test for empty is needed because back() on an empty vector is
    // undefined.
    if (!b.Keys.empty()) {
        EXPECT_EQ(b.LastKey, b.Keys.back().get());
    }
}

void ExpectSameModel(const output::OutputProfileModel& a, const output::OutputProfileModel& b) {
    for (int i = 0; i < output::kOutputListCount; ++i) {
        SCOPED_TRACE(testing::Message() << "list " << i);
        const auto list = static_cast<OutputList>(i);
        // Entries and text are compared besides the choice's effect on `enabled`, so two models
        // match only if they offer the same lists, show the same choices and lock the same ones.
        EXPECT_EQ(a.List(list).entries, b.List(list).entries);
        EXPECT_EQ(a.List(list).Text(), b.List(list).Text());
        EXPECT_EQ(a.List(list).enabled, b.List(list).enabled);
    }
    EXPECT_EQ(a.VBR_CHECK(), b.VBR_CHECK());
    EXPECT_EQ(a.text_check(), b.text_check());
}

struct Job {
    layers::LayerList layerList;
    effects::TEffectSettings effects;
    output::OutputProfileModel model;
};

// Saves `job`, loads the file and makes it in a fresh program state.
void SaveAndReload(const Job& job, Job& reloaded, QByteArray* saved = nullptr) {
    const QByteArray json = project::SaveProject(job.layerList, job.effects, job.model);
    // Copied out before loading, so the caller has the text even if the load fails. Callers that
    // don't need it leave the pointer null.
    if (saved) *saved = json;
    project::Project project;
    QString error;
    ASSERT_TRUE(project::LoadProject(json, project, error)) << error.toStdString();
    ASSERT_TRUE(
        project::ApplyProject(project, reloaded.layerList, reloaded.effects, reloaded.model, error))
        << error.toStdString();
}

// Finds an entry by its exact text in the list as it is now, so it must be called after the format
// is chosen. An entry that isn't there gives -1.
int Index(const output::OutputProfileModel& model, OutputList list, const char* entry) {
    return static_cast<int>(model.List(list).entries.indexOf(QString::fromUtf8(entry)));
}

TEST(ProjectRoundTripTest, LayersEffectsAndChoicesComeBack) {
    Job job;
    job.layerList.Insert(0, UnusualLayer());
    job.layerList.Insert(1, std::make_unique<TTextLayer>(QStringList{"plain"}));
    // Filled by position, so reordering the fields of TEffectSettings would quietly change which
    // effect gets which value.
    job.effects = {1, 0, -255, 255, 12, 100, 10, 3, 1, 255, 10};
    // The format goes first: it refills the codec lists, and the indexes below are looked up in
    // the refilled ones.
    job.model.SelectFormat(output::kMp4);
    job.model.Select(OutputList::Video_Encoder,
                     Index(job.model, OutputList::Video_Encoder, "H264"));
    job.model.Select(OutputList::Norm, output::kNormPal);
    job.model.Select(OutputList::grpFrameRate, Index(job.model, OutputList::grpFrameRate, "25"));
    job.model.SetVbr(true);
    job.model.SetTextCheck(false);

    Job reloaded;
    SaveAndReload(job, reloaded);
    ASSERT_EQ(reloaded.layerList.Count(), 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(testing::Message() << "layer " << i);
        ExpectSameLayer(static_cast<const TTextLayer&>(job.layerList.At(i)),
                        static_cast<const TTextLayer&>(reloaded.layerList.At(i)));
    }
    EXPECT_EQ(reloaded.effects, job.effects);
    ExpectSameModel(job.model, reloaded.model);
}

// The file lasts only as long as `dir`, which deletes its folder when it is destroyed. The caller
// has to keep `dir` alive while the path is in use.
QString WritePicture(const QTemporaryDir& dir) {
    QImage picture(8, 6, QImage::Format_ARGB32);
    picture.fill(QColor(10, 20, 30, 128));
    const QString path = dir.filePath(QStringLiteral("pic.png"));
    EXPECT_TRUE(picture.save(path));
    return path;
}

std::unique_ptr<layers::TImageLayer> UnusualImage(const QString& picture) {
    const layers::TDefaultPictures fallback = layers::DefaultWatermarkPictures();
    auto layer = std::make_unique<layers::TImageLayer>(picture, fallback.Colour, fallback.Mask);
    layer->Enabled = false;
    layer->KeepLooping = false;
    layers::TMyImage_LAYER& s = layer->Settings;
    s = {0.1, -7.75, 0, 200, 1, 36000, 360, 8, true, 100, true, 1.0 / 3, 2.5};
    layer->AddKey();
    layer->LastKey->KeyTime = 0;
    layer->LastKey->BlendMode = 2;
    layer->AddKey();
    layer->LastKey->KeyTime = 2500000;
    layer->LastKey->WidthPercent = 150;
    return layer;
}

std::unique_ptr<layers::TSignLayer> UnusualShape(int32_t kind, std::vector<TFixedPoint> points) {
    auto layer = std::make_unique<layers::TSignLayer>(kind);
    layers::TMySign_LAYER& s = layer->Settings;
    s.X = -1.5;
    s.Y = 99.125;
    s.Opacity = 3;
    s.Rotation = -36000;
    s.RotationDial = 7;
    s.LineWidth = 100;
    // Set before the keys are added, since each key takes its own copy of the points. The second
    // key changes Points[0] below, so the list passed in must not be empty.
    s.Points = std::move(points);
    s.Color = 0x80000001;
    s.FillColor = 0x00010203;
    s.Arrow = true;
    s.ArrowSize = 1;
    s.Closed = true;
    s.Fill = true;
    layer->AddKey();
    layer->LastKey->KeyTime = 10;
    layer->AddKey();
    layer->LastKey->KeyTime = 20;
    layer->LastKey->Points[0] = {-65536, 1};
    layer->LastKey->Opacity = 255;
    return layer;
}

// Works for any layer type with Enabled, Settings, Keys and LastKey whose settings have an
// ExpectSameInputs overload. Fields that only one kind has, such as PictureFile or ShapeKind, are
// left to the caller.
template <typename Layer>
void ExpectSameKinded(const Layer& a, const Layer& b) {
    EXPECT_EQ(a.Enabled, b.Enabled);
    ExpectSameInputs(a.Settings, b.Settings);
    ASSERT_EQ(a.Keys.size(), b.Keys.size());
    for (std::size_t i = 0; i < a.Keys.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "key " << i);
        ExpectSameInputs(*a.Keys[i], *b.Keys[i]);
    }
    if (!b.Keys.empty()) {
        EXPECT_EQ(b.LastKey, b.Keys.back().get());
    }
}

TEST(ProjectRoundTripTest, ImageAndShapeLayersComeBack) {
    QTemporaryDir dir;
    const QString picture = WritePicture(dir);
    Job job;
    job.layerList.Insert(0, UnusualImage(picture));
    job.layerList.Insert(
        1, UnusualShape(layers::kShapeLines, {{1, 2}, {-3 * 65536, 32767 * 65536}, {5, 6}}));
    job.layerList.Insert(2, UnusualShape(layers::kShapeCurve, {{0, 0}, {65536 / 3, 7}}));
    job.layerList.Insert(3, UnusualShape(layers::kShapeRectangle, {{1, 1}, {2, 2}}));
    job.layerList.Insert(4, UnusualShape(layers::kShapeEllipse, {{9, 9}, {-9, -9}}));

    QByteArray saved;
    Job reloaded;
    SaveAndReload(job, reloaded, &saved);
    ASSERT_EQ(reloaded.layerList.Count(), 5);
    const auto& image = static_cast<const layers::TImageLayer&>(reloaded.layerList.At(0));
    EXPECT_EQ(image.PictureFile, picture);
    EXPECT_FALSE(image.KeepLooping);
    ExpectSameKinded(static_cast<const layers::TImageLayer&>(job.layerList.At(0)), image);
    for (int i = 1; i < 5; ++i) {
        SCOPED_TRACE(testing::Message() << "layer " << i);
        const auto& before = static_cast<const layers::TSignLayer&>(job.layerList.At(i));
        const auto& after = static_cast<const layers::TSignLayer&>(reloaded.layerList.At(i));
        EXPECT_EQ(after.ShapeKind, before.ShapeKind);
        ExpectSameKinded(before, after);
    }

    // Blend modes and shapes are written by name; keys keep what differs, points included.
    const QJsonArray layers = QJsonDocument::fromJson(saved).object()["layers"].toArray();
    EXPECT_EQ(layers[0].toObject()["BlendMode"].toString(), "difference");
    EXPECT_EQ(layers[0].toObject()["Keys"].toArray()[0].toObject().keys(),
              QStringList({"BlendMode", "KeyTime"}));
    EXPECT_EQ(layers[1].toObject()["Shape"].toString(), "lines");
    EXPECT_EQ(layers[4].toObject()["Shape"].toString(), "ellipse");
    EXPECT_EQ(layers[1].toObject()["Keys"].toArray()[0].toObject().keys(),
              QStringList({"KeyTime"}));
    EXPECT_EQ(layers[1].toObject()["Keys"].toArray()[1].toObject().keys(),
              QStringList({"KeyTime", "Opacity", "Points"}));
}

TEST(ProjectRoundTripTest, ATurnedLineShapeIsDrawnAsBefore) {
    auto shape = std::make_unique<layers::TSignLayer>(layers::kShapeLines);
    // A level line from (20, 20) to (50, 20) in pixels. Turned by 90 degrees it looks clearly
    // different, so a lost or doubled turn shows in the picture.
    shape->Settings.Points = {{20 * 65536, 20 * 65536}, {50 * 65536, 20 * 65536}};
    shape->Settings.Color = 0x00FFFFFF;
    shape->Settings.Rotation = 90;
    QImage frame(64, 64, QImage::Format_RGB32);
    frame.fill(Qt::black);
    shape->Draw(frame, true, 0);  // the live points now hold the turn
    Job job;
    job.layerList.Insert(0, std::move(shape));

    Job reloaded;
    // If the points were saved as turned, together with the Rotation of 90, the next Draw would
    // turn them a second time and the images would differ.
    SaveAndReload(job, reloaded);
    ASSERT_EQ(reloaded.layerList.Count(), 1);
    QImage again(64, 64, QImage::Format_RGB32);
    again.fill(Qt::black);
    reloaded.layerList.At(0).Draw(again, true, 0);
    EXPECT_EQ(again, frame);
}

TEST(ProjectRoundTripTest, CaptureTakesEveryKindInListOrder) {
    QTemporaryDir dir;
    Job job;
    job.layerList.Insert(0, std::make_unique<TTextLayer>(QStringList{"first"}));
    job.layerList.Insert(1, UnusualShape(layers::kShapeRectangle, {{1, 1}, {2, 2}}));
    job.layerList.Insert(2, UnusualImage(WritePicture(dir)));
    // Still being placed: one point, which no file could carry.
    job.layerList.Insert(3, std::make_unique<layers::TSignLayer>(layers::kShapeLines));
    job.layerList.Insert(4, std::make_unique<TTextLayer>(QStringList{"last"}));

    const project::Project project = project::CaptureProject(job.layerList, job.effects, job.model);
    // Five layers go in and four come out. The unfinished shape is passed over without an error,
    // so the last text layer moves from place 4 to 3 while the order of the others holds.
    ASSERT_EQ(project.Layers.size(), 4u);
    EXPECT_EQ(std::get<project::TextLayerSpec>(project.Layers[0]).Lines, QStringList{"first"});
    EXPECT_EQ(std::get<project::ShapeLayerSpec>(project.Layers[1]).Shape, layers::kShapeRectangle);
    EXPECT_FALSE(std::get<project::ImageLayerSpec>(project.Layers[2]).KeepLooping);
    EXPECT_EQ(std::get<project::TextLayerSpec>(project.Layers[3]).Lines, QStringList{"last"});
}

TEST(ProjectRoundTripTest, KeysKeepOnlyWhatDiffersFromTheirLayer) {
    Job job;
    job.layerList.Insert(0, UnusualLayer());
    QByteArray saved;
    Job reloaded;
    SaveAndReload(job, reloaded, &saved);

    const QJsonObject layer =
        QJsonDocument::fromJson(saved).object()["layers"].toArray()[0].toObject();
    // Red is the lowest byte of 0x00123456, so the text starts with 56, then 34 for green and 12
    // for blue.
    EXPECT_EQ(layer["Color"].toString(), "#563412");
    // A system colour doesn't fit the #RRGGBB form, so it is written as a number. 0x80000005 is
    // 2147483653, too large for a 32-bit int, hence toInteger and not toInt.
    EXPECT_EQ(layer["ShadowColor"].toInteger(), 0x80000005);
    EXPECT_EQ(layer["kind"].toString(), "text");
    const QJsonArray keys = layer["Keys"].toArray();
    ASSERT_EQ(keys.size(), 2);
    EXPECT_EQ(keys[0].toObject().keys(), QStringList({"KeyTime", "Opacity"}));
    // Opacity is missing although the key before has 0 and this one 17. Keys are compared with
    // their layer, which has 17 too, and not with each other.
    EXPECT_EQ(keys[1].toObject().keys(),
              QStringList({"AlignCenter", "AlignRight", "KeyTime", "Rotation", "X"}));
}

TEST(ProjectRoundTripTest, SavingALoadedFileAgainGivesTheSameText) {
    QFile file(QStringLiteral(TESSALON_EXAMPLES_DIR "/watermark.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    project::Project first;
    QString error;
    ASSERT_TRUE(project::LoadProject(file.readAll(), first, error)) << error.toStdString();
    // The first save may differ in layout from the file on disk, so the test compares the first
    // save with the second. From then on, saving and loading must change nothing.
    const QByteArray saved = project::SaveProject(first);
    project::Project second;
    ASSERT_TRUE(project::LoadProject(saved, second, error)) << error.toStdString();
    EXPECT_EQ(second.Output, first.Output);
    EXPECT_EQ(project::SaveProject(second), saved);
}

TEST(ProjectRoundTripTest, AWindowWithNoFormatChosenStaysSo) {
    Job job;
    // SelectFormat is never called, so both codecs are picked from the lists a new model starts
    // with. Loading must find them there and must not bring in a format's profile.
    job.model.Select(OutputList::Video_Encoder,
                     Index(job.model, OutputList::Video_Encoder, "H264"));
    job.model.Select(OutputList::Audio_Encoder,
                     Index(job.model, OutputList::Audio_Encoder, "FLAC"));
    Job reloaded;
    SaveAndReload(job, reloaded);
    ExpectSameModel(job.model, reloaded.model);
}

struct FormatRow {
    const char* name;
    int format;
    bool vbr;
};

class FormatRoundTripTest : public ::testing::TestWithParam<FormatRow> {};

TEST_P(FormatRoundTripTest, EveryListComesBack) {
    const FormatRow& row = GetParam();
    Job job;
    // Format and VBR are set before the loop, because both can change which entries and which
    // lists are open to choose from.
    job.model.SelectFormat(row.format);
    job.model.SetVbr(row.vbr);
    // The last entry of every list the window lets the user change.
    for (int i = 1; i < output::kOutputListCount; ++i) {
        const auto list = static_cast<OutputList>(i);
        // Read afresh on each pass, so a list locked by an earlier choice is left alone. An
        // enabled list must have entries, as an empty one would give the index -1.
        if (job.model.List(list).enabled)
            job.model.Select(list, static_cast<int>(job.model.List(list).entries.size()) - 1);
    }
    Job reloaded;
    SaveAndReload(job, reloaded);
    ExpectSameModel(job.model, reloaded.model);
}

// VBR is on for MP4, SWF and DVD and off for the other nine, so both states make the trip.
const FormatRow kFormatRows[] = {
    {"AVI", output::kAvi, false}, {"MPG", output::kMpg, false}, {"MP4 VBR", output::kMp4, true},
    {"WMV", output::kWmv, false}, {"MKV", output::kMkv, false}, {"MOV", output::kMov, false},
    {"RM", output::kRm, false},   {"3GP", output::k3gp, false}, {"FLV", output::kFlv, false},
    {"SWF", output::kSwf, true},  {"VCD", output::kVcd, false}, {"DVD VBR", output::kDvd, true},
};

INSTANTIATE_TEST_SUITE_P(Project, FormatRoundTripTest, ::testing::ValuesIn(kFormatRows), RowName());

}  // namespace
