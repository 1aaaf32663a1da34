/*
 * Tests project loading in two stages: JSON text is parsed into layer specs, then those specs are
 * applied to a layer list, effect settings and an output model. Parsing does not open the picture
 * files, so a bad path passes the first stage and is refused by the second. Tests that need a real
 * picture make it in a temporary folder, which must still exist when the project is applied. Two
 * tests switch the process-wide current folder and put it back before they assert on the outcome,
 * because a failed assertion leaves the test at once.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "layers/fixed_point.h"
#include "project/project.h"
#include "project/shown_text.h"
#include "support/table_rows.h"

namespace {

using layers::TFixedPoint;
using layers::TImageLayer;
using layers::TLayer;
using layers::TSignLayer;
using project::ImageLayerSpec;
using project::ShapeLayerSpec;

// A 20 x 10 picture of one colour, written where the test can name it.
class PictureFolder {
public:
    // Uses EXPECT because a constructor can't contain the fatal ASSERT macros, which return a
    // value-less statement. A failed save is recorded and the test runs on.
    PictureFolder() {
        // A new QImage holds uninitialised pixels, so the fill must come before the save.
        QImage picture(20, 10, QImage::Format_ARGB32);
        picture.fill(QColor(0, 200, 0));
        EXPECT_TRUE(picture.save(Path()));
    }
    QString Path() const { return m_dir.filePath(QStringLiteral("logo.png")); }
    QString Folder() const { return m_dir.path(); }

private:
    // Owns the folder and deletes it with its contents on destruction, so paths handed out are
    // good only while this object lives.
    QTemporaryDir m_dir;
};

// A parse failure is recorded but does not stop the caller, which still gets a project back.
// Callers therefore check the layer count, or go through SpecAt, before they rely on a layer.
project::Project Load(const QByteArray& json) {
    project::Project project;
    QString error;
    EXPECT_TRUE(project::LoadProject(json, project, error)) << error.toStdString();
    return project;
}

// The three targets that ApplyProject writes to. Each test makes its own, so nothing carries over
// between tests.
struct Job {
    layers::LayerList layerList;
    effects::TEffectSettings effects;
    output::OutputProfileModel model;
};

// A wrong index or a layer of another kind throws, which fails the test instead of reading the
// wrong type. The reference points into the project, so the project must outlive it.
template <typename Spec>
const Spec& SpecAt(const project::Project& project, std::size_t index) {
    return std::get<Spec>(project.Layers.at(index));
}

bool SamePoints(const std::vector<TFixedPoint>& points, const std::vector<TFixedPoint>& expected) {
    // Passing both end iterators makes lists of different length compare unequal; with three
    // iterators a shorter expected list would be read past its end.
    return std::equal(points.begin(), points.end(), expected.begin(), expected.end(),
                      [](TFixedPoint a, TFixedPoint b) { return a.X == b.X && a.Y == b.Y; });
}

// Gives nearly every field a value other than its default, so a field that is skipped on load
// shows up. The image keys are written latest first to exercise sorting. The path is pasted in
// unescaped, so it must hold no quote or backslash.
QByteArray FullFile(const QString& picture) {
    return QStringLiteral(R"({"layers": [
      {"kind": "text", "Lines": ["top"]},
      {"kind": "image", "Picture": "%1", "KeepLooping": false, "Enabled": false,
       "X": 12.5, "Y": 70, "WidthPercent": 50, "HeightPercent": 200, "Opacity": 128,
       "Rotation": -30, "RotationDial": 330, "BlendMode": "Multiply", "Tile": true,
       "TileGap": 7, "AutoSize": true, "WidthRatio": 0.25, "HeightRatio": 0.125,
       "Keys": [{"KeyTime": 500000, "X": 90, "BlendMode": 8}, {"KeyTime": 0, "Opacity": 0}]},
      {"kind": "shape", "Shape": "lines", "Points": [[10.5, 20.25], [-1.25, 3], [100, 0]],
       "Opacity": 90, "Rotation": 15, "LineWidth": 0, "Color": "#00FF00", "FillColor": 255,
       "Arrow": true, "ArrowSize": 50, "Closed": true, "Fill": true, "X": 1, "Y": 2,
       "Keys": [{"KeyTime": 0}, {"KeyTime": 40000, "Points": [[0, 0], [1, 1], [2, 2]]}]},
      {"kind": "shape", "Shape": "ellipse", "Points": [[0, 0], [0.00001, 64]]}
    ]})")
        .arg(picture)
        .toUtf8();
}

TEST(ProjectKindsTest, FullFileLoadsEveryKindInOrder) {
    PictureFolder folder;
    const project::Project project = Load(FullFile(folder.Path()));
    ASSERT_EQ(project.Layers.size(), 4u);
    EXPECT_TRUE(std::holds_alternative<project::TextLayerSpec>(project.Layers[0]));

    const ImageLayerSpec& image = SpecAt<ImageLayerSpec>(project, 1);
    EXPECT_EQ(image.Picture, folder.Path());
    EXPECT_FALSE(image.KeepLooping);
    EXPECT_FALSE(image.Enabled);
    EXPECT_EQ(image.Settings.X, 12.5);
    EXPECT_EQ(image.Settings.Y, 70);
    EXPECT_EQ(image.Settings.WidthPercent, 50);
    EXPECT_EQ(image.Settings.HeightPercent, 200);
    EXPECT_EQ(image.Settings.Opacity, 128);
    EXPECT_EQ(image.Settings.Rotation, -30);
    EXPECT_EQ(image.Settings.RotationDial, 330);
    // The file gives the name "Multiply", which is stored as mode 3.
    EXPECT_EQ(image.Settings.BlendMode, 3);
    EXPECT_TRUE(image.Settings.Tile);
    EXPECT_EQ(image.Settings.TileGap, 7);
    EXPECT_TRUE(image.Settings.AutoSize);
    EXPECT_EQ(image.Settings.WidthRatio, 0.25);
    EXPECT_EQ(image.Settings.HeightRatio, 0.125);
    // Sorted by time; each key is the layer's settings with its own fields over them.
    ASSERT_EQ(image.Keys.size(), 2u);
    EXPECT_EQ(image.Keys[0].KeyTime, 0);
    EXPECT_EQ(image.Keys[0].Opacity, 0);
    EXPECT_EQ(image.Keys[0].BlendMode, 3);
    EXPECT_EQ(image.Keys[1].KeyTime, 500000);
    EXPECT_EQ(image.Keys[1].X, 90);
    EXPECT_EQ(image.Keys[1].BlendMode, 8);
    // Keys inherit from the layer, not from the key before: the layer's 128 is expected here
    // although the earlier key sets opacity to 0.
    EXPECT_EQ(image.Keys[1].Opacity, 128);
    EXPECT_EQ(image.Keys[1].TileGap, 7);

    const ShapeLayerSpec& lines = SpecAt<ShapeLayerSpec>(project, 2);
    EXPECT_EQ(lines.Shape, layers::kShapeLines);
    // Points are stored in steps of 1/65536 pixel: 10.5 * 65536 = 688128 and -1.25 * 65536 =
    // -81920.
    EXPECT_TRUE(
        SamePoints(lines.Settings.Points, {{688128, 1327104}, {-81920, 196608}, {6553600, 0}}));
    EXPECT_EQ(lines.Settings.Opacity, 90);
    EXPECT_EQ(lines.Settings.Rotation, 15);
    // An explicit 0 must survive; it is not taken as unset and replaced by the default width of 2.
    EXPECT_EQ(lines.Settings.LineWidth, 0);
    // Colours may be written as "#RRGGBB" text or as a plain number; the fill colour below comes
    // from the number 255.
    EXPECT_EQ(lines.Settings.Color, 0x0000FF00u);
    EXPECT_EQ(lines.Settings.FillColor, 0x000000FFu);
    EXPECT_TRUE(lines.Settings.Arrow);
    EXPECT_EQ(lines.Settings.ArrowSize, 50);
    EXPECT_TRUE(lines.Settings.Closed);
    EXPECT_TRUE(lines.Settings.Fill);
    EXPECT_EQ(lines.Settings.X, 1);
    EXPECT_EQ(lines.Settings.Y, 2);
    ASSERT_EQ(lines.Keys.size(), 2u);
    // This key gives only its time, so it takes over the layer's whole point list.
    EXPECT_TRUE(SamePoints(lines.Keys[0].Points, lines.Settings.Points));
    EXPECT_EQ(lines.Keys[0].LineWidth, 0);
    EXPECT_TRUE(SamePoints(lines.Keys[1].Points, {{0, 0}, {65536, 65536}, {131072, 131072}}));

    // 0.00001 pixels is 0.655 of a fixed-point step: it rounds to one step.
    const ShapeLayerSpec& ellipse = SpecAt<ShapeLayerSpec>(project, 3);
    EXPECT_EQ(ellipse.Shape, layers::kShapeEllipse);
    EXPECT_TRUE(SamePoints(ellipse.Settings.Points, {{0, 0}, {1, 64 * 65536}}));
}

TEST(ProjectKindsTest, ApplyBuildsTheLayersAsTheEditorsLeaveThem) {
    PictureFolder folder;
    Job job;
    QString error;
    ASSERT_TRUE(project::ApplyProject(Load(FullFile(folder.Path())), job.layerList, job.effects,
                                      job.model, error))
        << error.toStdString();
    ASSERT_EQ(job.layerList.Count(), 4);
    EXPECT_EQ(job.layerList.At(0).Kind, TLayer::kText);
    // The kinds are asserted before the static_casts below, which check nothing themselves.
    ASSERT_EQ(job.layerList.At(1).Kind, TLayer::kImage);
    ASSERT_EQ(job.layerList.At(2).Kind, TLayer::kShape);
    ASSERT_EQ(job.layerList.At(3).Kind, TLayer::kShape);

    const auto& image = static_cast<const TImageLayer&>(job.layerList.At(1));
    EXPECT_EQ(image.PictureFile, folder.Path());
    // The picture itself, not the built-in badge.
    EXPECT_EQ(image.ColourPicture.Width(), 20);
    EXPECT_EQ(image.ColourPicture.Height(), 10);
    EXPECT_FALSE(image.KeepLooping);
    EXPECT_FALSE(image.Enabled);
    EXPECT_EQ(image.Settings.BlendMode, 3);
    ASSERT_EQ(image.Keys.size(), 2u);
    // LastKey is a plain pointer to an element that Keys owns, and must point at the final key in
    // time order.
    EXPECT_EQ(image.LastKey, image.Keys.back().get());
    EXPECT_EQ(image.Keys[1]->X, 90);

    const auto& lines = static_cast<const TSignLayer&>(job.layerList.At(2));
    EXPECT_EQ(lines.ShapeKind, layers::kShapeLines);
    EXPECT_TRUE(lines.Enabled);
    // A loaded shape arrives finished: neither still being drawn nor selected.
    EXPECT_FALSE(lines.Drawing);
    EXPECT_FALSE(lines.ShapeSelected);
    EXPECT_EQ(lines.Settings.Points.size(), 3u);
    EXPECT_EQ(lines.Settings.Color, 0x0000FF00u);
    ASSERT_EQ(lines.Keys.size(), 2u);
    EXPECT_EQ(lines.LastKey, lines.Keys.back().get());
    EXPECT_EQ(static_cast<const TSignLayer&>(job.layerList.At(3)).ShapeKind, layers::kShapeEllipse);
}

TEST(ProjectKindsTest, MissingFieldsTakeTheDefaultsOfANewLayer) {
    const project::Project project = Load(R"({"layers": [
        {"kind": "image", "Picture": "relative/logo.png"},
        {"kind": "shape", "Shape": "curve", "Points": [[1, 2], [3, 4]]}]})");
    const ImageLayerSpec& image = SpecAt<ImageLayerSpec>(project, 0);
    EXPECT_EQ(image.Picture, "relative/logo.png");  // kept as written
    EXPECT_TRUE(image.KeepLooping);
    EXPECT_TRUE(image.Enabled);
    EXPECT_TRUE(image.Keys.empty());
    // A default-constructed settings object supplies the expected width, so this check follows a
    // change of that default, while the literal values around it do not.
    const layers::TMyImage_LAYER freshImage;
    EXPECT_EQ(image.Settings.X, 40);
    EXPECT_EQ(image.Settings.Y, 40);
    EXPECT_EQ(image.Settings.WidthPercent, freshImage.WidthPercent);
    EXPECT_EQ(image.Settings.Opacity, 255);
    EXPECT_EQ(image.Settings.BlendMode, 0);
    EXPECT_FALSE(image.Settings.Tile);

    const ShapeLayerSpec& curve = SpecAt<ShapeLayerSpec>(project, 1);
    EXPECT_EQ(curve.Shape, layers::kShapeCurve);
    EXPECT_EQ(curve.Settings.Color, layers::kRed);
    EXPECT_EQ(curve.Settings.FillColor, layers::kYellow);
    EXPECT_EQ(curve.Settings.LineWidth, 2);
    EXPECT_EQ(curve.Settings.ArrowSize, 8);
    EXPECT_EQ(curve.Settings.Opacity, 255);
    EXPECT_EQ(curve.Settings.X, 50.0);
    EXPECT_FALSE(curve.Settings.Fill);
}

// One blend mode spelling and the number it must load as. The value is raw JSON, so names carry
// their own quotes and numbers have none.
struct BlendRow {
    const char* name;
    const char* value;  // as written in the file
    int32_t mode;
};

class BlendModeTest : public ::testing::TestWithParam<BlendRow> {};

// Splices the raw value into the file text; the row for Screen ends it with "BlendMode":
// "Screen"}]}. Nothing is applied, so a.png need not exist.
TEST_P(BlendModeTest, ReadsByNameOrNumber) {
    const BlendRow& row = GetParam();
    const project::Project project =
        Load(QByteArray(R"({"layers": [{"kind": "image", "Picture": "a.png", "BlendMode": )") +
             row.value + "}]}");
    EXPECT_EQ(SpecAt<ImageLayerSpec>(project, 0).Settings.BlendMode, row.mode);
}

const BlendRow kBlendRows[] = {
    {"Normal", R"("Normal")", 0},
    {"Linear Dodge", R"("Linear Dodge")", 1},
    {"Linear Burn", R"("Linear Burn")", 2},
    {"Multiply", R"("Multiply")", 3},
    {"Screen", R"("Screen")", 4},
    {"Lighten", R"("Lighten")", 5},
    {"Darken", R"("Darken")", 6},
    {"Exclusion", R"("Exclusion")", 7},
    {"Difference", R"("Difference")", 8},
    {"number 0", "0", 0},
    {"number 8", "8", 8},
};

INSTANTIATE_TEST_SUITE_P(Project, BlendModeTest, ::testing::ValuesIn(kBlendRows), RowName());

// The path comes from a function because the temporary folder is only created when the test runs,
// after this table is built.
struct PictureRow {
    const char* name;
    QString (*picture)(const PictureFolder& folder);  // the path the file gives
    const char* problem;                              // %1 is the path as the message shows it
};

// A FIFO in the picture folder; opening it would wait for a writer for ever.
QString MakeFifo(const PictureFolder& folder) {
    const QString path = folder.Folder() + "/pipe.png";
    // EXPECT again, as ASSERT can't be used in a function that returns a value.
    EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    return path;
}

class UnreadablePictureTest : public ::testing::TestWithParam<PictureRow> {};

// The first layer and the effects in the file are valid and only the second layer is bad. A loader
// that applied things as it went would already have replaced the old layer or set Noise to 9
// before failing.
TEST_P(UnreadablePictureTest, IsRefusedAndNothingChanges) {
    PictureFolder folder;
    const QString picture = GetParam().picture(folder);
    const project::Project project =
        Load(QStringLiteral(R"({"layers": [{"kind": "text", "Lines": ["a"]},
                                      {"kind": "image", "Picture": "%1"}],
                           "effects": {"Noise": 9}})")
                 .arg(picture)
                 .toUtf8());
    Job job;
    job.layerList.Insert(0, std::make_unique<layers::TTextLayer>(QStringList{"old"}));
    QString error;
    EXPECT_FALSE(project::ApplyProject(project, job.layerList, job.effects, job.model, error));
    // The message names the offending field by its zero-based layer index, then gives the problem
    // with the path in its quoted form.
    EXPECT_EQ(error, QStringLiteral("layers[1].Picture: ") +
                         QString::fromUtf8(GetParam().problem).arg(project::Quoted(picture)));
    ASSERT_EQ(job.layerList.Count(), 1);
    EXPECT_EQ(static_cast<const layers::TTextLayer&>(job.layerList.At(0)).Lines,
              QStringList({"old"}));
    EXPECT_EQ(job.effects.Noise, 0);
}

const PictureRow kUnreadable[] = {
    {"missing file", [](const PictureFolder& f) { return f.Folder() + "/none.png"; },
     "can not read %1"},
    {"not a picture",
     [](const PictureFolder& f) {
         const QString path = f.Folder() + "/notes.png";
         QFile file(path);
         EXPECT_TRUE(file.open(QIODevice::WriteOnly));
         // The text is flushed and the file closed when the lambda returns, before the test tries
         // to read it. The .png ending alone must not make it pass.
         file.write("this is text, not a picture");
         return path;
     },
     "can not read %1"},
    {"relative to another folder", [](const PictureFolder&) { return QString("logo.png"); },
     "can not read %1"},
    {"missing file with a long name",
     [](const PictureFolder& f) { return f.Folder() + "/" + QString(300, 'x') + ".png"; },
     "can not read %1"},
    {"a folder", [](const PictureFolder& f) { return f.Folder(); }, "%1 is not a regular file"},
    {"a FIFO", MakeFifo, "%1 is not a regular file"},
    {"a link to a FIFO",
     [](const PictureFolder& f) {
         const QString link = f.Folder() + "/link.png";
         // The first argument is the target and the second the link's name. The link must be
         // judged by what it leads to.
         EXPECT_TRUE(QFile::link(MakeFifo(f), link));
         return link;
     },
     "%1 is not a regular file"},
    {"a device", [](const PictureFolder&) { return QString("/dev/null"); },
     "%1 is not a regular file"},
};

INSTANTIATE_TEST_SUITE_P(Project, UnreadablePictureTest, ::testing::ValuesIn(kUnreadable),
                         RowName());

TEST(ProjectKindsTest, RelativePictureIsReadAgainstTheCurrentFolder) {
    PictureFolder folder;
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.Folder()));
    Job job;
    QString error;
    const bool applied =
        project::ApplyProject(Load(R"({"layers": [{"kind": "image", "Picture": "logo.png"}]})"),
                              job.layerList, job.effects, job.model, error);
    // Restored before the assertion: a failure there would otherwise leave later tests running in
    // a folder that is about to be deleted.
    QDir::setCurrent(before);
    ASSERT_TRUE(applied) << error.toStdString();
    EXPECT_EQ(static_cast<const TImageLayer&>(job.layerList.At(0)).ColourPicture.Width(), 20);
}

// TESSALON_EXAMPLES_DIR must be a string literal, since it is joined to "/" at compile time. A
// failed open is recorded and gives empty bytes.
QByteArray ReadExample(const char* name) {
    QFile file(QStringLiteral(TESSALON_EXAMPLES_DIR "/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    return file.readAll();
}

// The example names its picture relative to the source tree's top, where it is run from.
TEST(ProjectKindsTest, LogoExampleFramesItsPicture) {
    const project::Project project = Load(ReadExample("logo_and_frame.json"));
    ASSERT_EQ(project.Layers.size(), 2u);
    EXPECT_EQ(SpecAt<ShapeLayerSpec>(project, 0).Shape, layers::kShapeRectangle);
    EXPECT_EQ(SpecAt<ImageLayerSpec>(project, 1).Picture, "examples/logo.png");

    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(QStringLiteral(TESSALON_EXAMPLES_DIR "/..")));
    Job job;
    QString error;
    const bool applied =
        project::ApplyProject(project, job.layerList, job.effects, job.model, error);
    QDir::setCurrent(before);
    ASSERT_TRUE(applied) << error.toStdString();

    // On the sample clip's 640 x 360 frame the rectangle lies around the picture.
    QImage frame(640, 360, QImage::Format_RGB32);
    frame.fill(Qt::black);
    // Draws from the highest index down, so layer 0, the rectangle, is painted last and ends up on
    // top.
    for (int i = job.layerList.Count() - 1; i >= 0; --i)
        job.layerList.At(i).Draw(frame, true, 2000000);
    const auto& image = static_cast<const TImageLayer&>(job.layerList.At(1));
    const layers::TRect drawn = image.Drawn().Bounds;
    const auto& frameLayer = static_cast<const TSignLayer&>(job.layerList.At(0));
    // Uses the same time as the drawing loop, so these corners match what was painted. The points
    // are copied out of the returned settings and stay valid afterwards.
    const std::vector<TFixedPoint> points = layers::KeyedValuesAt(frameLayer, 2000000).Points;
    const TFixedPoint a = points[0];
    const TFixedPoint b = points[1];
    // The first point must lie strictly above and left of the picture and the second strictly
    // below and right; touching edges fail. FixedToReal brings the corners back to pixels for the
    // comparison.
    EXPECT_LT(layers::FixedToReal(a.X), drawn.Left);
    EXPECT_LT(layers::FixedToReal(a.Y), drawn.Top);
    EXPECT_GT(layers::FixedToReal(b.X), drawn.Right);
    EXPECT_GT(layers::FixedToReal(b.Y), drawn.Bottom);
    // The frame's line is drawn, and the picture is no longer black.
    EXPECT_GT(qRed(frame.pixel(560, 8)), 100);
    // Samples the picture's centre. The mask drops the alpha byte: opaque black reads as
    // 0xFF000000, which would count as non-zero without it.
    EXPECT_NE(
        frame.pixel((drawn.Left + drawn.Right) / 2, (drawn.Top + drawn.Bottom) / 2) & 0xFFFFFF, 0u);
}

}  // namespace
