/*
 * Draws picture layers into small in-memory frames and checks the pixels together with what the
 * layer records: current frame, decode count, drawn size and bounds. The file tests share a
 * fixture whose temporary directory holds the PNG, BMP or GIF they write, and the file must be
 * written before the layer is built, because the constructor already reads it. Apart from the
 * default pictures, which are examined directly, the remaining tests build a layer from one colour
 * and one mask picture without a file, change its settings, draw it and compare. Tables supply the
 * delays, sizes and angles.
 */
#include "layers/image_layer.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "gif_writer.h"
#include "imaging/mode_blend.h"
#include "support/table_rows.h"

namespace {

using gif_writer::GifFrame;
using gif_writer::Solid;
using layers::TImageLayer;
using layers::TMyImage_LAYER;
using layers::TRect;

// Draw times and key times count in microseconds, while GIF delays are in hundredths of a second,
// so one delay unit is 10000 here.
constexpr int64_t kSecond = 1000000;

imaging::Image24 Filled(int width, int height, QRgb rgb) {
    return imaging::Image24(width, height, rgb);
}

// A new QImage has undefined pixels, so the fill is what makes frames comparable. Format_RGB32
// pixels read back with alpha 255, which lets them be compared directly with qRgb values.
QImage Frame(int width, int height, QRgb fill = qRgb(0, 0, 0)) {
    QImage frame(width, height, QImage::Format_RGB32);
    frame.fill(fill);
    return frame;
}

// A layer that draws its fallback pictures: a picture without a file.
std::unique_ptr<TImageLayer> PictureLayer(const imaging::Image24& colour,
                                          const imaging::Image24& mask) {
    // The empty path leaves the layer with the two pictures given here, so a test decides every
    // source pixel itself.
    auto layer = std::make_unique<TImageLayer>(QString(), colour, mask);
    // A new layer stands at 40 percent on both axes. Zero puts the top-left corner at frame pixel
    // (0, 0), so that expected boxes start there.
    layer->Settings.X = 0;
    layer->Settings.Y = 0;
    return layer;
}

// With a white mask and full opacity a white pixel lands on black as floor(255 * 255 / 256) = 254,
// not 255. That is still different from black, so Changed finds the whole picture.
std::unique_ptr<TImageLayer> WhiteLayer(int width, int height) {
    return PictureLayer(Filled(width, height, qRgb(255, 255, 255)),
                        Filled(width, height, qRgb(255, 255, 255)));
}

// The bounding box of pixels that differ from `background`.
QRect Changed(const QImage& frame, QRgb background) {
    // The box starts as a null rectangle, and uniting that with a pixel gives the pixel itself. A
    // frame without differences therefore returns QRect(), which a test can compare against.
    QRect box;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            if (frame.pixel(x, y) != background) box |= QRect(x, y, 1, 1);
    return box;
}

class ImageLayerFiles : public testing::Test {
protected:
    // Builds a name inside the temporary directory without creating anything, so it also serves
    // for a file that must not exist.
    QString Path(const QString& name) const { return dir.filePath(name); }

    // Ten frames, frame i a solid 2 x 2 picture in palette colour i (red i * 20).
    QString TenFrameGif(int delay = 10) {
        // The red value names the frame: a pixel read as 40 can come from frame 2 alone. Ten
        // colours are padded to 16 by the writer, which leaves these indices as they are.
        std::vector<QRgb> palette;
        std::vector<GifFrame> frames;
        for (int i = 0; i < 10; ++i) {
            palette.push_back(qRgb(i * 20, 0, 0));
            frames.push_back(Solid(2, 2, static_cast<uint8_t>(i), delay));
        }
        const QString path = Path("ten.gif");
        // The ASSERT macros return from the function without a value, which a function returning
        // QString does not allow, hence EXPECT.
        EXPECT_TRUE(gif_writer::WriteGif(path, 2, 2, palette, frames));
        return path;
    }

    // Each test gets its own fixture object and so its own directory, removed with its files at
    // the end. Fixed names such as ten.gif cannot collide between tests.
    QTemporaryDir dir;
    // The fallbacks have a size and colours that the pictures written by these tests do not use,
    // so a layer that fell back by mistake fails the comparison.
    const imaging::Image24 fallbackColour = Filled(3, 2, qRgb(1, 2, 3));
    const imaging::Image24 fallbackMask = Filled(3, 2, qRgb(200, 200, 200));
};

TEST_F(ImageLayerFiles, NewLayerDefaults) {
    TImageLayer layer(QString(), fallbackColour, fallbackMask);
    EXPECT_EQ(layer.Kind, layers::TLayer::kImage);
    EXPECT_TRUE(layer.KeepLooping);
    EXPECT_FALSE(layer.Animated);
    EXPECT_EQ(layer.CurrentFrame, 0);
    EXPECT_TRUE(layer.Keys.empty());
    const TMyImage_LAYER& s = layer.Settings;
    EXPECT_EQ(s.X, 40);
    EXPECT_EQ(s.Y, 40);
    EXPECT_EQ(s.WidthPercent, 100);
    EXPECT_EQ(s.HeightPercent, 100);
    EXPECT_EQ(s.Opacity, 255);
    EXPECT_EQ(s.Rotation, 0);
    EXPECT_EQ(s.BlendMode, 0);
    EXPECT_FALSE(s.Tile);
    EXPECT_FALSE(s.AutoSize);
}

TEST_F(ImageLayerFiles, MissingOrEmptyFileGivesTheFallbacks) {
    // An empty path and a path to nothing must end the same way: the fallbacks are kept, LoadFrame
    // reports failure, and the failed attempt is not counted as a decode.
    for (const QString& name : {QString(), Path("missing.png")}) {
        TImageLayer layer(name, fallbackColour, fallbackMask);
        EXPECT_EQ(layer.ColourPicture.ToImage(), fallbackColour.ToImage()) << name.toStdString();
        EXPECT_EQ(layer.MaskPicture.ToImage(), fallbackMask.ToImage()) << name.toStdString();
        EXPECT_FALSE(layer.LoadFrame(0));
        EXPECT_EQ(layer.DecodeCount(), 0);
    }
}

TEST_F(ImageLayerFiles, PngAlphaBecomesTheMask) {
    QImage picture(3, 1, QImage::Format_ARGB32);
    picture.setPixel(0, 0, qRgba(255, 0, 0, 255));
    picture.setPixel(1, 0, qRgba(0, 0, 255, 128));
    picture.setPixel(2, 0, qRgba(10, 20, 30, 0));
    ASSERT_TRUE(picture.save(Path("alpha.png")));
    TImageLayer layer(Path("alpha.png"), fallbackColour, fallbackMask);
    // Over white: (c * a + 255 * (255 - a) + 127) / 255.
    EXPECT_EQ(layer.ColourPicture.PixelRgb(0, 0), qRgb(255, 0, 0));
    // Red is (0 * 128 + 255 * 127 + 127) / 255 = 127 after integer division, and blue stays 255
    // because picture and background agree.
    EXPECT_EQ(layer.ColourPicture.PixelRgb(1, 0), qRgb(127, 127, 255));
    // With alpha 0 the stored colour 10, 20, 30 has no weight left and the pixel becomes the white
    // it is laid over.
    EXPECT_EQ(layer.ColourPicture.PixelRgb(2, 0), qRgb(255, 255, 255));
    // The mask holds the alpha itself in all three channels, 255 for opaque down to 0 for clear.
    EXPECT_EQ(layer.MaskPicture.PixelRgb(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(layer.MaskPicture.PixelRgb(1, 0), qRgb(128, 128, 128));
    EXPECT_EQ(layer.MaskPicture.PixelRgb(2, 0), qRgb(0, 0, 0));
    EXPECT_FALSE(layer.Animated);
    EXPECT_EQ(layer.FrameCount, 1);
}

TEST_F(ImageLayerFiles, PictureWithoutAlphaHasAWhiteMask) {
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.fill(qRgb(9, 99, 199));
    ASSERT_TRUE(picture.save(Path("plain.bmp")));
    TImageLayer layer(Path("plain.bmp"), fallbackColour, fallbackMask);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) {
            EXPECT_EQ(layer.ColourPicture.PixelRgb(x, y), qRgb(9, 99, 199));
            EXPECT_EQ(layer.MaskPicture.PixelRgb(x, y), qRgb(255, 255, 255));
        }
}

TEST_F(ImageLayerFiles, PictureBeyondTheLargestSideIsShrunkToFit) {
    // Twice the largest side of 16384, so both sides must be halved: 32768 x 4 becomes 16384 x 2.
    // Colour and mask have to shrink together, since they are used pixel for pixel.
    QImage picture(32768, 4, QImage::Format_RGB32);
    picture.fill(qRgb(9, 99, 199));
    ASSERT_TRUE(picture.save(Path("wide.png")));
    TImageLayer layer(Path("wide.png"), fallbackColour, fallbackMask);
    EXPECT_EQ(layer.ColourPicture.Width(), 16384);
    EXPECT_EQ(layer.ColourPicture.Height(), 2);
    EXPECT_EQ(layer.MaskPicture.Width(), 16384);
    EXPECT_EQ(layer.MaskPicture.Height(), 2);
    // The last pixel of the last row shows that the shrunk picture is filled to its far corner.
    EXPECT_EQ(layer.ColourPicture.PixelRgb(16383, 1), qRgb(9, 99, 199));
}

TEST_F(ImageLayerFiles, StillPictureIsDecodedOnce) {
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(qRgb(200, 100, 50));
    ASSERT_TRUE(picture.save(Path("still.png")));
    TImageLayer layer(Path("still.png"), fallbackColour, fallbackMask);
    layer.Settings.X = 0;
    layer.Settings.Y = 0;
    QImage first = Frame(8, 8);
    layer.Draw(first, true, 0);
    // 75 further draws across three seconds; for a still picture the passing time must not lead to
    // another read of the file.
    for (int64_t t = 0; t < 3 * kSecond; t += 40000) {
        QImage frame = Frame(8, 8);
        layer.Draw(frame, true, t);
    }
    EXPECT_FALSE(layer.Animated);
    // The one decode is the constructor's, so none of the draws above added to it.
    EXPECT_EQ(layer.DecodeCount(), 1);
    // With the file gone the picture in memory is still drawn.
    ASSERT_TRUE(QFile::remove(Path("still.png")));
    QImage later = Frame(8, 8);
    layer.Draw(later, true, 5 * kSecond);
    EXPECT_EQ(later, first);
    // Unlike Draw, which gets by with the picture in memory, LoadFrame goes to the file and so
    // reports failure now that it is gone.
    EXPECT_FALSE(layer.LoadFrame(0));
}

TEST_F(ImageLayerFiles, GifFramesFollowTheTimeWithoutLooping) {
    TImageLayer layer(TenFrameGif(), fallbackColour, fallbackMask);
    ASSERT_TRUE(layer.Animated);
    ASSERT_EQ(layer.FrameCount, 10);
    ASSERT_EQ(layer.FrameDelay, 10);
    layer.KeepLooping = false;
    layer.Settings.X = 0;
    layer.Settings.Y = 0;
    // Played through in steps of 0.05 s: the index is round(t / 10000 / 10), ties to even.
    struct Step {
        int64_t Time;
        int Frame;
    };
    // The halves show the tie rule: 0.5 gives 0, 1.5 gives 2, 2.5 gives 2 and 5.5 gives 6. At
    // 950000 the result 9.5 rounds to 10, past the end, and is held at the last frame 9, as are
    // the later times.
    const Step steps[] = {{0, 0},      {50000, 0},   {150000, 2},     {250000, 2},
                          {550000, 6}, {650000, 6},  {850000, 8},     {900000, 9},
                          {950000, 9}, {1200000, 9}, {5 * kSecond, 9}};
    for (const Step& step : steps) {
        QImage frame = Frame(2, 2);
        layer.Draw(frame, true, step.Time);
        EXPECT_EQ(layer.CurrentFrame, step.Frame) << step.Time;
        // The index alone could move without the picture following, so the decoded colour is
        // checked too: frame 6 must read as red 120.
        EXPECT_EQ(layer.ColourPicture.PixelRgb(0, 0), qRgb(step.Frame * 20, 0, 0)) << step.Time;
    }
}

TEST_F(ImageLayerFiles, GifFramesLoopWhenAsked) {
    TImageLayer layer(TenFrameGif(), fallbackColour, fallbackMask);
    ASSERT_TRUE(layer.KeepLooping);
    QImage frame = Frame(2, 2);
    layer.Draw(frame, true, 1200000);
    // 1200000 / 10000 / 10 = 12, and 12 modulo the ten frames is 2. The modulo comes after the
    // rounding, as the second draw shows with 26 becoming 6.
    EXPECT_EQ(layer.CurrentFrame, 2);
    EXPECT_EQ(layer.ColourPicture.PixelRgb(1, 1), qRgb(40, 0, 0));
    layer.Draw(frame, true, 2550000);  // round(25.5) = 26
    EXPECT_EQ(layer.CurrentFrame, 6);
}

TEST_F(ImageLayerFiles, AnimationCountsFromTheFirstKey) {
    TImageLayer layer(TenFrameGif(), fallbackColour, fallbackMask);
    layer.AddKey();
    layer.LastKey->KeyTime = 2 * kSecond;
    QImage frame = Frame(2, 2);
    layer.Draw(frame, true, 2 * kSecond + 300000);
    EXPECT_EQ(layer.CurrentFrame, 3);
}

TEST_F(ImageLayerFiles, GifIsReadAgainOnlyWhenTheFrameChanges) {
    TImageLayer layer(TenFrameGif(), fallbackColour, fallbackMask);
    // Building the layer decodes frame 0, so the count starts at one before anything is drawn.
    EXPECT_EQ(layer.DecodeCount(), 1);
    for (int64_t t = 0; t < 200000; t += 10000) {  // frames 0, 1 and 2 (at 0.15 s and on)
        QImage frame = Frame(2, 2);
        layer.Draw(frame, true, t);
    }
    // Twenty draws pass through three frames. The first was already loaded, and the changes to
    // frames 1 and 2 add one decode each: 1 + 2 = 3.
    EXPECT_EQ(layer.DecodeCount(), 3);
}

struct DelayRow {
    const char* name;
    int Stored;
    int Expected;
};

// The fixture is already a testing::Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring a second Test base.
class GifDelays : public ImageLayerFiles, public testing::WithParamInterface<DelayRow> {};

TEST_P(GifDelays, NeverBelowThree) {
    const DelayRow& row = GetParam();
    const QString path = Path("delays.gif");
    // The first frame's delay of 50 differs from every row's value, so the delay read after
    // LoadFrame(1) cannot be one left over from frame 0.
    ASSERT_TRUE(gif_writer::WriteGif(path, 1, 1, {qRgb(0, 0, 0), qRgb(255, 255, 255)},
                                     {Solid(1, 1, 0, 50), Solid(1, 1, 1, row.Stored)}));
    TImageLayer layer(path, fallbackColour, fallbackMask);
    EXPECT_EQ(layer.FrameDelay, 50);
    ASSERT_TRUE(layer.LoadFrame(1));
    // FrameDelay belongs to the frame loaded last and is raised to at least 3 hundredths: stored
    // 0, 1 and 2 all give 3, while 3 and 7 pass unchanged.
    EXPECT_EQ(layer.FrameDelay, row.Expected);
    EXPECT_EQ(layer.ColourPicture.PixelRgb(0, 0), qRgb(255, 255, 255));
}

INSTANTIATE_TEST_SUITE_P(Delays, GifDelays,
                         testing::Values(DelayRow{"Zero", 0, 3}, DelayRow{"One", 1, 3},
                                         DelayRow{"Two", 2, 3}, DelayRow{"Three", 3, 3},
                                         DelayRow{"Seven", 7, 7}),
                         RowName());

TEST_F(ImageLayerFiles, GifFramesAreComposedAsAViewerShowsThem) {
    // A 4 x 1 picture. Palette: 0 red, 1 green, 2 blue, 3 (transparent where declared).
    const std::vector<QRgb> palette = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255),
                                       qRgb(9, 9, 9)};
    // Red over the full width, left in place, is the canvas that the smaller frames build on.
    GifFrame first = Solid(4, 1, 0);
    first.Disposal = DISPOSE_DO_NOT;
    GifFrame second;  // green over pixel 1, then its area cleared to the background
    second.Left = 1;
    second.Width = 1;
    second.Height = 1;
    second.Indices = {1};
    second.Disposal = DISPOSE_BACKGROUND;
    GifFrame third;  // blue over pixel 3, undone afterwards; pixel 2 transparent
    third.Left = 2;
    third.Width = 2;
    third.Height = 1;
    // Index 3 is declared transparent, so pixel 2 keeps the red beneath it instead of taking
    // palette colour 3. Index 2 puts blue on pixel 3.
    third.Indices = {3, 2};
    third.Transparent = 3;
    third.Disposal = DISPOSE_PREVIOUS;
    // Undoing the third frame brings back red, clear, red, red, so pixel 3 is red again while
    // pixel 1 stays cleared. Green then replaces pixel 0.
    GifFrame fourth;  // green over pixel 0 only
    fourth.Width = 1;
    fourth.Height = 1;
    fourth.Indices = {1};
    ASSERT_TRUE(
        gif_writer::WriteGif(Path("composed.gif"), 4, 1, palette, {first, second, third, fourth}));

    // A cleared pixel appears as white in the colour picture and black in the mask, the same pair
    // that a PNG pixel with alpha 0 gives.
    const QRgb red = qRgb(255, 0, 0), green = qRgb(0, 255, 0), blue = qRgb(0, 0, 255),
               white = qRgb(255, 255, 255), opaque = white, clear = qRgb(0, 0, 0);
    struct Expected {
        QRgb Colour[4];
        QRgb Mask[4];
    };
    // A frame's disposal takes effect when the next one is composed: the second row still shows
    // green at pixel 1, and the third shows it cleared.
    const Expected expected[4] = {
        {{red, red, red, red}, {opaque, opaque, opaque, opaque}},
        {{red, green, red, red}, {opaque, opaque, opaque, opaque}},
        {{red, white, red, blue}, {opaque, clear, opaque, opaque}},
        {{green, white, red, red}, {opaque, clear, opaque, opaque}},
    };
    TImageLayer layer(Path("composed.gif"), fallbackColour, fallbackMask);
    ASSERT_EQ(layer.FrameCount, 4);
    // In order, then jumping back and forward, which composes from the start again.
    for (int index : {0, 1, 2, 3, 1, 3, 0, 2}) {
        // Going from 1 straight to 3 must still apply frame 2 and its undoing, and going back from
        // 3 to 1 must drop what later frames changed. Frames cannot be decoded alone.
        ASSERT_TRUE(layer.LoadFrame(index));
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(layer.ColourPicture.PixelRgb(x, 0), expected[index].Colour[x])
                << index << ":" << x;
            EXPECT_EQ(layer.MaskPicture.PixelRgb(x, 0), expected[index].Mask[x])
                << index << ":" << x;
        }
    }
}

struct SizeRow {
    const char* name;
    int WidthPercent;
    int HeightPercent;
    int Width;
    int Height;
};

class ImageLayerSize : public testing::TestWithParam<SizeRow> {};

TEST_P(ImageLayerSize, ScalesEachAxis) {
    const SizeRow& row = GetParam();
    auto layer = WhiteLayer(10, 6);
    layer->Settings.WidthPercent = row.WidthPercent;
    layer->Settings.HeightPercent = row.HeightPercent;
    // Larger than the biggest size in the table, 40 x 14, so the box found in the frame is the
    // whole picture and not a cut one.
    QImage frame = Frame(120, 80);
    layer->Draw(frame, true, 0);
    EXPECT_EQ(layer->Drawn().Width, row.Width);
    EXPECT_EQ(layer->Drawn().Height, row.Height);
    // Right and bottom of a TRect lie one past the last pixel, so at (0, 0) they equal the width
    // and height. QRect in the next check takes a size instead.
    EXPECT_EQ(layer->Drawn().Bounds, (TRect{0, 0, row.Width, row.Height}));
    EXPECT_EQ(Changed(frame, qRgb(0, 0, 0)), QRect(0, 0, row.Width, row.Height));
}

// Above 100 % the factor is (p / 100) squared; rounding ties go to even.
INSTANTIATE_TEST_SUITE_P(
    Sizes, ImageLayerSize,
    testing::Values(SizeRow{"Unchanged", 100, 100, 10, 6},
                    SizeRow{"TwiceIsFourTimes", 200, 100, 40, 6}, SizeRow{"Half", 50, 100, 5, 6},
                    SizeRow{"HalfHeight", 100, 50, 10, 3}, SizeRow{"OneAndAHalf", 150, 150, 22, 14},
                    SizeRow{"ZeroIsOne", 0, 0, 1, 1}, SizeRow{"Tiny", 4, 100, 1, 6}),
    RowName());

TEST(ImageLayerTest, AutoSizeFollowsTheFrameWidthKeepingTheAspect) {
    // The width is 1920 * 0.25 = 480, twelve times the picture's 40, so the heights are multiplied
    // by twelve as well: 30 gives 360, 25 gives 300 and 7 gives 84.
    for (const auto& [height, expected] : {std::pair{30, 360}, {25, 300}, {7, 84}}) {
        auto layer = WhiteLayer(40, height);
        layer->Settings.AutoSize = true;
        layer->Settings.WidthRatio = 0.25;
        layer->Settings.WidthPercent = 300;  // not used with AutoSize
        QImage frame = Frame(1920, 1080);
        layer->Draw(frame, true, 0);
        EXPECT_EQ(layer->Drawn().Width, 480);
        EXPECT_EQ(layer->Drawn().Height, expected);
    }
}

struct CappedSizeRow {
    const char* name;
    int PictureWidth;
    int PictureHeight;
    bool AutoSize;
    double WidthRatio;
    int WidthPercent;
    int Width;
    int Height;
};

class ImageLayerCappedSize : public testing::TestWithParam<CappedSizeRow> {};

TEST_P(ImageLayerCappedSize, NeverBeyondTheLargestSide) {
    const CappedSizeRow& row = GetParam();
    auto layer = WhiteLayer(row.PictureWidth, row.PictureHeight);
    layer->Settings.AutoSize = row.AutoSize;
    layer->Settings.WidthRatio = row.WidthRatio;
    layer->Settings.WidthPercent = row.WidthPercent;
    QImage frame = Frame(20, 10);
    // Sizes this far beyond the frame must not make the draw throw, for instance by asking for an
    // enormous resized picture.
    ASSERT_NO_THROW(layer->Draw(frame, true, 0));
    EXPECT_EQ(layer->Drawn().Width, row.Width);
    EXPECT_EQ(layer->Drawn().Height, row.Height);
    // Drawn reports the full capped size, but the frame can show no more than its own 20 x 10
    // pixels of it.
    EXPECT_EQ(Changed(frame, qRgb(0, 0, 0)),
              QRect(0, 0, std::min(20, row.Width), std::min(10, row.Height)));
}

// The frame is 20 pixels wide; the largest side is 16384.
INSTANTIATE_TEST_SUITE_P(
    Sizes, ImageLayerCappedSize,
    testing::Values(
        // 20 * 1000 is capped, and the height follows the 32:1 picture.
        CappedSizeRow{"HugeRatioKeepsTheShape", 64, 2, true, 1000, 100, 16384, 512},
        // A width of 10 makes a height of 20480 for a 1:2048 picture.
        CappedSizeRow{"TallPictureCapsTheHeightToo", 2, 4096, true, 0.5, 100, 10, 16384},
        // 200 % is a factor of 4: 40000 pixels wide.
        CappedSizeRow{"PercentBeyondTheLimit", 10000, 2, false, 0, 200, 16384, 2},
        CappedSizeRow{"ZeroRatioIsOnePixel", 40, 30, true, 0, 100, 1, 1}),
    RowName());

TEST(ImageLayerTest, PlacesThePictureAtThePercentPosition) {
    auto layer = WhiteLayer(4, 3);
    layer->Settings.X = 12.5;  // 12.5 % of 100 = 12.5, rounded to even: 12
    layer->Settings.Y = 50.9;  // 50.9 % of 50 = 25.45: 25
    QImage frame = Frame(100, 50);
    layer->Draw(frame, true, 0);
    EXPECT_EQ(Changed(frame, qRgb(0, 0, 0)), QRect(12, 25, 4, 3));
    EXPECT_EQ(frame.pixel(12, 25), qRgb(254, 254, 254));
    // The edges are 12 + 4 = 16 and 25 + 3 = 28, one past the last drawn column and row.
    EXPECT_EQ(layer->Drawn().Bounds, (TRect{12, 25, 16, 28}));
}

TEST(ImageLayerTest, MultiplyWithWhiteLeavesTheFrame) {
    auto layer = WhiteLayer(30, 20);
    layer->Settings.BlendMode = static_cast<int>(imaging::BlendMode::Multiply);
    QImage frame(40, 30, QImage::Format_RGB32);
    // A gradient that differs in each channel makes a changed pixel visible wherever it is; one
    // flat colour could hide a shifted or swapped one.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) frame.setPixel(x, y, qRgb(x * 6, y * 8, 255 - x * 3));
    const QImage original = frame.copy();
    layer->Draw(frame, true, 0);
    EXPECT_EQ(frame, original);
}

TEST(ImageLayerTest, DifferenceOfEqualColoursIsBlack) {
    const QRgb colour = qRgb(200, 140, 90);
    auto layer = PictureLayer(Filled(5, 5, colour), Filled(5, 5, qRgb(255, 255, 255)));
    layer->Settings.BlendMode = static_cast<int>(imaging::BlendMode::Difference);
    QImage frame = Frame(5, 5, colour);
    layer->Draw(frame, true, 0);
    // The frame starts in the picture's own colour, not in black. The null box therefore means
    // that every pixel was drawn and reached exactly 0.
    EXPECT_EQ(Changed(frame, qRgb(0, 0, 0)), QRect());
}

TEST(ImageLayerTest, OpacityComesFromTheSettings) {
    // Mask white, opacity 128: a = 128; 0 + floor(128 * 200 / 256) = 100.
    auto layer = PictureLayer(Filled(2, 2, qRgb(200, 200, 200)), Filled(2, 2, qRgb(255, 255, 255)));
    layer->Settings.Opacity = 128;
    QImage frame = Frame(2, 2);
    layer->Draw(frame, true, 0);
    EXPECT_EQ(frame.pixel(1, 1), qRgb(100, 100, 100));
    // Opacity 0 must leave the frame exactly as it was, without a rounding step of one.
    layer->Settings.Opacity = 0;
    QImage untouched = Frame(2, 2);
    layer->Draw(untouched, true, 0);
    EXPECT_EQ(untouched, Frame(2, 2));
}

TEST(ImageLayerTest, KeysAreInterpolatedWithTheirRoundingRules) {
    auto layer = WhiteLayer(10, 10);
    // A reference to the live settings. AddKey takes over their values at that moment, so the
    // changes below shape the second key and leave the first alone.
    TMyImage_LAYER& s = layer->Settings;
    s.X = 0;
    s.Opacity = 255;
    s.Rotation = 0;
    s.WidthPercent = 100;
    s.HeightPercent = 100;
    s.RotationDial = 10;
    layer->AddKey();
    layer->LastKey->KeyTime = 0;
    s.X = 50;
    s.Y = 20;
    s.Opacity = 0;
    s.Rotation = 45;
    s.WidthPercent = 151;
    s.HeightPercent = 50;
    s.RotationDial = 20;
    layer->AddKey();
    layer->LastKey->KeyTime = 2 * kSecond;
    // Changed after the second key was taken, so this value is in the live settings alone and can
    // be told apart from the keys' 10 and 20.
    s.RotationDial = 30;

    QImage frame = Frame(100, 100);
    // A copy, since s itself would follow whatever the draw did to the live settings.
    const layers::TMyImage_LAYER live = s;
    layer->Draw(frame, true, kSecond);
    layers::TMyImage_LAYER now = layers::KeyedValuesAt(*layer, kSecond);
    EXPECT_TRUE(s == live) << "the draw leaves the live settings as they were";
    EXPECT_DOUBLE_EQ(now.X, 25.0);
    EXPECT_DOUBLE_EQ(now.Y, 10.0);
    // The change is rounded, not the result: 127.5 goes to the even 128, leaving 127, whereas
    // rounding the opacity 127.5 itself would give 128.
    EXPECT_EQ(now.Opacity, 127);       // 255 - round(127.5)
    EXPECT_EQ(now.Rotation, 22);       // round(22.5)
    EXPECT_EQ(now.WidthPercent, 126);  // 100 - round(-25.5)
    EXPECT_EQ(now.HeightPercent, 75);  // 100 - round(25)
    EXPECT_EQ(now.RotationDial, 30);   // only the last key sets it

    // Past the last key its values hold unchanged, and from there on its dial value of 20 replaces
    // the live 30.
    layer->Draw(frame, true, 3 * kSecond);
    now = layers::KeyedValuesAt(*layer, 3 * kSecond);
    EXPECT_DOUBLE_EQ(now.X, 50.0);
    EXPECT_EQ(now.Opacity, 0);
    EXPECT_EQ(now.Rotation, 45);
    EXPECT_EQ(now.RotationDial, 20);
}

TEST(ImageLayerTest, NothingBeforeTheFirstKey) {
    auto layer = WhiteLayer(4, 4);
    layer->AddKey();
    layer->LastKey->KeyTime = kSecond;
    // Set after the key was taken. If the draw used it in place of the key's 0, the picture would
    // start at pixel 3 of the 10-pixel frame.
    layer->Settings.X = 33;
    QImage frame = Frame(10, 10);
    // One microsecond early draws nothing, while the exact key time below draws: the start is
    // inclusive.
    layer->Draw(frame, true, kSecond - 1);
    EXPECT_EQ(frame, Frame(10, 10));
    EXPECT_EQ(layer->Settings.X, 33);
    layer->Draw(frame, true, kSecond);
    EXPECT_EQ(Changed(frame, qRgb(0, 0, 0)), QRect(0, 0, 4, 4));
}

// A bar whose right end is red, the rest blue.
std::unique_ptr<TImageLayer> BarLayer() {
    imaging::Image24 colour(20, 4, qRgb(0, 0, 255));
    for (int y = 0; y < 4; ++y)
        for (int x = 16; x < 20; ++x) colour.SetPixelRgb(x, y, qRgb(255, 0, 0));
    auto layer = PictureLayer(colour, Filled(20, 4, qRgb(255, 255, 255)));
    // On the 100 x 100 frames these tests use, a percent equals a pixel. The bar covers (40, 48)
    // to (60, 52), and its centre (50, 50) is the turning point.
    layer->Settings.X = 40;
    layer->Settings.Y = 48;
    return layer;
}

TEST(ImageLayerTest, PositiveRotationTurnsCounterClockwise) {
    // The 20 x 4 bar at (40, 48) turns about (50, 50): the right end goes up.
    auto layer = BarLayer();
    layer->Settings.Rotation = 90;
    QImage frame = Frame(100, 100);
    layer->Draw(frame, true, 0);
    // The box is the same for a turn either way, so it proves the centre and the size; the red and
    // blue ends below prove the direction.
    EXPECT_EQ(Changed(frame, qRgb(0, 0, 0)), QRect(48, 40, 4, 20));
    for (int x = 48; x < 52; ++x) {
        // Row 41 is one row inside the upper end and row 58 one inside the lower, clear of the
        // outermost rows.
        EXPECT_EQ(frame.pixel(x, 41), qRgb(254, 0, 0));
        EXPECT_EQ(frame.pixel(x, 58), qRgb(0, 0, 254));
    }
}

TEST(ImageLayerTest, NegativeRotationTurnsClockwise) {
    auto layer = BarLayer();
    layer->Settings.Rotation = -90;
    QImage frame = Frame(100, 100);
    layer->Draw(frame, true, 0);
    EXPECT_EQ(Changed(frame, qRgb(0, 0, 0)), QRect(48, 40, 4, 20));
    for (int x = 48; x < 52; ++x) {
        EXPECT_EQ(frame.pixel(x, 41), qRgb(0, 0, 254));
        EXPECT_EQ(frame.pixel(x, 58), qRgb(254, 0, 0));
    }
}

TEST(ImageLayerTest, HalfTurnKeepsThePlaceAndMirrorsThePicture) {
    auto layer = BarLayer();
    layer->Settings.Rotation = 180;
    QImage frame = Frame(100, 100);
    layer->Draw(frame, true, 0);
    EXPECT_EQ(Changed(frame, qRgb(0, 0, 0)), QRect(40, 48, 20, 4));
    // The ends have changed sides: red, originally in columns 56 to 59, now lies at the left.
    EXPECT_EQ(frame.pixel(41, 49), qRgb(254, 0, 0));
    EXPECT_EQ(frame.pixel(58, 49), qRgb(0, 0, 254));
}

struct BoundsRow {
    const char* name;
    int64_t Rotation;
    TRect Expected;
};

class TurnedBounds : public testing::TestWithParam<BoundsRow> {};

TEST_P(TurnedBounds, HoldTheTurnedCorners) {
    // A 20 x 10 picture at (40, 30), turned about (50, 35). Each corner: distance and bearing
    // rounded (11 and 63 for the top-left), the turned offset rounded.
    auto layer = WhiteLayer(20, 10);
    layer->Settings.X = 40;
    layer->Settings.Y = 30;
    layer->Settings.Rotation = GetParam().Rotation;
    QImage frame = Frame(100, 100);
    layer->Draw(frame, true, 0);
    // For 30 degrees the bearing 63 becomes 93 and 33: 11 * sin 93 rounds to 11 and 11 * cos 33 to
    // 9, giving 39 to 61 and 26 to 44. The rounded distance matters: at -45 the exact half width
    // is 10.6, but 11 * sin 108 = 10.46 gives 10.
    EXPECT_EQ(layer->Drawn().Bounds, GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Angles, TurnedBounds,
                         testing::Values(BoundsRow{"Quarter", 90, {45, 25, 55, 45}},
                                         BoundsRow{"Thirty", 30, {39, 26, 61, 44}},
                                         BoundsRow{"MinusFortyFive", -45, {40, 25, 60, 45}}),
                         RowName());

TEST(ImageLayerTest, TileWithoutRotationIsCentredOnTheDiagonalSquare) {
    // Frame 10 x 6: diagonal round(11.66) = 12, square top-left (5 - 6, 3 - 6) = (-1, -3).
    // Frame pixel (x, y) is square pixel (x + 1, y + 3); with a 2 x 2 tile and gap 1 the
    // period is 3, and column or row 2 of each period is gap.
    imaging::Image24 colour(2, 2);
    // Four different colours, so a tile that is mirrored, turned or shifted by one pixel does not
    // match.
    colour.SetPixelRgb(0, 0, qRgb(255, 0, 0));
    colour.SetPixelRgb(1, 0, qRgb(0, 255, 0));
    colour.SetPixelRgb(0, 1, qRgb(0, 0, 255));
    colour.SetPixelRgb(1, 1, qRgb(255, 255, 255));
    auto layer = PictureLayer(colour, Filled(2, 2, qRgb(255, 255, 255)));
    layer->Settings.Tile = true;
    layer->Settings.TileGap = 1;
    QImage frame = Frame(10, 6);
    layer->Draw(frame, true, 0);
    const QRgb tile[2][2] = {{qRgb(254, 0, 0), qRgb(0, 254, 0)},
                             {qRgb(0, 0, 254), qRgb(254, 254, 254)}};
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 10; ++x) {
            // Frame pixel (0, 0) gives tx = 1 and ty = 0, the green pixel, so the pattern does not
            // begin with a tile corner at the frame's corner.
            const int tx = (x + 1) % 3;
            const int ty = (y + 3) % 3;
            const QRgb expected = tx == 2 || ty == 2 ? qRgb(0, 0, 0) : tile[ty][tx];
            EXPECT_EQ(frame.pixel(x, y), expected) << x << "," << y;
        }
    // A tiled layer has no single place, so its bounds become this fixed rectangle outside the
    // frame, whatever the frame's size.
    EXPECT_EQ(layer->Drawn().Bounds, (TRect{-100, -100, -10, -10}));
}

class TurnedTile : public testing::TestWithParam<int> {};

TEST_P(TurnedTile, CoversTheWholeFrame) {
    auto layer = WhiteLayer(3, 3);
    // TileGap is not set, so the test also relies on its default leaving no space between tiles.
    layer->Settings.Tile = true;
    layer->Settings.Rotation = GetParam();
    QImage frame = Frame(64, 48);
    layer->Draw(frame, true, 0);
    // The diagonal of 64 x 48 is exactly 80. A square with that side still covers the frame at
    // every angle, but with nothing to spare at the corners, so corner pixels and tile seams are
    // what this loop is most likely to catch.
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            ASSERT_EQ(frame.pixel(x, y), qRgb(254, 254, 254)) << x << "," << y;
    EXPECT_EQ(layer->Drawn().Bounds, (TRect{-100, -100, -10, -10}));
}

INSTANTIATE_TEST_SUITE_P(Angles, TurnedTile, testing::Values(1, 37, 45, 90, 200, -30));

TEST(ImageLayerTest, TurnedTileTurnsCounterClockwise) {
    // Upright stripes turned counter-clockwise lean with their tops to the left, so two rows
    // further down a stripe lies about one pixel (2 tan 30) further right; turned clockwise,
    // one pixel further left.
    auto layer = WhiteLayer(2, 40);
    layer->Settings.Tile = true;
    // The gap makes the horizontal period 8, with stripes 2 wide, so a shift of one pixel either
    // way does not land on the neighbouring stripe.
    layer->Settings.TileGap = 6;
    layer->Settings.Rotation = 30;
    QImage turned = Frame(80, 80);
    layer->Draw(turned, true, 0);
    layer->Settings.Rotation = -30;
    QImage mirrored = Frame(80, 80);
    layer->Draw(mirrored, true, 0);
    // How many pixels agree with the pixel two rows down and dx across.
    auto agreement = [](const QImage& frame, int dx) {
        int same = 0;
        // The margin of 20 keeps x + dx and y + 2 inside the frame. Comparing two counts settles
        // the lean without fixing the exact values of the turned edges.
        for (int y = 20; y < 60; ++y)
            for (int x = 20; x < 60; ++x) same += frame.pixel(x, y) == frame.pixel(x + dx, y + 2);
        return same;
    };
    EXPECT_GT(agreement(turned, 1), agreement(turned, -1));
    EXPECT_GT(agreement(mirrored, -1), agreement(mirrored, 1));
}

TEST(ImageLayerTest, CachedDrawsMatchFreshLayers) {
    // Kept copies (resized, laid out, turned) never change a pixel: a layer drawn through
    // many settings gives what a fresh layer gives for each.
    imaging::Image24 colour(9, 7);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 9; ++x) colour.SetPixelRgb(x, y, qRgb(x * 28, y * 36, 100));
    imaging::Image24 mask(9, 7, qRgb(220, 220, 220));
    auto reused = PictureLayer(colour, mask);
    struct Look {
        int Percent;
        int64_t Rotation;
        bool Tile;
        int Mode;
    };
    // Neighbouring rows change different things: size, then angle, then blend mode alone, then
    // tiling. Each step asks the reused layer to replace what no longer fits and keep what does.
    const Look looks[] = {{100, 0, false, 0},  {150, 0, false, 3},  {150, 20, false, 4},
                          {150, 20, false, 8}, {80, 0, true, 1},    {80, 15, true, 7},
                          {80, 15, true, 2},   {100, -70, false, 5}};
    for (const Look& look : looks) {
        auto fresh = PictureLayer(colour, mask);
        for (TImageLayer* layer : {reused.get(), fresh.get()}) {
            layer->Settings.X = 30;
            layer->Settings.Y = 25;
            layer->Settings.WidthPercent = look.Percent;
            layer->Settings.Rotation = look.Rotation;
            layer->Settings.Tile = look.Tile;
            layer->Settings.BlendMode = look.Mode;
        }
        QImage a(50, 40, QImage::Format_RGB32);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 50; ++x) a.setPixel(x, y, qRgb(x * 5, y * 6, 90));
        // Copied before either draw, so both layers start from the same background.
        QImage b = a.copy();
        reused->Draw(a, true, 0);
        fresh->Draw(b, true, 0);
        EXPECT_EQ(a, b) << look.Percent << " " << look.Rotation << " " << look.Tile;
    }
}

TEST(ImageLayerTest, DefaultPicturesHaveASoftEdgedBadge) {
    const layers::TDefaultPictures pictures = layers::DefaultWatermarkPictures();
    ASSERT_FALSE(pictures.Colour.IsEmpty());
    ASSERT_EQ(pictures.Colour.Width(), pictures.Mask.Width());
    ASSERT_EQ(pictures.Colour.Height(), pictures.Mask.Height());
    const int width = pictures.Mask.Width();
    const int height = pictures.Mask.Height();
    // The corners are clear (and white in the colour picture, as over white).
    EXPECT_EQ(pictures.Mask.PixelRgb(0, 0), qRgb(0, 0, 0));
    // Clear pixels are white here for the same reason as in a decoded PNG, so the built-in
    // pictures follow the same convention.
    EXPECT_EQ(pictures.Colour.PixelRgb(0, 0), qRgb(255, 255, 255));
    // The middle is nearly opaque, and the edge rises through grey values to it.
    EXPECT_GT(qRed(pictures.Mask.PixelRgb(width / 2, height / 2)), 200);
    int greys = 0;
    // Walks the middle row from the left edge to the centre. A hard-edged badge would jump from 0
    // to its full value and give no greys in between.
    for (int x = 0; x < width / 2; ++x) {
        const int value = qRed(pictures.Mask.PixelRgb(x, height / 2));
        greys += value > 0 && value < 200;
    }
    EXPECT_GE(greys, 3);
    // The mask is grey: all three channels equal.
    const QRgb middle = pictures.Mask.PixelRgb(width / 2, height / 2);
    EXPECT_EQ(qRed(middle), qGreen(middle));
    EXPECT_EQ(qRed(middle), qBlue(middle));
}

}  // namespace
