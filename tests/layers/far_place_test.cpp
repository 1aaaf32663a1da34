#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include "layers/image_layer.h"
#include "layers/layer.h"
#include "layers/sign_layer.h"
#include "layers/text_layer.h"
#include "sign_fixtures.h"
#include "support/table_rows.h"

// Layers placed far outside a small frame, by the project file's extreme values or by keys
// between them, are drawn for real: nothing may be written outside the frame, a layer off the
// frame leaves it as it was, and one partly on it draws there what a larger frame shows of it.
namespace {

using layers::TLayer;

constexpr int kWidth = 32;
constexpr int kHeight = 24;
const QRgb kBackground = qRgb(90, 90, 90);

// Percent that puts a layer's pixel position at about INT_MAX on the small frame.
const double kIntMaxX = std::numeric_limits<int>::max() / static_cast<double>(kWidth) * 100;
const double kIntMaxY = std::numeric_limits<int>::max() / static_cast<double>(kHeight) * 100;
constexpr double kHuge = 1e308;

enum class Kind { Picture, Text, Shape };

imaging::Image24 Filled(int width, int height, QRgb rgb) {
    imaging::Image24 image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.SetPixelRgb(x, y, rgb);
    return image;
}

// A layer of `kind` at (x, y): percent for pictures and text, pixels of the first point for a
// shape (a line `Length` pixels long running right from it). Keys, when given, move it from
// the first place to the second over one second.
struct Place {
    double X;
    double Y;
    double Length = 40;
};

// A key at the start where the layer stands, and one a second later at `to`.
template <typename Layer>
void KeyToPlace(Layer& layer, const Place& to) {
    layer.AddKey();
    layer.LastKey->KeyTime = 0;
    layer.AddKey();
    layer.LastKey->KeyTime = sign_fixtures::kSecond;
    layer.LastKey->X = to.X;
    layer.LastKey->Y = to.Y;
}

std::unique_ptr<TLayer> MakeLayer(Kind kind, Place at, const Place* keyedTo = nullptr) {
    switch (kind) {
        case Kind::Picture: {
            auto layer = std::make_unique<layers::TImageLayer>(
                QString(), Filled(12, 10, qRgb(250, 20, 20)), Filled(12, 10, qRgb(255, 255, 255)));
            layer->Settings.X = at.X;
            layer->Settings.Y = at.Y;
            if (keyedTo) KeyToPlace(*layer, *keyedTo);
            return layer;
        }
        case Kind::Text: {
            auto layer = std::make_unique<layers::TTextLayer>(QStringList{"WWWWWWWWWWWW"});
            layer->Settings.Color = 0x00FFFFFF;
            layer->Settings.FontSize = 20;
            layer->Settings.X = at.X;
            layer->Settings.Y = at.Y;
            if (keyedTo) KeyToPlace(*layer, *keyedTo);
            return layer;
        }
        case Kind::Shape: {
            auto layer = sign_fixtures::Shape(
                layers::kShapeLines,
                {sign_fixtures::Fixed(at.X, at.Y), sign_fixtures::Fixed(at.X + at.Length, at.Y)});
            layer->Settings.LineWidth = 3;
            if (keyedTo) {
                layer->AddKey();
                layer->LastKey->KeyTime = 0;
                layer->AddKey();
                layer->LastKey->KeyTime = sign_fixtures::kSecond;
                layer->LastKey->Points = {
                    sign_fixtures::Fixed(keyedTo->X, keyedTo->Y),
                    sign_fixtures::Fixed(keyedTo->X + keyedTo->Length, keyedTo->Y)};
            }
            return layer;
        }
    }
    return nullptr;
}

QImage Frame(int width = kWidth, int height = kHeight) {
    QImage frame(width, height, QImage::Format_RGB32);
    frame.fill(kBackground);
    return frame;
}

// A frame with a guard row of known pixels above and below, so a write outside the frame's
// own rows shows (and trips the address sanitizer when it is on).
struct GuardedFrame {
    QImage Whole = Frame(kWidth, kHeight + 2);
    QImage View{Whole.bits() + Whole.bytesPerLine(), kWidth, kHeight,
                static_cast<qsizetype>(Whole.bytesPerLine()), QImage::Format_RGB32};
    bool GuardsIntact() const {
        for (int x = 0; x < kWidth; ++x)
            if (Whole.pixel(x, 0) != kBackground || Whole.pixel(x, kHeight + 1) != kBackground)
                return false;
        return true;
    }
};

bool Untouched(const QImage& frame) {
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            if (frame.pixel(x, y) != kBackground) return false;
    return true;
}

struct FarRow {
    const char* name;
    Kind kind;
    Place at;
    bool keyed = false;  // keyed from `at` to `to`, drawn at `time`
    Place to{0, 0};
    int64_t time = 0;
};

class FarPlaceTest : public ::testing::TestWithParam<FarRow> {};

TEST_P(FarPlaceTest, LeavesTheFrameAsItWas) {
    const FarRow& row = GetParam();
    auto layer = MakeLayer(row.kind, row.at, row.keyed ? &row.to : nullptr);
    GuardedFrame frame;
    layer->Draw(frame.View, true, row.time);
    EXPECT_TRUE(frame.GuardsIntact());
    EXPECT_TRUE(Untouched(frame.View));
    // A second draw takes the same path through whatever the first one kept.
    layer->Draw(frame.View, true, row.time);
    EXPECT_TRUE(frame.GuardsIntact());
    EXPECT_TRUE(Untouched(frame.View));
}

const FarRow kFarRows[] = {
    {"picture at X 7e8", Kind::Picture, {7e8, 50}},
    {"picture at X -7e8", Kind::Picture, {-7e8, 50}},
    {"picture at Y 1e9", Kind::Picture, {50, 1e9}},
    {"picture at Y -1e9", Kind::Picture, {50, -1e9}},
    {"picture at X 1e308", Kind::Picture, {kHuge, 50}},
    {"picture at Y -1e308", Kind::Picture, {50, -kHuge}},
    {"picture at INT_MAX pixels", Kind::Picture, {kIntMaxX, kIntMaxY}},
    {"picture at -INT_MAX pixels", Kind::Picture, {-kIntMaxX, -kIntMaxY}},
    {"picture keyed past infinity", Kind::Picture, {kHuge, 50}, true, {-kHuge, 50}, 500000},
    {"picture keyed to NaN", Kind::Picture, {kHuge, kHuge}, true, {-kHuge, -kHuge}, 0},
    {"text at X 7e8", Kind::Text, {7e8, 50}},
    {"text at X -7e8", Kind::Text, {-7e8, 50}},
    {"text at Y 1e9", Kind::Text, {50, 1e9}},
    {"text at Y -1e9", Kind::Text, {50, -1e9}},
    {"text at X 1e308", Kind::Text, {kHuge, 50}},
    {"text at Y -1e308", Kind::Text, {50, -kHuge}},
    {"text at INT_MAX pixels", Kind::Text, {kIntMaxX, kIntMaxY}},
    {"text at -INT_MAX pixels", Kind::Text, {-kIntMaxX, -kIntMaxY}},
    {"text keyed past infinity", Kind::Text, {kHuge, 50}, true, {-kHuge, 50}, 500000},
    {"text keyed to NaN", Kind::Text, {kHuge, kHuge}, true, {-kHuge, -kHuge}, 0},
    // Shape points are 16.16 fixed point: these are the ends of what it holds.
    {"shape far right", Kind::Shape, {32000, 12}},
    {"shape far left", Kind::Shape, {-32768, 12}},
    {"shape far below", Kind::Shape, {10, 32767}},
    {"shape beyond 16.16", Kind::Shape, {1e9, 1e9}},
    {"shape keyed between the ends", Kind::Shape, {-32768, -32768}, true, {32000, -32768}, 500000},
};

INSTANTIATE_TEST_SUITE_P(Layers, FarPlaceTest, ::testing::ValuesIn(kFarRows), RowName());

// A layer partly on the frame: the frame shows exactly what the middle of a frame three times
// as large shows of the same layer moved by one frame's size, where nothing is cut.
struct PartRow {
    const char* name;
    Kind kind;
    Place at;       // on the small frame
    Place shifted;  // the same pixel place on the large one
    int64_t rotation = 0;
};

class PartlyOnTest : public ::testing::TestWithParam<PartRow> {};

void Turn(TLayer& layer, int64_t rotation) {
    if (auto* picture = dynamic_cast<layers::TImageLayer*>(&layer))
        picture->Settings.Rotation = rotation;
    if (auto* text = dynamic_cast<layers::TTextLayer*>(&layer)) text->Settings.Rotation = rotation;
    if (auto* shape = dynamic_cast<layers::TSignLayer*>(&layer))
        shape->Settings.Rotation = rotation;
}

TEST_P(PartlyOnTest, DrawsWhatALargerFrameShows) {
    const PartRow& row = GetParam();
    auto small = MakeLayer(row.kind, row.at);
    auto large = MakeLayer(row.kind, row.shifted);
    Turn(*small, row.rotation);
    Turn(*large, row.rotation);
    GuardedFrame frame;
    small->Draw(frame.View, true, 0);
    QImage wide = Frame(3 * kWidth, 3 * kHeight);
    large->Draw(wide, true, 0);
    EXPECT_TRUE(frame.GuardsIntact());
    const QImage expected = wide.copy(kWidth, kHeight, kWidth, kHeight);
    EXPECT_FALSE(Untouched(expected));  // the case shows part of the layer
    EXPECT_EQ(frame.View.convertToFormat(QImage::Format_RGB32), expected);
}

// Percent X on the small frame p, on the large one (p + 100) / 3; both exact in binary.
const PartRow kPartRows[] = {
    {"picture over the left edge", Kind::Picture, {-25, 50}, {25, 50}},
    {"picture over the bottom edge", Kind::Picture, {50, 87.5}, {50, 62.5}},
    {"turned picture over the top edge", Kind::Picture, {25, -25}, {41.666666666666664, 25}, 30},
    {"text over the left edge", Kind::Text, {-50, 50}, {16.666666666666668, 50}},
    {"turned text over the left edge", Kind::Text, {-50, 50}, {16.666666666666668, 50}, 180},
    {"shape over the left edge", Kind::Shape, {-20, 12}, {12, 36}},
    {"shape across the whole frame", Kind::Shape, {-30000, 12, 60000}, {-29968, 36, 60000}},
};

INSTANTIATE_TEST_SUITE_P(Layers, PartlyOnTest, ::testing::ValuesIn(kPartRows), RowName());

}  // namespace
