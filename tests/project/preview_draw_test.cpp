// Drawing the layers, as the editors' preview, the player and the batch do, leaves the layers
// the user made as they were: the project saved after the draws is the one saved before.
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "layers/draw_layers.h"
#include "layers/image_layer.h"
#include "layers/layer_renderers.h"
#include "layers/preview_renderers.h"
#include "layers/sign_layer.h"
#include "layers/text_layer.h"
#include "output/output_profile_model.h"
#include "project/project.h"
#include "support/table_rows.h"

namespace {

constexpr int64_t kSecond = 1000000;

layers::TFixedPoint At(int x, int y) {
    return {x * 65536, y * 65536};
}

template <typename Layer>
void KeyTwice(Layer& layer) {
    layer.Settings.X = 5;
    layer.AddKey();
    layer.LastKey->KeyTime = 0;
    layer.Settings.X = 45;
    layer.Settings.Rotation = 30;
    layer.Settings.Opacity = 100;
    layer.AddKey();
    layer.LastKey->KeyTime = 2 * kSecond;
    // The live values stand apart from both keys, as an editor may leave them.
    layer.Settings.X = 70;
    layer.Settings.Opacity = 200;
}

// Every kind with what a draw used to write back: keyed text with a field and one scrolling,
// a keyed and turned picture, turned lines without keys, a keyed rectangle with its handles.
void FillLayers(layers::LayerList& list, const QString& picture) {
    auto text = std::make_unique<layers::TTextLayer>(QStringList{"Take {timecode}", "two"});
    text->Settings.Shadow = true;
    KeyTwice(*text);
    list.Insert(0, std::move(text));

    auto scroll = std::make_unique<layers::TTextLayer>(QStringList{"scrolling"});
    scroll->Settings.Scroll = true;
    scroll->Settings.Circle = true;
    list.Insert(0, std::move(scroll));

    const layers::TDefaultPictures fallback = layers::DefaultWatermarkPictures();
    auto image = std::make_unique<layers::TImageLayer>(picture, fallback.Colour, fallback.Mask);
    image->Settings.WidthPercent = 150;
    KeyTwice(*image);
    list.Insert(0, std::move(image));

    auto lines = std::make_unique<layers::TSignLayer>(layers::kShapeLines);
    lines->Settings.Points = {At(20, 20), At(90, 30), At(60, 90)};
    lines->Settings.Rotation = 15;
    list.Insert(0, std::move(lines));

    auto box = std::make_unique<layers::TSignLayer>(layers::kShapeRectangle);
    box->Settings.Points = {At(10, 10), At(70, 50)};
    box->ShapeSelected = true;
    KeyTwice(*box);
    list.Insert(0, std::move(box));
}

using Draw = std::function<void(layers::LayerList&, QImage&, int64_t)>;

struct DrawRow {
    const char* name;
    std::function<Draw()> make;  // one draw function, with the state it keeps between frames
    bool drawsTheLayersThemselves;
};

const DrawRow kDrawRows[] = {
    {"editor_preview",
     [] {
         auto renderers = std::make_shared<layers::PreviewRenderers>();
         layers::FieldContext fields;
         return [renderers, fields](layers::LayerList& list, QImage& frame, int64_t time) {
             renderers->Draw(list, frame, false, time, {}, &fields);
         };
     },
     false},
    {"player",
     [] {
         auto renderers = std::make_shared<layers::PreviewRenderers>();
         return [renderers](layers::LayerList& list, QImage& frame, int64_t time) {
             renderers->Draw(list, frame, true, time);
         };
     },
     false},
    {"batch_job",
     [] {
         return [](layers::LayerList& list, QImage& frame, int64_t time) {
             layers::LayerSnapshot(list).Renderers().Draw(frame, true, time);
         };
     },
     false},
    {"layers_themselves",
     [] {
         return [](layers::LayerList& list, QImage& frame, int64_t time) {
             layers::DrawLayers(list, frame, false, time);
         };
     },
     true},
};

class PreviewDrawTest : public ::testing::TestWithParam<DrawRow> {};

TEST_P(PreviewDrawTest, TheSavedProjectIsTheSameAfterTheDraws) {
    QTemporaryDir dir;
    QImage picture(12, 8, QImage::Format_ARGB32);
    picture.fill(qRgba(200, 40, 40, 160));
    const QString picturePath = dir.filePath(QStringLiteral("mark.png"));
    ASSERT_TRUE(picture.save(picturePath));
    layers::LayerList list;
    FillLayers(list, picturePath);
    const effects::TEffectSettings effects;
    const output::OutputProfileModel model;
    const QByteArray before = project::SaveProject(list, effects, model);

    const Draw draw = GetParam().make();
    int drawnPixels = 0;
    for (const int64_t time : {int64_t{0}, kSecond / 2, kSecond, 2 * kSecond, 3 * kSecond}) {
        QImage frame(320, 180, QImage::Format_RGB32);
        frame.fill(Qt::black);
        draw(list, frame, time);
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x)
                drawnPixels += frame.pixel(x, y) != qRgb(0, 0, 0);
    }

    EXPECT_GT(drawnPixels, 0) << "the layers were drawn";
    EXPECT_EQ(project::SaveProject(list, effects, model).toStdString(), before.toStdString());
    // What the draws measured stays with the renderers.
    if (!GetParam().drawsTheLayersThemselves)
        for (int i = 0; i < list.Count(); ++i)
            EXPECT_EQ(list.At(i).Drawn(), layers::DrawnLayer{}) << "layer " << i;
}

INSTANTIATE_TEST_SUITE_P(Draws, PreviewDrawTest, ::testing::ValuesIn(kDrawRows), RowName());

}  // namespace
