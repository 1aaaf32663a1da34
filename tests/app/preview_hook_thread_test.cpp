// The player's hook draws on its own thread while the user-interface thread edits the layers
// and tells the hook they changed: the drawing thread reads only the snapshot it was handed.
// Run under the thread sanitizer by scripts/test.
#include <gtest/gtest.h>

#include <QImage>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "app/preview_hook.h"
#include "layers/draw_layers.h"
#include "layers/image_layer.h"
#include "layers/sign_layer.h"
#include "layers/text_layer.h"
#include "support/table_rows.h"

namespace {

constexpr int kEdits = 200;
// One frame at 25 frames a second in microseconds, 1,000,000 / 25, which matches the 25/1 rate the
// test puts in its fields.
constexpr int64_t kFrameTime = 40000;

QImage Background() {
    QImage frame(160, 90, QImage::Format_RGB32);
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) frame.setPixel(x, y, qRgb(x, y, (x + y) / 2));
    return frame;
}

// Fills the list with one layer of each kind the edits look for. Each goes in at index 0, so the
// text layer, inserted first, ends up last, and the shape stands first.
void FillLayers(layers::LayerList& list) {
    auto text = std::make_unique<layers::TTextLayer>(QStringList{"Take {timecode}", "two"});
    text->Settings.FontSize = 12;
    text->AddKey();
    text->LastKey->KeyTime = 0;
    text->Settings.X = 60;
    text->AddKey();
    // The two keys lie at 0 and 1,600,000, so the frame compared at the end, at 400,000, falls
    // between them and not on a key.
    text->LastKey->KeyTime = 40 * kFrameTime;
    list.Insert(0, std::move(text));
    const layers::TDefaultPictures pictures = layers::DefaultWatermarkPictures();
    auto image = std::make_unique<layers::TImageLayer>(QString(), pictures.Colour, pictures.Mask);
    image->Settings.Rotation = 20;
    list.Insert(0, std::move(image));
    auto shape = std::make_unique<layers::TSignLayer>(layers::kShapeLines);
    // The coordinates are stored shifted left by 16 bits, so pixel 20 is 20 * 65536 = 1,310,720.
    // An edit that writes a point has to shift in the same way.
    shape->Settings.Points = {{20 << 16, 20 << 16}, {90 << 16, 30 << 16}, {60 << 16, 80 << 16}};
    list.Insert(0, std::move(shape));
}

// Returns the first layer whose real type is Layer, and throws if the list has none, so an edit
// cannot go on with a null pointer. The reference is good only until that layer leaves the list.
template <typename Layer>
Layer& Find(layers::LayerList& list) {
    for (int i = 0; i < list.Count(); ++i)
        if (auto* layer = dynamic_cast<Layer*>(&list.At(i))) return *layer;
    throw std::logic_error("no such layer");
}

struct EditRow {
    const char* name;
    // The n-th edit on the user-interface thread.
    std::function<void(layers::LayerList&, int n)> edit;
};

const EditRow kEditRows[] = {
    {"moves_and_fades",
     [](layers::LayerList& list, int n) {
         Find<layers::TTextLayer>(list).Settings.X = n % 80;
         Find<layers::TImageLayer>(list).Settings.Opacity = 255 - n % 200;
         Find<layers::TSignLayer>(list).Settings.Rotation = n % 360;
     }},
    {"rewrites_lines_and_keys",
     [](layers::LayerList& list, int n) {
         auto& text = Find<layers::TTextLayer>(list);
         text.Lines = {QStringLiteral("edit %1").arg(n), QStringLiteral("{timecode}")};
         // This needs at least one key; FillLayers adds two, and no edit takes keys away.
         text.Keys.back()->Y = n % 90;
         Find<layers::TSignLayer>(list).Settings.Points.back().X = (n % 150) << 16;
     }},
    {"adds_and_removes_layers",
     [](layers::LayerList& list, int n) {
         // Even edits insert a layer and odd ones release it again, so the length swings between 4
         // and 3. The last edit, 199, is odd and leaves the three layers of FillLayers.
         if (n % 2 == 0) {
             auto text = std::make_unique<layers::TTextLayer>(QStringList{"short-lived"});
             text->Settings.Y = n % 90;
             list.Insert(0, std::move(text));
         } else {
             list.Release(0);
         }
         // The last layer is the keyed text. It is off at every third edit; at 199, 199 % 3 = 1,
         // so the final comparison has it enabled.
         list.At(list.Count() - 1).Enabled = n % 3 != 0;
     }},
};

class PreviewHookThreads : public ::testing::TestWithParam<EditRow> {};

TEST_P(PreviewHookThreads, DrawWhileTheLayersAreEditedAndThenDrawTheLastEdit) {
    layers::LayerList list;
    FillLayers(list);
    PreviewHook hook(list);
    layers::FieldContext fields;
    fields.FrameRateNum = 25;
    fields.FrameRateDen = 1;
    // The hook gets its own constant copy, while the local one serves DrawLayers below, so both
    // pictures resolve {timecode} from the same rate.
    hook.SetFields(std::make_shared<const layers::FieldContext>(fields));
    hook.LayersChanged();

    std::atomic<bool> editing{true};
    std::atomic<int> drawn{0};
    std::thread video([&] {
        // Frames keep coming until the edits are over, and at least a few of them.
        for (int64_t n = 0; editing.load() || n < 8; ++n) {
            QImage frame = Background();
            hook(frame, n * kFrameTime);
            drawn.fetch_add(1);
        }
    });
    for (int n = 0; n < kEdits; ++n) {
        GetParam().edit(list, n);
        hook.LayersChanged();
        if (n % 20 == 0) std::this_thread::yield();
    }
    editing.store(false);
    // The hook is called from this thread further down, so the drawing thread has to be finished
    // first.
    video.join();
    EXPECT_GT(drawn.load(), 0);

    // The next frame shows the layers as the last edit left them.
    const int64_t time = 10 * kFrameTime;
    QImage previewed = Background();
    hook(previewed, time);
    QImage expected = Background();
    layers::DrawLayers(list, expected, true, time, {}, &fields);
    // If nothing were drawn, two bare backgrounds would compare equal and the next check would
    // prove nothing.
    EXPECT_NE(expected, Background());
    EXPECT_EQ(previewed, expected);
}

INSTANTIATE_TEST_SUITE_P(Edits, PreviewHookThreads, ::testing::ValuesIn(kEditRows), RowName());

// Until the hook is told of the layers, it draws none of them.
TEST(PreviewHookSnapshot, TheLayersReachTheFramesOnlyWhenTheHookIsTold) {
    layers::LayerList list;
    PreviewHook hook(list);
    hook.LayersChanged();
    FillLayers(list);
    QImage frame = Background();
    hook(frame, 0);
    EXPECT_EQ(frame, Background()) << "the snapshot was taken of no layers";
    hook.LayersChanged();
    hook(frame, 0);
    EXPECT_NE(frame, Background());
}

}  // namespace
