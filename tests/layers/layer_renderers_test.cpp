/*
 * Compares layers drawn through renderers with the same layers drawn directly, and checks that
 * drawing through renderers leaves the source layers unchanged. FillStack builds a mixed list, a
 * LayerSnapshot of it hands out renderers, and DrawRun paints a run of frames, each on a fresh
 * background. Frames are compared pixel by pixel, first for two threads at once and then for one
 * layer of each kind. A direct draw leaves its measurements in the layer itself, so the snapshot
 * is taken before the list is drawn.
 */
#include "layers/layer_renderers.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "gif_writer.h"
#include "layers/image_layer.h"
#include "layers/sign_layer.h"
#include "layers/text_fields.h"
#include "layers/text_layer.h"
#include "sign_fixtures.h"
#include "support/table_rows.h"
#include "text_fixtures.h"

namespace {

using layers::LayerList;
using layers::LayerRenderer;
using layers::LayerSnapshot;
using layers::TImageLayer;
using layers::TLayer;
using layers::TSignLayer;
using layers::TTextLayer;

constexpr int64_t kSecond = 1000000;
// One frame at 25 frames per second: 1000000 / 25 = 40000, the rate that Fields() declares.
constexpr int64_t kFrameTime = 40000;
// A run covers times 0 to 15 * 40000 = 600000, so its last frame falls just before the second key
// of KeyAcross at 16 * 40000 = 640000.
constexpr int kFrames = 16;
constexpr int kWidth = 160;
constexpr int kHeight = 120;

QImage Background() {
    QImage frame(kWidth, kHeight, QImage::Format_RGB32);
    // Red holds x and green holds y, so no two pixels are alike and a change at any position can
    // be told apart. The largest value, 159, fits a colour channel.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) frame.setPixel(x, y, qRgb(x, y, (x + y) / 2));
    return frame;
}

// Ten frames of 8 x 8, frame i a solid square in palette colour i.
QString TenFrameGif(const QTemporaryDir& dir) {
    std::vector<QRgb> palette;
    std::vector<gif_writer::GifFrame> frames;
    for (int i = 0; i < 10; ++i) {
        // The channels stay within 0 to 255 up to i = 9, which gives (225, 75, 40). No two frames
        // share a colour, so drawing the wrong frame changes the picture.
        palette.push_back(qRgb(i * 25, 255 - i * 20, 40));
        frames.push_back(gif_writer::Solid(8, 8, static_cast<uint8_t>(i), 5));
    }
    const QString path = dir.filePath("ten.gif");
    EXPECT_TRUE(gif_writer::WriteGif(path, 8, 8, palette, frames));
    return path;
}

// Two keys moving, turning and fading the layer over the frames drawn.
template <typename Layer>
void KeyAcross(Layer& layer, double fromX, double toX) {
    // Settings are filled before each AddKey, and LastKey is then the key just added, so its time
    // is set straight away. On return Settings still hold the second key's values: toX, rotation
    // 30 and opacity 120.
    layer.Settings.X = fromX;
    layer.AddKey();
    layer.LastKey->KeyTime = 0;
    layer.Settings.X = toX;
    layer.Settings.Rotation = 30;
    layer.Settings.Opacity = 120;
    layer.AddKey();
    layer.LastKey->KeyTime = kFrames * kFrameTime;
}

// Every kind with what its draws carry from frame to frame: keyed text with a field, an
// animated and keyed picture, and a turned shape whose live points follow its rotation.
void FillStack(LayerList& list, const QTemporaryDir& dir) {
    // Each Insert(0) pushes the earlier layers down, so the finished list is tiled at 0, shape at
    // 1, picture at 2 and text at 3. The test that casts layers by index depends on this order.
    auto text = text_fixtures::Layer({"Take {timecode}", "two"},
                                     [](layers::TMyTEXT_LAYER& s) { s.Shadow = true; });
    KeyAcross(*text, 5, 40);
    list.Insert(0, std::move(text));

    auto picture =
        std::make_unique<TImageLayer>(TenFrameGif(dir), imaging::Image24(), imaging::Image24());
    picture->Settings.WidthPercent = 300;
    KeyAcross(*picture, 60, 20);
    list.Insert(0, std::move(picture));

    auto shape = sign_fixtures::Shape(
        layers::kShapeLines,
        {sign_fixtures::Fixed(20, 20), sign_fixtures::Fixed(90, 30), sign_fixtures::Fixed(60, 90)},
        [](layers::TMySign_LAYER& s) { s.Rotation = 15; });
    list.Insert(0, std::move(shape));

    auto tiled = text_fixtures::Layer({"tile"}, [](layers::TMyTEXT_LAYER& s) {
        s.Tile = true;
        s.TileGap = 10;
        s.Opacity = 60;
    });
    // A disabled layer keeps its place in the list but gets no renderer, so four layers give three
    // renderers.
    tiled->Enabled = false;
    list.Insert(0, std::move(tiled));
}

layers::FieldContext Fields() {
    layers::FieldContext fields;
    fields.InputPath = QStringLiteral("/videos/take.mp4");
    fields.FrameRateNum = 25;
    fields.FrameRateDen = 1;
    return fields;
}

using Frames = std::vector<QImage>;

bool SamePoints(const std::vector<layers::TFixedPoint>& a,
                const std::vector<layers::TFixedPoint>& b) {
    // The form of std::equal with both end iterators also compares the lengths, so lists of
    // different size are unequal and neither is read past its end.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const auto& p, const auto& q) { return p.X == q.X && p.Y == q.Y; });
}

// What one job draws: every frame of a run through `draw`.
Frames DrawRun(const std::function<void(QImage&, int64_t)>& draw) {
    Frames frames;
    for (int n = 0; n < kFrames; ++n) {
        // A new background for each frame keeps one frame's drawing out of the next, so whatever
        // carries over between frames comes from the layers or renderers alone.
        QImage frame = Background();
        draw(frame, n * kFrameTime);
        frames.push_back(frame);
    }
    return frames;
}

// Two jobs drawing the same layers at the same time, each with the renderers it made from one
// snapshot, draw every frame as the layers drawn alone on one thread do.
TEST(LayerRenderersTest, TwoJobsAtOnceDrawWhatOneThreadDrawsAlone) {
    QTemporaryDir dir;
    LayerList list;
    FillStack(list, dir);
    const layers::FieldContext fields = Fields();
    const LayerSnapshot snapshot(list);

    // Each thread assigns only its own element, so the results need no lock.
    Frames jobs[2];
    {
        std::vector<std::thread> threads;
        for (Frames& job : jobs)
            threads.emplace_back([&snapshot, &fields, &job] {
                // The renderers are made inside the thread, so both the making and the drawing
                // from the shared snapshot may overlap with the other job.
                layers::LayerRenderers renderers = snapshot.Renderers();
                job = DrawRun([&](QImage& frame, int64_t time) {
                    renderers.Draw(frame, true, time, {}, &fields);
                });
            });
        // The threads hold references to snapshot, fields and jobs, so they must end before those
        // are read here or go out of scope.
        for (std::thread& thread : threads) thread.join();
    }

    // This draws the list's own layers, which changes them, and so comes after the snapshot was
    // taken and both jobs have ended.
    const Frames alone = DrawRun([&](QImage& frame, int64_t time) {
        layers::DrawLayers(list, frame, true, time, {}, &fields);
    });
    ASSERT_EQ(alone.size(), static_cast<size_t>(kFrames));
    EXPECT_NE(alone.front(), alone.back());  // the keys and the animation move
    for (int job = 0; job < 2; ++job) {
        // The size is asserted first because the loop below indexes both vectors without a bounds
        // check.
        ASSERT_EQ(jobs[job].size(), alone.size());
        for (int n = 0; n < kFrames; ++n)
            EXPECT_EQ(jobs[job][n], alone[n]) << "job " << job << ", frame " << n;
    }
}

// A job's draws change nothing of the layers the user made: keyed values, measurements, turned
// points and the animation's frame stay as the editors left them.
TEST(LayerRenderersTest, DrawingForAJobLeavesTheUsersLayersAsTheyWere) {
    QTemporaryDir dir;
    LayerList list;
    FillStack(list, dir);
    // The casts are unchecked and rely on the order FillStack leaves. Index 0 is the disabled
    // tiled text.
    auto& shape = static_cast<TSignLayer&>(list.At(1));
    auto& picture = static_cast<TImageLayer&>(list.At(2));
    auto& text = static_cast<TTextLayer&>(list.At(3));
    // These are copies by value, taken before any drawing. The text's X is 40 here, while its
    // first key says 5, so a keyed value written back during the run would show up.
    const layers::TMySign_LAYER shapeBefore = shape.Settings;
    const layers::TMyImage_LAYER pictureBefore = picture.Settings;
    const layers::TMyTEXT_LAYER textBefore = text.Settings;

    // The snapshot is a temporary that is gone after this statement, so the renderers must be able
    // to draw without it.
    layers::LayerRenderers renderers = LayerSnapshot(list).Renderers();
    EXPECT_EQ(renderers.Count(), 3);  // the disabled layer is not drawn
    DrawRun([&](QImage& frame, int64_t time) { renderers.Draw(frame, true, time); });

    EXPECT_TRUE(SamePoints(shape.Settings.Points, shapeBefore.Points));
    EXPECT_EQ(shape.Settings.AppliedRotation, shapeBefore.AppliedRotation);
    EXPECT_TRUE(shape.Settings == shapeBefore);
    EXPECT_EQ(picture.Settings.X, pictureBefore.X);
    EXPECT_TRUE(picture.Settings == pictureBefore);
    EXPECT_EQ(picture.CurrentFrame, 0);
    EXPECT_EQ(text.Settings.X, textBefore.X);
    EXPECT_EQ(text.Settings.Opacity, textBefore.Opacity);
    EXPECT_TRUE(text.Settings == textBefore);
    for (const TLayer* layer : {static_cast<TLayer*>(&shape), static_cast<TLayer*>(&picture),
                                static_cast<TLayer*>(&text)})
        EXPECT_EQ(layer->Drawn(), layers::DrawnLayer{}) << "the user's layer was never drawn";
}

// The layer is built by a function rather than stored in the row, since the picture needs a file
// in the running test's own directory.
struct DrawnRow {
    const char* name;
    std::function<std::unique_ptr<TLayer>(const QTemporaryDir&)> make;
};

const DrawnRow kDrawnRows[] = {
    {"text",
     [](const QTemporaryDir&) -> std::unique_ptr<TLayer> {
         auto text = text_fixtures::Layer({"first line", "second"});
         KeyAcross(*text, 10, 30);
         return text;
     }},
    {"picture",
     [](const QTemporaryDir& dir) -> std::unique_ptr<TLayer> {
         auto picture = std::make_unique<TImageLayer>(TenFrameGif(dir), imaging::Image24(),
                                                      imaging::Image24());
         KeyAcross(*picture, 10, 50);
         return picture;
     }},
    {"shape",
     [](const QTemporaryDir&) -> std::unique_ptr<TLayer> {
         // This shape gets no keys, so the table covers an unkeyed layer beside the two keyed
         // ones.
         return sign_fixtures::Shape(layers::kShapeRectangle,
                                     {sign_fixtures::Fixed(10, 10), sign_fixtures::Fixed(70, 50)});
     }},
};

class LayerRendererDrawn : public ::testing::TestWithParam<DrawnRow> {};

// What a renderer's draw returns is what the same draw of the layer itself measures.
TEST_P(LayerRendererDrawn, ReturnsWhatTheLayersOwnDrawMeasures) {
    QTemporaryDir dir;
    // The directory is declared before the layer and so outlives it, which keeps the GIF on disk
    // for as long as the layer exists.
    const std::unique_ptr<TLayer> layer = GetParam().make(dir);
    LayerRenderer renderer(*layer);
    // With keys at 0 and 640000, the three times fall on the first key, between the keys at
    // 250000, and past the last key at 1000000. The first value is spelled int64_t{0} because a
    // braced list in a range loop needs a single type.
    for (const int64_t time : {int64_t{0}, kSecond / 4, kSecond}) {
        QImage byRenderer = Background();
        const layers::DrawnLayer drawn = renderer.Draw(byRenderer, true, time);
        QImage byLayer = Background();
        layer->Draw(byLayer, true, time);
        EXPECT_EQ(byRenderer, byLayer) << time;
        EXPECT_EQ(drawn, layer->Drawn()) << time;
        // Two empty measurements would also be equal, so this makes sure that something with a
        // width was measured.
        EXPECT_GT(drawn.Bounds.Right, drawn.Bounds.Left) << time;
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, LayerRendererDrawn, ::testing::ValuesIn(kDrawnRows), RowName());

}  // namespace
