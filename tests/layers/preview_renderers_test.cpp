/*
 * Draws a three-layer list through one long-lived PreviewRenderers, edits the list, and checks
 * that the next draw matches that of a PreviewRenderers made after the edit. Each row gives an
 * edit and the total number of copies expected by then, so a stale copy and a needless new one
 * both fail. The edits reach layers by position, which ties the Text, Picture and Sign helpers to
 * the order FillStack leaves.
 */
#include "layers/preview_renderers.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "gif_writer.h"
#include "layers/image_layer.h"
#include "layers/sign_layer.h"
#include "layers/text_layer.h"
#include "sign_fixtures.h"
#include "support/table_rows.h"
#include "text_fixtures.h"

namespace {

using layers::LayerList;
using layers::PreviewRenderers;

constexpr int64_t kFrameTime = 40000;

QImage Background() {
    QImage frame(160, 120, QImage::Format_RGB32);
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) frame.setPixel(x, y, qRgb(x, y, (x + y) / 2));
    return frame;
}

QString FourFrameGif(const QTemporaryDir& dir) {
    std::vector<QRgb> palette;
    std::vector<gif_writer::GifFrame> frames;
    for (int i = 0; i < 4; ++i) {
        // The colours differ from frame to frame and stay in range up to i = 3, which gives (180,
        // 105, 40).
        palette.push_back(qRgb(i * 60, 255 - i * 50, 40));
        frames.push_back(gif_writer::Solid(8, 8, static_cast<uint8_t>(i), 4));
    }
    const QString path = dir.filePath("four.gif");
    EXPECT_TRUE(gif_writer::WriteGif(path, 8, 8, palette, frames));
    return path;
}

// Text on top, an animated picture, a shape at the bottom.
void FillStack(LayerList& list, const QTemporaryDir& dir) {
    // The bottom layer goes in first, because each Insert(0) puts the new layer above the earlier
    // ones. The result is text at 0, picture at 1 and shape at 2.
    auto shape = sign_fixtures::Shape(layers::kShapeLines,
                                      {sign_fixtures::Fixed(20, 20), sign_fixtures::Fixed(90, 30)});
    list.Insert(0, std::move(shape));
    auto picture = std::make_unique<layers::TImageLayer>(FourFrameGif(dir), imaging::Image24(),
                                                         imaging::Image24());
    picture->Settings.WidthPercent = 200;
    list.Insert(0, std::move(picture));
    list.Insert(0, text_fixtures::Layer({"first", "second"}));
}

// This cast and the two below are unchecked, so they hold only while the list has the order
// FillStack gave it, not after a swap or an insert at the top.
layers::TTextLayer& Text(LayerList& list) {
    return static_cast<layers::TTextLayer&>(list.At(0));
}
layers::TImageLayer& Picture(LayerList& list) {
    return static_cast<layers::TImageLayer&>(list.At(1));
}
layers::TSignLayer& Sign(LayerList& list) {
    return static_cast<layers::TSignLayer&>(list.At(2));
}

struct EditRow {
    const char* name;
    std::function<void(LayerList&)> edit;
    int madeAfter;  // copies made in all, three of them by the first draw
};

// An edit to an existing layer leaves the count at the three copies of the first draw; only the
// row that inserts a layer expects a fourth.
const EditRow kEditRows[] = {
    {"nothing", [](LayerList&) {}, 3},
    {"text_moved_and_rewritten",
     [](LayerList& list) {
         Text(list).Settings.X = 40;
         Text(list).Lines = {"another"};
     },
     3},
    {"picture_resized", [](LayerList& list) { Picture(list).Settings.WidthPercent = 50; }, 3},
    {"picture_replaced",
     [](LayerList& list) {
         // The pictures are replaced inside the same layer object, so the preview has to show the
         // new content without making another copy.
         Picture(list).ColourPicture = imaging::Image24(6, 6, qRgb(10, 20, 200));
         Picture(list).MaskPicture = imaging::Image24(6, 6, qRgb(255, 255, 255));
         Picture(list).PictureChanged();
     },
     3},
    {"shape_turned_and_selected",
     [](LayerList& list) {
         Sign(list).Settings.Rotation = 45;
         Sign(list).ShapeSelected = true;
     },
     3},
    {"text_keyed",
     [](LayerList& list) {
         // The first key is added before Y changes and the second after it. With keys at 0 and 8 *
         // 40000 = 320000, the compared draw at 160000 falls halfway between them.
         Text(list).AddKey();
         Text(list).LastKey->KeyTime = 0;
         Text(list).Settings.Y = 80;
         Text(list).AddKey();
         Text(list).LastKey->KeyTime = 8 * kFrameTime;
     },
     3},
    {"layer_added_on_top", [](LayerList& list) { list.Insert(0, text_fixtures::Layer({"new"})); },
     4},
    {"layers_swapped", [](LayerList& list) { list.Swap(0, 2); }, 3},
    {"layer_hidden", [](LayerList& list) { Picture(list).Enabled = false; }, 3},
};

class PreviewRenderersEdit : public ::testing::TestWithParam<EditRow> {};

// After an edit the preview draws what fresh copies of the layers draw, and it made copies only
// of layers it had not seen.
TEST_P(PreviewRenderersEdit, DrawsTheEditAsFreshCopiesDo) {
    QTemporaryDir dir;
    LayerList list;
    FillStack(list, dir);
    PreviewRenderers preview;
    // Draws at 0, 40000 and 80000 come before the edit, so the copies already exist and have been
    // used when the layers change.
    for (int n = 0; n < 3; ++n) {
        QImage frame = Background();
        preview.Draw(list, frame, false, n * kFrameTime);
    }
    GetParam().edit(list);

    const int64_t time = 4 * kFrameTime;
    QImage previewed = Background();
    preview.Draw(list, previewed, false, time);
    QImage fresh = Background();
    // The temporary object has drawn nothing before, so its copies come from the edited list and
    // serve as the reference.
    PreviewRenderers().Draw(list, fresh, false, time);
    EXPECT_EQ(previewed, fresh);
    EXPECT_EQ(preview.Made(), GetParam().madeAfter);
    for (int i = 0; i < list.Count(); ++i) {
        // A hidden layer is left out because the edited list was drawn without it, so no current
        // bounds are expected for it.
        if (!list.At(i).Enabled) continue;
        EXPECT_EQ(preview.Drawn(list.At(i)).Bounds.Right > 0, true) << "layer " << i;
        // A layer that was never drawn reports a default DrawnLayer, so this shows that the
        // preview drew on its copies and not on the list's own layers.
        EXPECT_EQ(list.At(i).Drawn(), layers::DrawnLayer{}) << "the user's layer " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Edits, PreviewRenderersEdit, ::testing::ValuesIn(kEditRows), RowName());

}  // namespace
