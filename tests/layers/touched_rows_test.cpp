/*
 * Checks the row range that RowsLayersDraw reports against the rows DrawLayers really changes.
 * Each case builds one layer, the range is found on one gradient frame, the layer is drawn on
 * another, and a pixel comparison gives the rows that changed. The reported range must contain
 * them and, unless the layer is tiled, may be only slightly wider. The other tests cover layers
 * that show nothing and the nesting of TouchedRows scopes, to which NoteTouchedRows reports.
 */
#include "imaging/touched_rows.h"

#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <memory>
#include <string>

#include "imaging/mode_blend.h"
#include "layers/draw_layers.h"
#include "layers/image_layer.h"
#include "layers/layer_list.h"
#include "sign_fixtures.h"
#include "text_fixtures.h"

namespace {

using imaging::RowRange;

// A grey frame with a gradient, so no blend leaves a written pixel as it was by chance.
QImage GradientFrame() {
    // Red starts again after 256 columns and green stays below 240, so both fit a colour
    // component: pixel (300, 10) is (44, 10, 128).
    QImage frame(320, 240, QImage::Format_RGB32);
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) frame.setPixel(x, y, qRgb(x % 256, y, 128));
    return frame;
}

// The rows in which any pixel differs.
RowRange ChangedRows(const QImage& before, const QImage& after) {
    RowRange rows;
    // Both images must have the same size, since the bounds come from `before` alone.
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y)) {
                // Ranges are half-open: a change in row 5 alone gives {5, 6}. Unchanged rows
                // between two changed ones end up inside the range too.
                rows.Add(y, y + 1);
                break;
            }
    return rows;
}

std::unique_ptr<layers::TImageLayer> Picture(
    const std::function<void(layers::TMyImage_LAYER&)>& setup) {
    auto layer = std::make_unique<layers::TImageLayer>(
        QString(), imaging::Image24(40, 30, qRgb(250, 40, 20)),
        imaging::Image24(40, 30, qRgb(200, 200, 200)));
    layer->Settings.X = 30;
    layer->Settings.Y = 40;
    // Runs after the position is set, so a case can override it as well as any other setting.
    setup(layer->Settings);
    return layer;
}

struct Case {
    std::string name;
    std::function<std::unique_ptr<layers::TLayer>()> make;
    bool wholeFrame;  // tiled layers cover every row
};

std::vector<Case> Cases() {
    std::vector<Case> cases = {
        {"text", [] { return text_fixtures::Layer({"Mark"}, [](auto& s) { s.Y = 40; }); }, false},
        {"text with a shadow and a stroke",
         [] {
             return text_fixtures::Layer({"Mark", "two"}, [](auto& s) {
                 s.Y = 30;
                 s.Shadow = true;
                 s.Stroke = true;
                 s.StrokeWidth = 3;
             });
         },
         false},
        {"turned text",
         [] {
             return text_fixtures::Layer({"Turned"}, [](auto& s) {
                 s.Y = 40;
                 s.Rotation = 30;
             });
         },
         false},
        {"tiled text",
         [] { return text_fixtures::Layer({"Tile"}, [](auto& s) { s.Tile = true; }); }, true},
        {"turned picture", [] { return Picture([](auto& s) { s.Rotation = 45; }); }, false},
        {"tiled picture", [] { return Picture([](auto& s) { s.Tile = true; }); }, true},
        {"line with an arrow",
         [] {
             return sign_fixtures::Shape(
                 layers::kShapeLines,
                 {sign_fixtures::Fixed(20, 100), sign_fixtures::Fixed(200, 130)}, [](auto& s) {
                     s.Arrow = true;
                     s.ArrowSize = 20;
                     s.LineWidth = 6;
                 });
         },
         false},
        {"filled ellipse",
         [] {
             return sign_fixtures::Shape(
                 layers::kShapeEllipse,
                 {sign_fixtures::Fixed(60, 60), sign_fixtures::Fixed(160, 120)},
                 [](auto& s) { s.Fill = true; });
         },
         false},
    };
    // `mode` is captured by value because `make` runs only after this loop has ended.
    for (int mode = 0; mode < imaging::kBlendModes; ++mode)
        cases.push_back({"picture in a blend mode",
                         [mode] { return Picture([mode](auto& s) { s.BlendMode = mode; }); },
                         false});
    return cases;
}

TEST(RowsLayersDraw, EveryChangedRowIsAmongTheRowsFound) {
    for (const Case& c : Cases()) {
        layers::LayerList list;
        list.Insert(0, c.make());
        // The range is found on a frame of its own, so whatever that call does to `scratch` stays
        // out of the comparison below.
        QImage scratch = GradientFrame();
        const RowRange found = layers::RowsLayersDraw(list, scratch, 0);

        const QImage before = GradientFrame();
        // QImage shares its pixels until one copy is written to, so `before` keeps the plain
        // gradient.
        QImage drawn = before;
        layers::DrawLayers(list, drawn, true, 0);
        const RowRange changed = ChangedRows(before, drawn);
        // With no changed row the bounds below would mean nothing, so the test stops here.
        ASSERT_FALSE(changed.Empty()) << c.name;
        // For changes in {38, 74}, a found range of {36, 75} passes: it contains them and stays
        // within {34, 78}.
        EXPECT_LE(found.Top, changed.Top) << c.name;
        EXPECT_GE(found.Bottom, changed.Bottom) << c.name;
        if (c.wholeFrame) continue;
        // Only a band of the frame, a few rows of antialiasing wider than the changes at most.
        EXPECT_GE(found.Top, changed.Top - 4) << c.name;
        EXPECT_LE(found.Bottom, changed.Bottom + 4) << c.name;
    }
}

TEST(RowsLayersDraw, NothingShownTouchesNoRow) {
    layers::LayerList list;
    list.Insert(0, Picture([](auto& s) { s.Opacity = 0; }));
    list.Insert(0, text_fixtures::Layer({"Hidden"}));
    // The text was inserted at 0 after the picture, so this disables the text; the picture is
    // hidden by its opacity.
    list.At(0).Enabled = false;
    QImage scratch = GradientFrame();
    EXPECT_TRUE(layers::RowsLayersDraw(list, scratch, 0).Empty());
}

TEST(TouchedRows, NestedScopesPassTheirRowsOutwards) {
    imaging::TouchedRows outer;
    imaging::NoteTouchedRows(10, 12);
    {
        imaging::TouchedRows inner;
        imaging::NoteTouchedRows(40, 50);
        // The inner scope holds only what was noted during its own life, not the rows 10 to 12
        // noted before it.
        EXPECT_EQ(inner.Range(), (RowRange{40, 50}));
    }
    // Read after the inner scope has ended, since that is when its rows must have arrived. The
    // result is one span, so the gap from 12 to 40 is covered as well.
    EXPECT_EQ(outer.Range(), (RowRange{10, 50}));
}

}  // namespace
